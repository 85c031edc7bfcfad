#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/e2e/Process.h"
#include "tests/e2e/XServer.h"
#include "tests/support/TempDir.h"
#include "tests/support/WavFile.h"
#include "tests/support/WriteFile.h"

using namespace std::chrono_literals;

namespace {

using Fields = std::vector<std::string>;

// The report's lines, split at tabs.
std::vector<Fields> ReadReport(const std::string& path) {
  std::vector<Fields> lines;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) {
    Fields fields;
    std::stringstream split(line);
    for (std::string field; std::getline(split, field, '\t');) fields.push_back(field);
    if (line.back() == '\t') fields.emplace_back();
    lines.push_back(fields);
  }
  return lines;
}

std::vector<Fields> Tagged(const std::vector<Fields>& report, const std::string& tag) {
  std::vector<Fields> found;
  for (const Fields& f : report)
    if (!f.empty() && f[0] == tag) found.emplace_back(f.begin() + 1, f.end());
  return found;
}

// The player as a screen reader meets it: on a session bus of its own with an accessibility bus
// and registry (AT-SPI, as on a desktop), told only by that bus that a screen reader runs. The
// reader opens a file through the dialog and plays it, hearing what the window announces.
TEST(ScreenReader, SeesNamedControlsPressesThemAndHearsEachChangeOnce) {
  XServer x;
  TempDir dir;
  const std::string media = dir.File("Гроза над рекой.wav");
  WriteFile(media, WavBytes(4));
  const std::string report = dir.File("report.txt");
  ChildProcess reader({"/usr/bin/dbus-run-session", "--", "/usr/bin/python3", SCREEN_READER_SCRIPT,
                       TORVEL_BINARY, report, media},
                      EnvironmentWith({{"DISPLAY", x.Name()},
                                       {"WAYLAND_DISPLAY", ""},
                                       {"QT_QPA_PLATFORM", ""},
                                       {"QT_LINUX_ACCESSIBILITY_ALWAYS_ON", ""},
                                       {"DBUS_SESSION_BUS_ADDRESS", ""}}),
                      -1, ::testing::TempDir() + "screen-reader.stderr");
  ASSERT_EQ(reader.WaitExit(600s), 0) << "see " << ::testing::TempDir() << "screen-reader.stderr";
  const std::vector<Fields> lines = ReadReport(report);

  // depth, role, name, description, value, min, max, actions
  const std::vector<Fields> kTree = {
      {"0", "frame", "ТОРВЕЛЬ", "idle", "", "", "", ""},
      {"1", "push button", "Open", "", "", "", "", "Press"},
      {"1", "push button", "Close", "", "", "", "", "Press"},
      {"1", "push button", "Play", "", "", "", "", "Press"},
      {"1", "push button", "Back", "", "", "", "", "Press"},
      {"1", "push button", "Forward", "", "", "", "", "Press"},
      {"1", "push button", "Pause", "", "", "", "", "Press"},
      {"1", "push button", "Stop", "", "", "", "", "Press"},
      {"1", "push button", "Exit", "", "", "", "", "Press"},
      {"1", "push button", "Repeat", "", "", "", "", "Press"},
      {"1", "label", "", "", "", "", "", ""},  // nothing loaded: no name
      {"1", "push button", "Colour", "", "", "", "", "Press"},
      {"1", "progress bar", "Position", "", "0.0", "0.0", "100.0", "Increase,Decrease"},
  };
  EXPECT_EQ(Tagged(lines, "tree"), kTree);
  // A screen reader's increase does not move the position: only playback does.
  EXPECT_EQ(Tagged(lines, "bar-after-increase"), std::vector<Fields>{{"0.0"}});
  const std::vector<Fields> kPresses = {{"Repeat", "idle, repeat on"}, {"Repeat", "idle"}};
  EXPECT_EQ(Tagged(lines, "description-after"), kPresses);
  // Opening names the label by the whole name and makes the eyes blue, playing makes them green:
  // one announcement each, and none for the marquee's steps meanwhile.
  const std::vector<Fields> kHeard = {
      {"object:property-change:accessible-name", "label"},
      {"object:property-change:accessible-description", "frame"},
      {"object:property-change:accessible-description", "frame"},
  };
  EXPECT_EQ(Tagged(lines, "heard"), kHeard);
  EXPECT_EQ(Tagged(lines, "label-after-playing"), std::vector<Fields>{{"Гроза над рекой.wav"}});
  EXPECT_EQ(Tagged(lines, "bar-after-playing"), (std::vector<Fields>{{"0.0", "4000.0"}}));
  EXPECT_EQ(Tagged(lines, "exit"), std::vector<Fields>{{"0"}});
}

}  // namespace
