#include "tests/e2e/Process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>
#include <thread>

extern char** environ;

ChildProcess::ChildProcess(const std::vector<std::string>& argv,
                           const std::map<std::string, std::string>& env, int extraFd,
                           const std::string& stderrPath) {
  std::vector<char*> args;
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  std::vector<std::string> pairs;
  for (const auto& [k, v] : env) pairs.push_back(k + "=" + v);
  std::vector<char*> envp;
  for (auto& p : pairs) envp.push_back(p.data());
  envp.push_back(nullptr);

  // Everything the child needs is made before the fork: between fork and exec only calls that
  // are safe in a copy of a threaded process.
  const int stderrFd = open(stderrPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  const int nullIn = open("/dev/null", O_RDONLY | O_CLOEXEC);
  const int nullOut = open("/dev/null", O_WRONLY | O_CLOEXEC);
  const pid_t parent = getpid();
  pid_ = fork();
  if (pid_ == 0) {
    // Ends with the test: a test that crashes or is killed leaves no server behind.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != parent) _exit(127);
    if (extraFd >= 0) dup2(extraFd, 3);
    dup2(nullIn, 0);
    dup2(nullOut, 1);
    dup2(stderrFd >= 0 ? stderrFd : nullOut, 2);
    execve(args[0], args.data(), envp.data());
    _exit(127);
  }
  for (int fd : {stderrFd, nullIn, nullOut})
    if (fd >= 0) close(fd);
  if (pid_ < 0) throw std::runtime_error("cannot start " + argv[0]);
}

ChildProcess::~ChildProcess() {
  if (reaped_) return;
  kill(pid_, SIGKILL);
  waitpid(pid_, nullptr, 0);
}

std::optional<int> ChildProcess::WaitExit(std::chrono::milliseconds timeout) {
  if (reaped_) return std::nullopt;
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
      reaped_ = true;
      return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    if (std::chrono::steady_clock::now() >= deadline) return std::nullopt;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

std::map<std::string, std::string> EnvironmentWith(
    const std::map<std::string, std::string>& changes) {
  std::map<std::string, std::string> env;
  for (char** e = environ; *e; ++e) {
    const std::string entry = *e;
    const auto eq = entry.find('=');
    if (eq != std::string::npos) env[entry.substr(0, eq)] = entry.substr(eq + 1);
  }
  for (const auto& [k, v] : changes) {
    if (v.empty())
      env.erase(k);
    else
      env[k] = v;
  }
  return env;
}

AnnouncedProcess StartAnnouncing(const std::vector<std::string>& argv,
                                 const std::map<std::string, std::string>& env,
                                 const std::string& stderrPath) {
  int fds[2];
  if (pipe(fds) != 0) throw std::runtime_error("pipe");
  AnnouncedProcess started;
  started.process = std::make_unique<ChildProcess>(argv, env, fds[1], stderrPath);
  close(fds[1]);
  char c;
  while (read(fds[0], &c, 1) == 1 && c != '\n') started.announced += c;
  close(fds[0]);
  return started;
}

std::optional<std::string> OutputOf(const std::vector<std::string>& argv,
                                    const std::map<std::string, std::string>& env) {
  // ChildProcess discards the child's standard output; the shell hands it to descriptor 3.
  std::vector<std::string> viaShell = {"/bin/sh", "-c", "exec \"$@\" >&3", "sh"};
  viaShell.insert(viaShell.end(), argv.begin(), argv.end());
  int fds[2];
  if (pipe(fds) != 0) throw std::runtime_error("pipe");
  ChildProcess child(viaShell, env, fds[1]);
  close(fds[1]);
  std::string output;
  char buffer[4096];
  for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) output.append(buffer, n);
  close(fds[0]);
  // Its output is closed: only a hang outlasts this.
  if (child.WaitExit(std::chrono::minutes(2)) != 0) return std::nullopt;
  return output;
}

AnnouncedProcess StartSessionBus(const std::string& socketPath, const std::string& logPath) {
  AnnouncedProcess bus = StartAnnouncing({"/usr/bin/dbus-daemon", "--session", "--nofork",
                                          "--print-address=3", "--address=unix:path=" + socketPath},
                                         EnvironmentWith({}), logPath);
  if (bus.announced.empty()) throw std::runtime_error("the session bus did not start");
  return bus;
}
