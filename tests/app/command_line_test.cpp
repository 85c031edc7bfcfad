#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace {

using Action = CommandLine::Action;

CommandLine Parse(std::vector<std::string> args) {
  args.insert(args.begin(), "torvel");
  return ParseCommandLine(args);
}

TEST(CommandLineTest, TakesTheFileHelpAndVersionAndRefusesWhatItCannotTake) {
  struct Case {
    std::vector<std::string> args;
    Action action;
    std::optional<std::string> file;
    const char* refusalNames = "";  // found in the refusal
  };
  const Case kCases[] = {
      {{}, Action::Run, std::nullopt},
      {{"a.wav", "b.wav"}, Action::Run, "a.wav"},
      {{"--help"}, Action::Help, std::nullopt},
      {{"a.wav", "-h"}, Action::Help, std::nullopt},
      {{"--version"}, Action::Version, std::nullopt},
      {{"--", "-odd.wav"}, Action::Run, "-odd.wav"},
      {{"./-odd.wav"}, Action::Run, "./-odd.wav"},
      {{"--", "--help"}, Action::Run, "--help"},
      {{"--", "-"}, Action::Run, "-"},
      {{""}, Action::Run, ""},
      {{"-x"}, Action::Refuse, std::nullopt, "'-x'"},
      {{"a.wav", "--frobnicate"}, Action::Refuse, std::nullopt, "'--frobnicate'"},
      {{"-"}, Action::Refuse, std::nullopt, "standard input"},
      {{"-display"}, Action::Refuse, std::nullopt, "'-display'"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    const CommandLine line = Parse(c.args);
    EXPECT_EQ(line.action, c.action);
    if (c.action == Action::Run) {
      EXPECT_EQ(line.file, c.file);
    }
    if (c.action == Action::Refuse) {
      EXPECT_NE(line.refusal.find(c.refusalNames), std::string::npos) << line.refusal;
    }
  }
}

// Qt takes its options wherever they stand, so it is given them alone, never the file.
TEST(CommandLineTest, HandsQtItsOwnOptionsAndNothingElse) {
  const CommandLine line = Parse({"-display", ":9", "--platform", "xcb", "-reverse", "song.wav",
                                  "-style=fusion", "--", "-platform"});
  EXPECT_EQ(line.action, Action::Run);
  EXPECT_EQ(line.file, "song.wav");
  EXPECT_EQ(line.display, ":9");
  EXPECT_EQ(line.platform, "xcb");
  EXPECT_EQ(line.qtArguments, (std::vector<std::string>{"torvel", "-display", ":9", "--platform",
                                                        "xcb", "-reverse", "-style=fusion"}));
}

}  // namespace
