#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/TempDir.h"

extern char** environ;

namespace {

struct Ended {
  int code = -1;
  std::string out;
  std::string err;
};

std::string Read(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The built program with these arguments and DISPLAY, without any other display or bus: what a
// shell user would see.
Ended RunProgram(const std::vector<std::string>& args, const std::string& display = "") {
  TempDir dir("torvel-program");
  std::vector<std::string> argv = {"/usr/bin/env",    "-u", "WAYLAND_DISPLAY",         "-u",
                                   "QT_QPA_PLATFORM", "-u", "DBUS_SESSION_BUS_ADDRESS"};
  argv.push_back(display.empty() ? "-u" : "DISPLAY=" + display);
  if (display.empty()) argv.push_back("DISPLAY");
  argv.push_back(TORVEL_BINARY);
  argv.insert(argv.end(), args.begin(), args.end());
  std::vector<char*> pointers;
  for (auto& a : argv) pointers.push_back(a.data());
  pointers.push_back(nullptr);
  const std::string out = dir.File("out");
  const std::string err = dir.File("err");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid = -1;
  Ended ended;
  const int spawned =
      posix_spawn(&pid, argv[0].c_str(), &actions, nullptr, pointers.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return ended;
  int status = 0;
  if (waitpid(pid, &status, 0) == pid && WIFEXITED(status)) ended.code = WEXITSTATUS(status);
  ended.out = Read(out);
  ended.err = Read(err);
  return ended;
}

TEST(ProgramTest, HelpAndVersionPrintOnStandardOutputWithoutADisplay) {
  for (const char* option : {"--help", "-h"}) {
    SCOPED_TRACE(option);
    const Ended help = RunProgram({option});
    EXPECT_EQ(help.code, 0);
    EXPECT_EQ(help.out.rfind("Usage: torvel [OPTION]... [FILE]\n", 0), 0u) << help.out;
    EXPECT_EQ(help.err, "");
  }
  const Ended version = RunProgram({"--version"});
  EXPECT_EQ(version.code, 0);
  EXPECT_EQ(version.out, "torvel " TORVEL_VERSION "\n");
  EXPECT_EQ(version.err, "");
}

TEST(ProgramTest, WhatItCannotTakeIsNamedOnStandardErrorWithStatusTwo) {
  const std::pair<const char*, const char*> kRefused[] = {
      {"-x", "torvel: unknown option '-x'\n"},
      {"--frobnicate", "torvel: unknown option '--frobnicate'\n"},
      {"-", "torvel: '-': standard input cannot be played\n"},
  };
  for (const auto& [arg, said] : kRefused) {
    SCOPED_TRACE(arg);
    const Ended refused = RunProgram({arg}, ":1");
    EXPECT_EQ(refused.code, 2);
    EXPECT_EQ(refused.out, "");
    EXPECT_EQ(refused.err.rfind(said, 0), 0u) << refused.err;
  }
}

// Qt opens the display its option names, whatever DISPLAY says; the one that failed is named.
TEST(ProgramTest, ADisplayThatCannotBeOpenedIsNamedAsGiven) {
  const Ended byOption = RunProgram({"-display", ":9999"}, ":9998");
  EXPECT_EQ(byOption.code, 1);
  EXPECT_EQ(byOption.err, "torvel: cannot open the display :9999\n");
  const Ended byVariable = RunProgram({}, ":9998");
  EXPECT_EQ(byVariable.code, 1);
  EXPECT_EQ(byVariable.err, "torvel: cannot open the display :9998\n");
}

}  // namespace
