#include "tests/e2e/PrivateBus.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <utility>

extern char** environ;

PrivateBus::PrivateBus() : dir_("torvel-bus"), monitorLog_(dir_.File("monitor.log")) {
  AnnouncedProcess bus = StartSessionBus(dir_.File("bus"), dir_.File("daemon.log"));
  daemon_ = std::move(bus.process);
  address_ = bus.announced;
}

PrivateBus::~PrivateBus() = default;

PrivateBus::Reply PrivateBus::Call(const std::string& dest, const std::string& path,
                                   const std::string& method,
                                   const std::vector<std::string>& arguments) const {
  // gdbus prints text beyond ASCII as '?' in the C locale, which a bare session may run in.
  std::vector<std::string> argv = {"/usr/bin/env",   "LC_ALL=C.UTF-8",
                                   "/usr/bin/gdbus", "call",
                                   "--address",      address_,
                                   "--dest",         dest,
                                   "--object-path",  path,
                                   "--method",       method};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  std::vector<char*> args;
  for (auto& a : argv) args.push_back(a.data());
  args.push_back(nullptr);

  int fds[2];
  if (pipe(fds) != 0) throw std::runtime_error("pipe");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
  posix_spawn_file_actions_adddup2(&actions, fds[1], 2);
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  pid_t pid = -1;
  const int rc = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(fds[1]);
  Reply reply;
  if (rc != 0) {
    close(fds[0]);
    return reply;
  }
  char buffer[4096];
  for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) reply.output.append(buffer, n);
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  reply.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return reply;
}

void PrivateBus::Monitor(const std::string& rule, bool binary) {
  // dbus-monitor prints to its standard output, which ChildProcess discards; the shell hands it
  // to the log instead.
  monitor_ = std::make_unique<ChildProcess>(
      std::vector<std::string>{"/bin/sh", "-c", "exec /usr/bin/dbus-monitor \"$@\" >&2", "sh",
                               binary ? "--binary" : "--monitor", "--address", address_, rule},
      EnvironmentWith({}), -1, monitorLog_);
  // The bus greets each new monitor by its name before anything else.
  if (!WaitUntil([this] { return Monitored().find("NameAcquired") != std::string::npos; },
                 std::chrono::minutes(2)))
    throw std::runtime_error("dbus-monitor did not start");
}

std::string PrivateBus::Monitored() const {
  std::ifstream in(monitorLog_);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

bool WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (!done()) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

std::map<std::string, std::string> PlayerEnvironment(const std::string& display,
                                                     const std::string& busAddress,
                                                     const TempDir& dir) {
  const std::string runtime = dir.File("run");
  mkdir(runtime.c_str(), 0700);
  return EnvironmentWith({{"DISPLAY", display},
                          {"DBUS_SESSION_BUS_ADDRESS", busAddress},
                          {"XDG_RUNTIME_DIR", runtime},
                          {"WAYLAND_DISPLAY", ""},
                          {"QT_QPA_PLATFORM", ""},
                          {"GST_PLUGIN_FEATURE_RANK",
                           "pulsesink:NONE,alsasink:NONE,openalsink:NONE,jackaudiosink:NONE,"
                           "oss4sink:NONE,osssink:NONE"}});
}
