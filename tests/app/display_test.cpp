#include <gtest/gtest.h>

#include "app/Display.h"

namespace {

TEST(DisplayTest, ChoosesTheUsersPlatformElseX11ElseWaylandAndNamesTheDisplay) {
  struct Case {
    const char* what;
    DisplayEnvironment env;
    DisplayChoice chosen;
  };
  const Case kCases[] = {
      {"X alone", {"", ":3", ""}, {"xcb", ":3"}},
      {"a Wayland session with XWayland", {"", ":1", "wayland-0"}, {"xcb", ":1"}},
      {"Wayland alone", {"", "", "wayland-1"}, {"wayland", "wayland-1"}},
      {"neither", {"", "", ""}, {"", ""}},
      {"the user's Wayland over XWayland",
       {"wayland", ":1", "wayland-0"},
       {"wayland", "wayland-0"}},
      {"the user's xcb with arguments", {"xcb:nograb", ":2", ""}, {"xcb:nograb", ":2"}},
      {"the user's platform without a display", {"offscreen", "", ""}, {"offscreen", "offscreen"}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    const DisplayChoice chosen = ChooseDisplay(c.env);
    EXPECT_EQ(chosen.platform, c.chosen.platform);
    EXPECT_EQ(chosen.display, c.chosen.display);
  }
}

}  // namespace
