#pragma once

#include <optional>
#include <string>
#include <vector>

// What the command line asks of the program, read before anything else starts.
struct CommandLine {
  enum class Action { Run, Help, Version, Refuse };
  Action action = Action::Run;
  // The file argument as given: the first that is not an option, or the first after "--".
  std::optional<std::string> file;
  // The program's name and Qt's own options with their values, for Qt alone: Qt takes its options
  // wherever they stand, also after "--", so it never sees the file.
  std::vector<std::string> qtArguments;
  // Qt's -platform and -display, which win over QT_QPA_PLATFORM and DISPLAY.
  std::string platform;
  std::string display;
  // Refuse: what was wrong, for standard error.
  std::string refusal;
};

// args[0] is the program's name.
CommandLine ParseCommandLine(const std::vector<std::string>& args);

// For --help and --version, on standard output.
std::string UsageText();
std::string VersionText();
