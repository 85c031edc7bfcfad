// A file on a medium whose reads stall (a hung network share), opened from the command line: the
// window shows, paints and answers the desktop while the open waits, and the open gives up by the
// waits' rule with words that say why.
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <memory>
#include <thread>

#include "playback/DeviceWords.h"
#include "playback/gst/Playbin.h"
#include "tests/e2e/FaultyDisk.h"
#include "tests/e2e/Ping.h"
#include "tests/e2e/Process.h"
#include "tests/e2e/XServer.h"
#include "tests/support/MediaFixtures.h"
#include "tests/support/TempDir.h"

using namespace std::chrono_literals;

namespace {

constexpr int kClientWidth = 421;
constexpr int kClientHeight = 129;

// The idle face's eyes (picture columns 18-37, rows 15-19 of the box at 177,50) are red once the
// skin is painted.
bool EyesPainted(XServer& x, Window w) {
  const std::vector<unsigned char> rgb = x.Grab(w, kClientWidth, kClientHeight);
  std::array<double, 3> sum{};
  for (int y = 65; y <= 69; ++y)
    for (int px = 195; px <= 214; ++px)
      for (int c = 0; c < 3; ++c) sum[c] += rgb[(y * kClientWidth + px) * 3 + c];
  return sum[0] > sum[1] + 40 * 100 && sum[0] > sum[2] + 40 * 100;
}

// Lets the reads waiting on the disk go on when it goes: a process killed inside a read of a FUSE
// file ends only once the read is answered.
struct Recovering {
  FaultyDisk& disk;
  ~Recovering() { disk.Recover(); }
};

class SlowDisk : public ::testing::Test {
 protected:
  void SetUp() override {
    MakeFixture("wav", source_.Path(), 1, "tone.wav");
    disk_ = std::make_unique<FaultyDisk>(source_.Path());
    // Every read of the file waits, from its first byte on.
    disk_->StallAt("tone.wav", 0);
  }
  TempDir source_;
  std::unique_ptr<FaultyDisk> disk_;
};

TEST_F(SlowDisk, TheWindowPaintsAndAnswersWhileTheOpenWaitsThenSaysWhyItGaveUp) {
  XServer x;
  // No session bus: the file must not go to a player of another test.
  ChildProcess player({TORVEL_BINARY, disk_->Path("tone.wav")},
                      EnvironmentWith({{"DISPLAY", x.Name()},
                                       {"WAYLAND_DISPLAY", ""},
                                       {"QT_QPA_PLATFORM", ""},
                                       {"DBUS_SESSION_BUS_ADDRESS", ""}}));
  const Recovering recovering{*disk_};
  const auto window = x.WaitForWindow("ТОРВЕЛЬ", 120s);
  ASSERT_TRUE(window) << "no window captioned ТОРВЕЛЬ appeared";
  ASSERT_TRUE(disk_->WaitForWaitingRead(120s)) << "the open never read the file";

  // The read still waits, and the open has not given up (no box): the window answers anyway.
  PingClient ping(x.Name());
  ASSERT_TRUE(ping.Answers(*window, 120s)) << "the window does not answer";
  EXPECT_GE(disk_->WaitingReads(), 1);
  EXPECT_FALSE(x.WaitForWindow("ТВЛ", 0ms)) << "the open gave up before the window answered";
  bool painted = false;
  for (const auto deadline = std::chrono::steady_clock::now() + 120s;
       !painted && std::chrono::steady_clock::now() < deadline; std::this_thread::sleep_for(100ms))
    painted = EyesPainted(x, *window);
  EXPECT_TRUE(painted) << "the skin is not painted while the open waits";
  EXPECT_GE(disk_->WaitingReads(), 1);

  // The stall outlasts the media layer's limit: the open gives up and says so in a box.
  EXPECT_TRUE(x.WaitForWindow("ТВЛ", 300s)) << "no box says why the file did not open";
  EXPECT_TRUE(ping.Answers(*window, 120s));
  EXPECT_FALSE(player.WaitExit(0ms)) << "the player ended by itself";
}

// What the box says: the waits' own words, whichever of the open's reads stalls.
TEST_F(SlowDisk, AnOpenWhoseReadsStallGivesUpAtTheStallLimitInTheWaitsWords) {
  Playbin backend{{.fakeAudio = true,
                   .fakeVideo = true,
                   .patience = {.stall = 2s, .ceiling = 600s, .whileWaiting = {}}}};
  const OpenResult opened = backend.Open(disk_->Path("tone.wav"));
  const Recovering recovering{*disk_};
  EXPECT_FALSE(opened.Ok);
  EXPECT_EQ(opened.Error, StalledText(2));
  EXPECT_GE(disk_->WaitingReads(), 1);
  EXPECT_EQ(backend.Mode(), MediaMode::NotReady);
}

}  // namespace
