#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <thread>

#include "playback/MediaPlayer.h"
#include "playback/gst/MallocArenas.h"
#include "tests/media/ProcessCounts.h"
#include "tests/support/BarePlaybin.h"
#include "tests/support/FakeSinks.h"
#include "tests/support/MediaFixtures.h"
#include "tests/support/TempDir.h"

namespace {

using namespace std::chrono_literals;

// Brings GStreamer up and lets the first open load its plugins, so that counts taken after it
// see only what an open leaves behind.
void WarmUp(TMediaPlayer& player, const std::string& path) {
  player.FileName = path;
  player.Open();
  player.Close();
}

TEST(Lifecycle, AiffOpensHundredsOfTimesInOneProcessEveryOneClean) {
  TempDir dir;
  const std::vector<std::string> paths = {MakeFixture("aif", dir.Path(), 1),
                                          MakeFixture("aiff", dir.Path(), 1),
                                          MakeFixture("aifc", dir.Path(), 1)};
  TMediaPlayer player(FakeSinkBackend());
  std::map<std::string, std::int32_t> lengths;
  for (int i = 0; i < 300; ++i) {
    const std::string& path = paths[i % paths.size()];
    player.FileName = path;
    // The race hangs the open: it is then given up, and throws.
    ASSERT_NO_THROW(player.Open()) << "open " << i;
    const std::int32_t length = player.TrackLength(1);
    auto [known, first] = lengths.emplace(path, length);
    ASSERT_EQ(length, known->second) << "open " << i;
    ASSERT_EQ(player.Position(), 0);
    player.Close();
  }
  for (const auto& [path, length] : lengths) EXPECT_EQ(length, 1000) << path;
}

// GStreamer's own playbin grows by a few KiB per open here, leak checkers find nothing lost, so
// the back end is held to what bare playbin does in the same process, plus allocator noise.
// How far the resident size grew since `start`, 0 when it shrank. Read once: two readings may
// differ, and a later larger one would wrap the difference round.
std::size_t GrowthSince(std::size_t start) {
  const std::size_t now = ResidentBytes();
  return now - std::min(now, start);
}

// Open/close cycles of one fixture, through the device and through a bare playbin.
class OpenCycles {
 public:
  explicit OpenCycles(const std::string& type) : path_(MakeFixture(type, dir_.Path(), 1)) {
    player_.FileName = path_;
  }
  void Ours(int n) {
    for (int i = 0; i < n; ++i) {
      player_.Open();
      player_.Close();
    }
  }
  void Bare(int n) {
    for (int i = 0; i < n; ++i) BarePlaybin(path_).Preroll();
  }

 private:
  TempDir dir_;
  std::string path_;
  TMediaPlayer player_{FakeSinkBackend()};
};

TEST(Lifecycle, AThousandOpenCloseCyclesKeepDescriptorsThreadsAndMemoryFlat) {
  constexpr int kCycles = 1000;
  OpenCycles cycles("wav");
  cycles.Ours(50);  // allocator pools and GStreamer's caches settle
  cycles.Bare(50);

  const std::size_t bareStart = ResidentBytes();
  cycles.Bare(kCycles);
  const std::size_t bareGrowth = GrowthSince(bareStart);

  const std::size_t fds = OpenDescriptors();
  const std::size_t threads = Threads();
  const std::size_t rss = ResidentBytes();
  cycles.Ours(kCycles);
  EXPECT_EQ(OpenDescriptors(), fds);
  // Only fewer: GLib's pool may still let go of threads that bare playbin left idle.
  EXPECT_LE(Threads(), threads);
  const std::size_t growth = GrowthSince(rss);
  EXPECT_LT(growth, bareGrowth + 2 * 1024 * 1024)
      << "grew by " << growth / 1024 << " KiB, bare playbin by " << bareGrowth / 1024 << " KiB";
}

TEST(Lifecycle, CloseAfterPlayingAVideoLeavesNoThreadOrDescriptorBehind) {
  TempDir dir;
  const std::string video = MakeFixture("avi", dir.Path(), 2);
  TMediaPlayer player(FakeSinkBackend());
  WarmUp(player, video);
  const std::size_t fds = OpenDescriptors();
  const std::size_t threads = Threads();

  player.Open();
  player.Play();
  std::this_thread::sleep_for(300ms);
  EXPECT_GT(Threads(), threads) << "playback runs on GStreamer's threads";
  player.Close();
  EXPECT_EQ(OpenDescriptors(), fds);
  EXPECT_EQ(Threads(), threads);
}

TEST(Lifecycle, DestroyingAnOpenDeviceClosesIt) {
  TempDir dir;
  const std::string path = MakeFixture("ogg", dir.Path(), 2);
  {
    TMediaPlayer warm(FakeSinkBackend());
    WarmUp(warm, path);
  }
  const std::size_t fds = OpenDescriptors();
  const std::size_t threads = Threads();
  {
    TMediaPlayer player(FakeSinkBackend());
    player.FileName = path;
    player.Open();
    player.Play();
    std::this_thread::sleep_for(200ms);
  }
  EXPECT_EQ(OpenDescriptors(), fds);
  EXPECT_EQ(Threads(), threads);
}

// Each MIDI open loads a soundfont of megabytes on a streaming thread of its own. Under the
// sanitizer its allocator stands in for the C library's, so only the plain build measures this.
TEST(Lifecycle, MidiOpensKeepMemoryNearWhatBarePlaybinNeeds) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the sanitizer's allocator keeps freed memory on purpose";
#endif
  // As the player's process starts.
  ShareOneMallocArena();
  constexpr int kCycles = 40;
  OpenCycles cycles("mid");
  cycles.Ours(5);
  cycles.Bare(5);
  const std::size_t bareStart = ResidentBytes();
  cycles.Bare(kCycles);
  const std::size_t bareGrowth = GrowthSince(bareStart);

  const std::size_t rss = ResidentBytes();
  cycles.Ours(kCycles);
  const std::size_t growth = GrowthSince(rss);
  EXPECT_LT(growth, bareGrowth + 32 * 1024 * 1024)
      << "grew by " << growth / 1024 << " KiB, bare playbin by " << bareGrowth / 1024 << " KiB";
}

}  // namespace
