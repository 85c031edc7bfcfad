#include "bench/peers/Home.h"

#include <filesystem>

PristineHome::PristineHome() {
  namespace fs = std::filesystem;
  for (const char* sub : {".config", ".local/share", ".cache", "run"})
    fs::create_directories(dir_.File(sub));
  // Qt refuses a runtime folder that others may enter.
  fs::permissions(dir_.File("run"), fs::perms::owner_all, fs::perm_options::replace);
}

std::map<std::string, std::string> PristineHome::Environment(const std::string& display) const {
  return {
      {"PATH", "/usr/bin:/bin"},
      {"LANG", "C.UTF-8"},
      {"HOME", Path()},
      {"XDG_CONFIG_HOME", dir_.File(".config")},
      {"XDG_DATA_HOME", dir_.File(".local/share")},
      {"XDG_CACHE_HOME", dir_.File(".cache")},
      {"XDG_RUNTIME_DIR", dir_.File("run")},
      {"DISPLAY", display},
      {"DBUS_SESSION_BUS_ADDRESS", "disabled:"},
  };
}
