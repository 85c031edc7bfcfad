#pragma once

#include <sys/types.h>

#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// A child process for the duration of a test; killed if the test leaves it running.
class ChildProcess {
 public:
  // extraFd: a descriptor handed to the child as descriptor 3 (or -1).
  ChildProcess(const std::vector<std::string>& argv, const std::map<std::string, std::string>& env,
               int extraFd = -1, const std::string& stderrPath = "/dev/null");
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  // The exit code once the child has ended by itself within the timeout; -1 when it died of a
  // signal; nullopt while it still runs.
  std::optional<int> WaitExit(std::chrono::milliseconds timeout);

  pid_t Pid() const { return pid_; }

 private:
  pid_t pid_ = -1;
  bool reaped_ = false;
};

// The environment of this process with the given variables changed ("" removes one).
std::map<std::string, std::string> EnvironmentWith(
    const std::map<std::string, std::string>& changes);

// A child that says where to find it on descriptor 3 (Xvfb's display, a bus's address) once it
// is ready: the child, and the first line it wrote there, empty when it ended without one.
struct AnnouncedProcess {
  std::unique_ptr<ChildProcess> process;
  std::string announced;
};
AnnouncedProcess StartAnnouncing(const std::vector<std::string>& argv,
                                 const std::map<std::string, std::string>& env,
                                 const std::string& stderrPath = "/dev/null");

// Runs argv to its end: what it wrote to its standard output, or nullopt when it did not exit
// with 0.
std::optional<std::string> OutputOf(const std::vector<std::string>& argv,
                                    const std::map<std::string, std::string>& env);

// A session bus of the test's own, listening at socketPath.
AnnouncedProcess StartSessionBus(const std::string& socketPath, const std::string& logPath);
