#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "playback/MediaPlayer.h"
#include "playback/gst/GstBackend.h"
#include "tests/support/FakeSinks.h"
#include "tests/support/MediaFixtures.h"
#include "tests/support/TempDir.h"

// Last: Xlib defines macros (None, Bool, Status) that clash with names in the headers above.
#include "tests/e2e/XServer.h"

namespace {

using namespace std::chrono_literals;

// An X server of this test's own, gone with it, and the player's display while it lives.
class VirtualDisplay {
 public:
  VirtualDisplay() { setenv("DISPLAY", server_.Name().c_str(), 1); }
  ~VirtualDisplay() { unsetenv("DISPLAY"); }
  Display* Get() const { return server_.Connection(); }

  // Windows on screen, at any depth below the root.
  int ShownWindows() const {
    XSync(Get(), False);
    return Count(DefaultRootWindow(Get()));
  }

 private:
  int Count(Window window) const {
    Window root, parent, *children = nullptr;
    unsigned n = 0;
    if (!XQueryTree(Get(), window, &root, &parent, &children, &n)) return 0;
    int shown = 0;
    for (unsigned i = 0; i < n; ++i) {
      XWindowAttributes attributes;
      if (XGetWindowAttributes(Get(), children[i], &attributes) &&
          attributes.map_state == IsViewable)
        shown += 1 + Count(children[i]);
    }
    if (children) XFree(children);
    return shown;
  }

  XServer server_;
};

TEST(VideoWindow, APictureAppearsInAWindowOfItsOwnAndGoesAwayOnClose) {
  VirtualDisplay display;
  TempDir dir;
  TMediaPlayer player(GstBackendFactory({.fakeAudio = true, .patience = kTestPatience}));
  player.FileName = MakeFixture("avi", dir.Path(), 2);
  const int before = display.ShownWindows();

  player.Open();
  player.Play();
  int playing = before;
  // The video sink opens its window in its own time: wait for it as long as the test may run.
  for (int i = 0; i < 1200 && playing <= before; ++i) {
    std::this_thread::sleep_for(50ms);
    playing = display.ShownWindows();
  }
  EXPECT_GT(playing, before);
  player.Close();
  EXPECT_EQ(display.ShownWindows(), before);
}

}  // namespace
