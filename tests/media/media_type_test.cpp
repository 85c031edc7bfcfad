#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "playback/MediaPlayer.h"
#include "tests/support/FakeSinks.h"
#include "tests/support/MediaFixtures.h"
#include "tests/support/PlayRun.h"
#include "tests/support/TempDir.h"

namespace {

using namespace std::chrono_literals;

constexpr int kSeconds = 2;
// Encoders may add a frame or two of delay and padding (MP3: about 50 ms), never take time away.
constexpr std::int32_t kLongBy = 150;
constexpr std::int32_t kShortBy = 20;
// Playing runs in real time; a type that ends before most of its time has gone by is broken.
constexpr double kRealTimeShare = 0.8;
// A reading never runs ahead of the time played, but for rounding to whole milliseconds.
constexpr std::int32_t kAheadBy = 20;

class MediaTypeTest : public ::testing::TestWithParam<MediaType> {};

TEST_P(MediaTypeTest, OpensWithExactLengthPlaysToItsEndAndOnFromTheMiddle) {
  const MediaType& type = GetParam();
  if (!type.notPlayable.empty())
    GTEST_SKIP() << type.extension << " is not playable here: " << type.notPlayable;
  TempDir dir;
  TMediaPlayer player(FakeSinkBackend());
  player.FileName = MakeFixture(type.name, dir.Path(), kSeconds);

  player.Open();
  const std::int32_t length = player.TrackLength(1);
  EXPECT_GE(length, kSeconds * 1000 - kShortBy);
  EXPECT_LE(length, kSeconds * 1000 + kLongBy);
  EXPECT_EQ(player.Position(), 0);

  PlayRun whole = PlayToEnd(player, HangGuard(length));
  ASSERT_TRUE(whole.reachedEnd) << "stuck at " << whole.lastBefore << " of " << length;
  EXPECT_TRUE(whole.neverWentBack);
  EXPECT_LT(whole.lastBefore, length);
  EXPECT_LE(whole.ahead, kAheadBy) << "positions count from the medium's own start";
  EXPECT_GE(whole.took.count(), kRealTimeShare * length);
  std::this_thread::sleep_for(200ms);
  EXPECT_EQ(player.Position(), length) << "the end holds until something moves it";

  const std::int32_t middle = length / 2;
  player.Seek(middle);
  EXPECT_EQ(player.Position(), middle);
  std::this_thread::sleep_for(100ms);
  EXPECT_EQ(player.Position(), middle) << "a seek leaves the device stopped";

  PlayRun rest = PlayToEnd(player, HangGuard(length - middle));
  ASSERT_TRUE(rest.reachedEnd) << "stuck at " << rest.lastBefore << " of " << length;
  EXPECT_TRUE(rest.neverWentBack);
  EXPECT_GE(rest.first, middle);
  EXPECT_LE(rest.ahead, kAheadBy);
  EXPECT_GE(rest.took.count(), kRealTimeShare * (length - middle));
  player.Close();
}

INSTANTIATE_TEST_SUITE_P(EveryDialogType, MediaTypeTest, ::testing::ValuesIn(MediaTypes()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
