#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "playback/MediaPlayer.h"
#include "playback/gst/GstBackend.h"
#include "tests/support/FakeSinks.h"
#include "tests/support/MediaFixtures.h"
#include "tests/support/TempDir.h"

// Last: Xlib defines macros (None, Bool, Status) that clash with names in the headers above.
#include <X11/Xlib.h>

extern char** environ;

namespace {

using namespace std::chrono_literals;

// An X server of this test's own, gone with it.
class VirtualDisplay {
 public:
  VirtualDisplay() {
    number_ = 100 + getpid() % 800;
    const std::string name = ":" + std::to_string(number_);
    const char* argv[] = {"Xvfb",    name.c_str(), "-nolisten",  "tcp",
                          "-screen", "0",          "640x480x24", nullptr};
    if (posix_spawnp(&pid_, "Xvfb", nullptr, nullptr, const_cast<char**>(argv), environ) != 0)
      pid_ = 0;
    const std::string socket = "/tmp/.X11-unix/X" + std::to_string(number_);
    for (int i = 0; pid_ && i < 100 && !std::filesystem::exists(socket); ++i)
      std::this_thread::sleep_for(50ms);
    if (pid_) display_ = XOpenDisplay(name.c_str());
    if (display_) setenv("DISPLAY", name.c_str(), 1);
  }
  ~VirtualDisplay() {
    if (display_) XCloseDisplay(display_);
    if (pid_) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
  }
  Display* Get() const { return display_; }

  // Windows on screen, at any depth below the root.
  int ShownWindows() const {
    XSync(display_, False);
    return Count(DefaultRootWindow(display_));
  }

 private:
  int Count(Window window) const {
    Window root, parent, *children = nullptr;
    unsigned n = 0;
    if (!XQueryTree(display_, window, &root, &parent, &children, &n)) return 0;
    int shown = 0;
    for (unsigned i = 0; i < n; ++i) {
      XWindowAttributes attributes;
      if (XGetWindowAttributes(display_, children[i], &attributes) &&
          attributes.map_state == IsViewable)
        shown += 1 + Count(children[i]);
    }
    if (children) XFree(children);
    return shown;
  }

  int number_ = 0;
  pid_t pid_ = 0;
  Display* display_ = nullptr;
};

TEST(VideoWindow, APictureAppearsInAWindowOfItsOwnAndGoesAwayOnClose) {
  VirtualDisplay display;
  if (!display.Get()) GTEST_SKIP() << "Xvfb could not be started";
  TempDir dir;
  TMediaPlayer player(GstBackendFactory({.fakeAudio = true, .patience = kTestPatience}));
  player.FileName = MakeFixture("avi", dir.Path(), 2);
  const int before = display.ShownWindows();

  player.Open();
  player.Play();
  int playing = before;
  for (int i = 0; i < 40 && playing <= before; ++i) {
    std::this_thread::sleep_for(50ms);
    playing = display.ShownWindows();
  }
  EXPECT_GT(playing, before);
  player.Close();
  EXPECT_EQ(display.ShownWindows(), before);
}

}  // namespace
