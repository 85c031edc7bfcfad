#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <iostream>

#include "tests/e2e/Ewmh.h"
#include "tests/e2e/Process.h"
#include "tests/e2e/WindowManager.h"
#include "tests/e2e/XServer.h"

using namespace std::chrono_literals;

// Names the case in gtest's messages instead of dumping its bytes.
void PrintTo(const WindowManagerKind& kind, std::ostream* out) {
  *out << kind.name;
}

namespace {

// The desktops the player is closed from: GNOME's and KDE's window managers, and two that read
// the window's Motif hints each in their own way.
const WindowManagerKind kWindowManagers[] = {
    {"mutter", {"/usr/bin/mutter", "--x11", "--replace", "--sm-disable"}},
    {"kwin", {"/usr/bin/kwin_x11", "--replace"}},
    {"xfwm4", {"/usr/bin/xfwm4", "--replace", "--compositor=off"}},
    {"openbox", {"/usr/bin/openbox", "--replace", "--sm-disable"}},
};

std::string Joined(const std::vector<std::string>& names) {
  std::string text;
  for (const auto& n : names) text += (text.empty() ? "" : " ") + n;
  return text;
}

class PlayerUnderWindowManager : public ::testing::TestWithParam<WindowManagerKind> {};

TEST_P(PlayerUnderWindowManager, MayBeClosedAndMinimisedButNotResizedAndEndsWithZeroOnClose) {
  const WindowManagerKind& kind = GetParam();
  if (access(kind.argv[0].c_str(), X_OK) != 0) GTEST_SKIP() << kind.argv[0] << " is not installed";

  XServer x;
  WindowManager wm(kind, x);
  ASSERT_TRUE(wm.WaitUntilManaging(60s)) << kind.name << " did not start:\n" << wm.Log();

  const std::string errors = ::testing::TempDir() + "torvel-wm-" + kind.name + ".stderr";
  ChildProcess player(
      {TORVEL_BINARY},
      EnvironmentWith({{"DISPLAY", x.Name()}, {"WAYLAND_DISPLAY", ""}, {"QT_QPA_PLATFORM", ""}}),
      -1, errors);
  const auto window = WaitForManagedWindow(x, "ТОРВЕЛЬ", 60s);
  ASSERT_TRUE(window) << kind.name << " manages no window captioned ТОРВЕЛЬ";

  const auto actions = AtomNames(x, *window, "_NET_WM_ALLOWED_ACTIONS");
  std::cout << kind.name << " allows: " << Joined(actions) << "\n";
  RecordProperty("allowed_actions", Joined(actions));
  const auto allows = [&](const char* action) {
    return std::find(actions.begin(), actions.end(), action) != actions.end();
  };
  for (const char* action : {"_NET_WM_ACTION_CLOSE", "_NET_WM_ACTION_MINIMIZE"})
    EXPECT_TRUE(allows(action)) << kind.name << " withholds " << action;
  for (const char* action :
       {"_NET_WM_ACTION_MAXIMIZE_HORZ", "_NET_WM_ACTION_MAXIMIZE_VERT", "_NET_WM_ACTION_RESIZE"})
    EXPECT_FALSE(allows(action)) << kind.name << " allows " << action;

  RequestCloseThroughDesktop(x, *window);
  EXPECT_EQ(player.WaitExit(60s), 0) << kind.name << "'s close request did not end the player";
}

INSTANTIATE_TEST_SUITE_P(Desktops, PlayerUnderWindowManager, ::testing::ValuesIn(kWindowManagers),
                         [](const auto& info) { return info.param.name; });

}  // namespace
