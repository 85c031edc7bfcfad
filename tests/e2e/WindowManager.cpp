#include "tests/e2e/WindowManager.h"

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <utility>

#include "tests/e2e/Ewmh.h"

WindowManager::WindowManager(const WindowManagerKind& kind, const XServer& x)
    : x_(x), home_("torvel-wm-" + kind.name), logPath_(home_.Path() + "/wm.log") {
  const std::string runtime = home_.Path() + "/run";
  if (mkdir(runtime.c_str(), 0700) != 0) throw std::runtime_error("cannot make " + runtime);

  AnnouncedProcess started = StartSessionBus(runtime + "/bus", home_.Path() + "/bus.log");
  bus_ = std::move(started.process);
  const std::string& bus = started.announced;

  wm_ = std::make_unique<ChildProcess>(
      kind.argv,
      EnvironmentWith({{"DISPLAY", x.Name()},
                       {"HOME", home_.Path()},
                       {"XDG_RUNTIME_DIR", runtime},
                       {"XDG_CONFIG_HOME", home_.Path() + "/config"},
                       {"XDG_CACHE_HOME", home_.Path() + "/cache"},
                       {"XDG_DATA_HOME", home_.Path() + "/data"},
                       {"XDG_SESSION_TYPE", "x11"},
                       {"DBUS_SESSION_BUS_ADDRESS", bus},
                       {"WAYLAND_DISPLAY", ""},
                       {"SESSION_MANAGER", ""},
                       // Settings stay in memory, and no accessibility bus is started on ours.
                       {"GSETTINGS_BACKEND", "memory"},
                       {"NO_AT_BRIDGE", "1"},
                       // kwin: an X11 client itself, and no OpenGL compositing on Xvfb.
                       {"QT_QPA_PLATFORM", "xcb"},
                       {"KWIN_COMPOSE", "N"}}),
      -1, logPath_);
}

WindowManager::~WindowManager() = default;

bool WindowManager::WaitUntilManaging(std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (std::chrono::steady_clock::now() < deadline) {
    if (wm_->WaitExit(std::chrono::milliseconds(0))) return false;
    if (WindowManagerRunning(x_)) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

std::string WindowManager::Log() const {
  std::ifstream in(logPath_);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}
