#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "playback/MediaPlayer.h"
#include "playback/gst/GstBackend.h"
#include "tests/support/MediaFixtures.h"
#include "tests/support/TempDir.h"

namespace {

using namespace std::chrono_literals;

// Sends this process's stderr to a file while it lives.
class StderrCapture {
 public:
  explicit StderrCapture(const std::string& path) : path_(path) {
    saved_ = dup(2);
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    dup2(fd, 2);
    close(fd);
  }
  ~StderrCapture() { Restore(); }
  std::string Restore() {
    if (saved_ >= 0) {
      dup2(saved_, 2);
      close(saved_);
      saved_ = -1;
    }
    std::ifstream in(path_);
    return std::string((std::istreambuf_iterator<char>(in)), {});
  }

 private:
  std::string path_;
  int saved_ = -1;
};

// The program's own sinks, as the desktop gives them, on a machine without a display (and here
// without a sound card): a video file plays its sound in real time, the process survives, and
// nothing is printed.
TEST(Headless, AVideoFilePlaysWithTheDesktopsSinksWithoutADisplayQuietly) {
  unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");
  TempDir dir;
  const std::string path = MakeFixture("avi", dir.Path(), 2);
  StderrCapture capture(dir.File("stderr.txt"));
  std::int32_t position = 0;
  {
    TMediaPlayer player(MakeGstBackend);
    player.FileName = path;
    player.Open();
    player.Play();
    std::this_thread::sleep_for(600ms);
    position = player.Position();
    player.Close();
  }
  const std::string printed = capture.Restore();
  EXPECT_GE(position, 300);
  EXPECT_LE(position, 900) << "the fallback sink keeps real time";
  EXPECT_EQ(printed, "");
}

}  // namespace
