#include "tests/e2e/Weston.h"

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace {

constexpr const char kXwaylandListening[] = "xserver listening on display ";

std::string Hex(const unsigned char (&rgb)[3]) {
  char text[16];
  std::snprintf(text, sizeof text, "0xff%02x%02x%02x", rgb[0], rgb[1], rgb[2]);
  return text;
}

void WriteText(const std::string& path, const std::string& text) {
  std::ofstream out(path);
  out << text;
  if (!out) throw std::runtime_error("cannot write " + path);
}

}  // namespace

Weston::Weston(bool xwayland)
    : xwayland_(xwayland),
      dir_("torvel-weston"),
      runtime_(dir_.Path() + "/run"),
      socket_("wayland-torvel") {
  if (mkdir(runtime_.c_str(), 0700) != 0) throw std::runtime_error("cannot make " + runtime_);
  // No animation: a window is photographed as it is drawn, not while it fades in.
  const std::string config = dir_.File("weston.ini");
  WriteText(config,
            "[core]\nidle-time=0\n"
            "[shell]\nbackground-color=" +
                Hex(kBackground) +
                "\npanel-position=none\nlocking=false\nanimation=none\n"
                "startup-animation=none\nclose-animation=none\nfocus-animation=none\n");
  // --debug offers the screenshooter to any client; pixman draws the output in memory.
  std::vector<std::string> argv{"/usr/bin/weston",
                                "--backend=headless-backend.so",
                                "--use-pixman",
                                "--width=1024",
                                "--height=640",
                                "--socket=" + socket_,
                                "--config=" + config,
                                "--log=" + dir_.File("weston.log"),
                                "--debug"};
  if (xwayland_) argv.push_back("--xwayland");
  weston_ =
      std::make_unique<ChildProcess>(argv,
                                     EnvironmentWith({{"XDG_RUNTIME_DIR", runtime_},
                                                      {"HOME", dir_.Path()},
                                                      {"XDG_CONFIG_HOME", dir_.Path() + "/config"},
                                                      {"WAYLAND_DISPLAY", ""},
                                                      {"DISPLAY", ""}}),
                                     -1, dir_.File("weston.stderr"));
}

Weston::~Weston() {
  // Asked to end, weston ends its Xwayland and its shell's clients with it.
  kill(weston_->Pid(), SIGTERM);
  weston_->WaitExit(std::chrono::seconds(60));
}

bool Weston::WaitUntilReady(std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (std::chrono::steady_clock::now() < deadline) {
    if (weston_->WaitExit(std::chrono::milliseconds(0))) return false;
    bool ready = std::filesystem::exists(runtime_ + "/" + socket_);
    if (ready && xwayland_) {
      const std::string log = Log();
      const auto at = log.find(kXwaylandListening);
      const auto end = at == std::string::npos ? at : log.find('\n', at);
      if (end != std::string::npos)
        xDisplay_ = log.substr(at + sizeof kXwaylandListening - 1,
                               end - at - (sizeof kXwaylandListening - 1));
      ready = !xDisplay_.empty();
    }
    if (ready) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

std::map<std::string, std::string> Weston::SessionEnvironment() const {
  return EnvironmentWith({{"XDG_RUNTIME_DIR", runtime_},
                          {"WAYLAND_DISPLAY", socket_},
                          {"DISPLAY", xDisplay_},
                          {"XDG_SESSION_TYPE", "wayland"},
                          {"QT_QPA_PLATFORM", ""}});
}

std::optional<std::string> Weston::Photograph(std::chrono::milliseconds timeout) {
  // weston-screenshooter writes its photograph into its working directory, one of its own here.
  const std::string into = dir_.File("photo" + std::to_string(++photos_));
  std::filesystem::create_directory(into);
  ChildProcess shooter(
      {"/bin/sh", "-c", "cd \"$1\" && exec /usr/bin/weston-screenshooter", "sh", into},
      SessionEnvironment(), -1, dir_.File("screenshooter.stderr"));
  if (shooter.WaitExit(timeout) != 0) return std::nullopt;
  for (const auto& entry : std::filesystem::directory_iterator(into))
    if (entry.path().extension() == ".png") return entry.path().string();
  return std::nullopt;
}

std::string Weston::Log() const {
  std::ifstream in(dir_.File("weston.log"));
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}
