#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "playback/MediaPlayer.h"
#include "playback/formats/MpegAudio.h"
#include "tests/e2e/FaultyDisk.h"
#include "tests/support/FakeSinks.h"
#include "tests/support/MediaFixtures.h"
#include "tests/support/TempDir.h"

using namespace std::chrono_literals;

namespace {

// As long as a sanitizer build on a machine with every core busy may need.
constexpr auto kPatience = 2min;

template <class Done>
bool WaitFor(Done done) {
  const auto deadline = std::chrono::steady_clock::now() + kPatience;
  while (!done()) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(20ms);
  }
  return true;
}

// The device over the real media layer, on a disk whose reads fail or stall on command.
class FailingDisk : public ::testing::TestWithParam<const char*> {
 protected:
  std::string Mirrored(const std::string& type, int seconds) {
    const std::string path = MakeFixture(type, source_.Path(), seconds);
    disk_ = std::make_unique<FaultyDisk>(source_.Path());
    name_ = std::filesystem::path(path).filename();
    size_ = static_cast<off_t>(std::filesystem::file_size(path));
    return disk_->Path(name_);
  }

  TempDir source_{"torvel-failing-disk"};
  std::unique_ptr<FaultyDisk> disk_;
  std::string name_;
  off_t size_ = 0;
};

// The device stops where the medium failed, says why once asked, and opens and plays whole once
// reads recover.
TEST_P(FailingDisk, AReadErrorMidPlayStopsTheDeviceThereAndSaysWhy) {
  TMediaPlayer player(FakeSinkBackend());
  player.FileName = Mirrored(GetParam(), 4);
  player.Open();
  const std::int32_t length = player.TrackLength(1);
  disk_->FailAt(name_, size_ / 2);
  player.Play();

  ASSERT_TRUE(WaitFor([&] { return player.PlaybackFailed(); })) << "the failure was never seen";
  const std::int32_t stopped = player.Position();
  EXPECT_LT(stopped, length);
  try {
    player.RaisePlaybackFailure();
    ADD_FAILURE() << "nothing raised";
  } catch (const EMCIDeviceError& e) {
    // The cause, in the layer's words: not the elements downstream giving up after it.
    EXPECT_EQ(std::string(e.Message()), "Could not read from resource.");
  }
  EXPECT_FALSE(player.PlaybackFailed()) << "told once";
  EXPECT_EQ(player.Position(), stopped) << "stopped where it failed";

  // Once reads recover, the medium opens and plays again, to its end.
  disk_->Recover();
  player.Open();
  player.Play();
  ASSERT_TRUE(WaitFor([&] { return player.Position() == length || player.PlaybackFailed(); }));
  EXPECT_FALSE(player.PlaybackFailed());
  player.Close();
}

// After the failure the window stops and rewinds, as after any stop. Play then plays the file
// from its start once reads recover, without a new open; while they still fail, it fails again
// and says so, rather than seeming to play.
TEST_P(FailingDisk, PlayAfterAFailureAndARewindPlaysOnceReadsRecover) {
  TMediaPlayer player(FakeSinkBackend());
  player.FileName = Mirrored(GetParam(), 4);
  player.Open();
  const std::int32_t length = player.TrackLength(1);
  const auto failAndRewind = [&] {
    ASSERT_TRUE(WaitFor([&] { return player.PlaybackFailed(); })) << "the failure was never seen";
    player.Stop();
    player.Rewind();
    EXPECT_THROW(player.RaisePlaybackFailure(), EMCIDeviceError);
  };
  disk_->FailAt(name_, size_ / 2);
  player.Play();
  failAndRewind();

  player.Play();
  failAndRewind();

  disk_->Recover();
  player.Play();
  ASSERT_TRUE(WaitFor([&] { return player.PlaybackFailed() || player.Position() == length; }))
      << "stuck at " << player.Position() << " of " << length;
  EXPECT_FALSE(player.PlaybackFailed()) << "still failing after the reads recovered";
  player.Close();
}

INSTANTIATE_TEST_SUITE_P(Types, FailingDisk,
                         ::testing::Values("wav", "mp3_cbr_no_xing_id3", "ogg"));

// An MP3 without a Xing header is measured by a scan of all its frames while it prerolls. A read
// error there fails the open in the layer's words (neither a crash nor a length that stops short
// of the file), and once reads recover the file opens whole and plays to its end.
TEST_F(FailingDisk, AReadErrorInTheLengthScanFailsTheOpenAndTheFileOpensOnceReadsRecover) {
  const std::string path = Mirrored("mp3_cbr_no_xing_id3", 30);
  const std::optional<std::int64_t> whole = ScanMpegAudioLength(source_.File(name_));
  ASSERT_TRUE(whole);
  // A mapping of the file would die of SIGBUS here, on the first page that fails.
  disk_->FailAt(name_, size_ * 3 / 4);
  EXPECT_EQ(ScanMpegAudioLength(path), std::nullopt);
  // A bad sector far past what the layer reads to preroll, which reads the end too: only the
  // scan meets it.
  disk_->FailAt(name_, size_ * 3 / 4, 4096);

  TMediaPlayer player(FakeSinkBackend());
  player.FileName = path;
  try {
    player.Open();
    ADD_FAILURE() << "opened, " << player.TrackLength(1) << " ms long";
  } catch (const EMCIDeviceError& e) {
    EXPECT_EQ(std::string(e.Message()), "Could not read from resource.");
  }
  EXPECT_FALSE(player.DeviceOpen());
  EXPECT_GT(disk_->FailedReads(), 0);

  disk_->Recover();
  player.Open();
  const std::int32_t length = player.TrackLength(1);
  EXPECT_EQ(length, *whole / 1'000'000);
  player.Seek(length - 1500);
  player.Play();
  ASSERT_TRUE(WaitFor([&] { return player.Position() == length || player.PlaybackFailed(); }));
  EXPECT_FALSE(player.PlaybackFailed());
  player.Close();
}

// A read that never returns does not hold Close: the pipeline's shutdown is left to end by itself.
TEST(FailingDiskClose, CloseDoesNotWaitForAReadThatNeverReturns) {
  TempDir source("torvel-failing-disk");
  MakeFixture("wav", source.Path(), 20, "long.wav");
  FaultyDisk disk(source.Path());
  TMediaPlayer player(FakeSinkBackend());
  player.FileName = disk.Path("long.wav");
  player.Open();
  disk.StallAt("long.wav", 400000);
  player.Play();
  ASSERT_TRUE(disk.WaitForWaitingRead(kPatience));
  player.Close();
  EXPECT_FALSE(player.DeviceOpen());
  EXPECT_EQ(disk.WaitingReads(), 1) << "closed while the read still waits";
  disk.Recover();
}

}  // namespace
