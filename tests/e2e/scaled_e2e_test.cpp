#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <map>
#include <memory>
#include <string>

#include "tests/e2e/Process.h"
#include "tests/e2e/XServer.h"

using namespace std::chrono_literals;

namespace {

constexpr int kClientWidth = 421;
constexpr int kClientHeight = 129;

// What a desktop sets for its scale: the X resources' Xft.dpi, which toolkits read at start.
void SetXftDpi(XServer& x, int dpi) {
  const std::string resources = "Xft.dpi:\t" + std::to_string(dpi) + "\n";
  XChangeProperty(x.Connection(), DefaultRootWindow(x.Connection()), XA_RESOURCE_MANAGER, XA_STRING,
                  8, PropModeReplace, reinterpret_cast<const unsigned char*>(resources.data()),
                  static_cast<int>(resources.size()));
  XSync(x.Connection(), False);
}

struct Started {
  std::unique_ptr<ChildProcess> player;
  Window window = 0;
};

Started StartPlayer(XServer& x, const std::map<std::string, std::string>& env) {
  std::map<std::string, std::string> changes = {
      {"DISPLAY", x.Name()},           {"WAYLAND_DISPLAY", ""},
      {"QT_QPA_PLATFORM", ""},         {"QT_SCALE_FACTOR", ""},
      {"QT_SCREEN_SCALE_FACTORS", ""}, {"QT_SCALE_FACTOR_ROUNDING_POLICY", ""}};
  for (const auto& [name, value] : env) changes[name] = value;
  Started s;
  s.player = std::make_unique<ChildProcess>(std::vector<std::string>{TORVEL_BINARY},
                                            EnvironmentWith(changes));
  if (const auto w = x.WaitForWindow("ТОРВЕЛЬ", 120s)) s.window = *w;
  return s;
}

// The window's size in device pixels: the desktop's own scale is rounded to a whole number of
// device pixels to each of the window's, so the pixel art stays sharp; a scale asked for by
// QT_SCALE_FACTOR is taken as it is.
TEST(ScaledOnX, TheWindowIsAWholeMultipleOfItsSizeAtTheDesktopsScale) {
  struct Case {
    const char* what;
    int xftDpi;  // 0: none set
    std::map<std::string, std::string> env;
    int scale;
  };
  const Case kCases[] = {
      {"96 dpi", 96, {}, 1},
      {"120 dpi (1.25) rounds down", 120, {}, 1},
      {"144 dpi (1.5) rounds up", 144, {}, 2},
      {"192 dpi", 192, {}, 2},
      {"QT_SCALE_FACTOR 3", 0, {{"QT_SCALE_FACTOR", "3"}}, 3},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    XServer x;
    if (c.xftDpi) SetXftDpi(x, c.xftDpi);
    Started s = StartPlayer(x, c.env);
    ASSERT_NE(s.window, 0u) << "no window captioned ТОРВЕЛЬ appeared";
    XWindowAttributes a;
    ASSERT_TRUE(XGetWindowAttributes(x.Connection(), s.window, &a));
    EXPECT_EQ(a.width, kClientWidth * c.scale);
    EXPECT_EQ(a.height, kClientHeight * c.scale);
    x.RequestClose(s.window);
    EXPECT_EQ(s.player->WaitExit(120s), 0);
  }
}

// A click at a device pixel goes to the button whose box, in the window's own pixels, holds it:
// column 93 is the open button's last of its own (94 is the close button's too). The open
// button's dialog shows that it was the one.
TEST(ScaledOnX, AClickAtADevicePixelGoesByTheWindowsOwnBoxes) {
  for (const int dx : {0, 1}) {
    SCOPED_TRACE(dx);
    XServer x;
    SetXftDpi(x, 192);
    Started s = StartPlayer(x, {});
    ASSERT_NE(s.window, 0u) << "no window captioned ТОРВЕЛЬ appeared";
    // Either device column of window column 93: Qt alone would round the second to 94.
    x.Click(s.window, 93 * 2 + dx, 118 * 2 + 1);
    EXPECT_TRUE(x.WaitForWindow("Выбери медиа файл", 120s));
  }
}

}  // namespace
