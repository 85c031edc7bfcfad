#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "playback/gst/Playbin.h"
#include "tests/support/DecodedAudio.h"
#include "tests/support/FakeSinks.h"
#include "tests/support/MediaFixtures.h"
#include "tests/support/PlayRun.h"
#include "tests/support/TempDir.h"

// A seek lands where it was asked to: what plays from there to the end is the rest of the
// medium, counted in decoded samples, so the machine's speed does not enter. MPEG program
// streams start about half a second late, so an offset taken the wrong way lands a second off.

namespace {

constexpr int kSeconds = 4;
// Rounding, and a last frame decoded whole.
constexpr std::int64_t kLongByMs = 50;
// Demuxers of interleaved streams may start the sound some packets after the target: 0.37 s for
// the VOB fixture.
constexpr std::int64_t kShortByMs = 500;

void PlayToItsEnd(Playbin& backend) {
  ASSERT_TRUE(backend.Play());
  ASSERT_EQ(WaitWhilePlaying(backend), MediaMode::Stopped) << "did not reach its end";
}

class SeekLandingTest : public ::testing::TestWithParam<MediaType> {};

TEST_P(SeekLandingTest, WhatPlaysAfterASeekToTheMiddleIsTheRestOfTheMedium) {
  TempDir dir;
  const std::string path = MakeFixture(GetParam().name, dir.Path(), kSeconds);
  DecodedAudio decoded;
  Playbin backend({.fakeVideo = true, .patience = kTestPatience, .audioSink = decoded.Sink()});
  ASSERT_TRUE(backend.Open(path).Ok);
  const std::int32_t middle = backend.Length() / 2;
  const std::int64_t restMs = backend.Length() - middle;

  // Once from the start after the open, once again after playing to the end.
  for (const char* after : {"the open", "the end"}) {
    ASSERT_TRUE(backend.Seek(middle)) << after;
    decoded.Restart();
    PlayToItsEnd(backend);
    const std::optional<std::int64_t> played = decoded.Nanoseconds();
    ASSERT_TRUE(played) << after;
    EXPECT_LE(*played / 1'000'000, restMs + kLongByMs) << "after " << after;
    EXPECT_GE(*played / 1'000'000, restMs - kShortByMs) << "after " << after;
  }
}

// Every type with sound; those whose streams start late are the point.
std::vector<MediaType> WithSound() {
  std::vector<MediaType> types;
  for (const MediaType& t : MediaTypes())
    if (t.notPlayable.empty() && t.name != "m1v") types.push_back(t);
  return types;
}

INSTANTIATE_TEST_SUITE_P(EveryTypeWithSound, SeekLandingTest, ::testing::ValuesIn(WithSound()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
