#include "app/CommandLine.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace {

// Qt's options as Qt, its X11 platform and its widgets read them, each also spelt with "--".
constexpr std::array<std::string_view, 16> kQtOptionsWithValue = {
    "-platform",
    "-platformpluginpath",
    "-platformtheme",
    "-plugin",
    "-qwindowgeometry",
    "-qwindowtitle",
    "-qwindowicon",
    "-geometry",
    "-title",
    "-icon",
    "-session",
    "-style",
    "-stylesheet",
    "-display",
    "-name",
    "-visual",
};
constexpr std::array<std::string_view, 6> kQtFlags = {"-reverse", "-testability", "-widgetcount",
                                                      "-nograb",  "-dograb",      "-sync"};
constexpr std::array<std::string_view, 3> kQtOptionsWithEquals = {
    "-style=", "-stylesheet=", "-qmljsdebugger="};

template <std::size_t N>
bool OneOf(const std::array<std::string_view, N>& options, std::string_view option) {
  return std::find(options.begin(), options.end(), option) != options.end();
}

template <std::size_t N>
bool StartsWithOneOf(const std::array<std::string_view, N>& prefixes, std::string_view option) {
  return std::any_of(prefixes.begin(), prefixes.end(),
                     [option](std::string_view p) { return option.starts_with(p); });
}

CommandLine Refused(std::string why) {
  CommandLine line;
  line.action = CommandLine::Action::Refuse;
  line.refusal = "torvel: " + std::move(why) + "\nTry 'torvel --help' for more information.";
  return line;
}

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& args) {
  CommandLine line;
  line.qtArguments.push_back(args.empty() ? "torvel" : args[0]);
  bool options = true;
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (!options || arg.size() < 2 || arg[0] != '-') {
      if (options && arg == "-") return Refused("'-': standard input cannot be played");
      if (!line.file) line.file = arg;
      continue;
    }
    if (arg == "--") {
      options = false;
      continue;
    }
    if (arg == "--help" || arg == "-h") {
      line.action = CommandLine::Action::Help;
      return line;
    }
    if (arg == "--version") {
      line.action = CommandLine::Action::Version;
      return line;
    }
    const std::string_view qt = std::string_view(arg).substr(arg.starts_with("--") ? 1 : 0);
    if (OneOf(kQtFlags, qt) || StartsWithOneOf(kQtOptionsWithEquals, qt)) {
      line.qtArguments.push_back(arg);
      continue;
    }
    if (!OneOf(kQtOptionsWithValue, qt)) return Refused("unknown option '" + arg + "'");
    if (i + 1 >= args.size()) return Refused("option '" + arg + "' needs a value");
    const std::string& value = args[++i];
    line.qtArguments.push_back(arg);
    line.qtArguments.push_back(value);
    if (qt == "-platform") line.platform = value;
    if (qt == "-display") line.display = value;
  }
  return line;
}

std::string UsageText() {
  return "Usage: torvel [OPTION]... [FILE]\n"
         "Shows the player's window and opens FILE (a path or a file: URI) in it.\n"
         "While a player runs, hands FILE to that one, raises its window and ends.\n"
         "\n"
         "  -h, --help     show this help and end\n"
         "      --version  show the version and end\n"
         "      --         take what follows as the file, also when it begins with '-'\n"
         "\n"
         "Qt's own options (-display, -platform, -style and the like) are taken as Qt\n"
         "takes them. Exit status: 0, also after an error shown in the window; 1 without\n"
         "a display; 2 for a command line it cannot take.\n";
}

std::string VersionText() {
  return "torvel " TORVEL_VERSION "\n";
}
