#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "tests/e2e/Process.h"
#include "tests/support/TempDir.h"

// A session bus of the test's own, and clients of it that are not ours (gdbus, dbus-monitor).
class PrivateBus {
 public:
  PrivateBus();
  ~PrivateBus();
  PrivateBus(const PrivateBus&) = delete;
  PrivateBus& operator=(const PrivateBus&) = delete;

  const std::string& Address() const { return address_; }

  struct Reply {
    int exitCode = -1;
    std::string output;  // standard output and error
  };
  // gdbus call on the bus to dest's object at path: method with its arguments as gdbus reads them.
  Reply Call(const std::string& dest, const std::string& path, const std::string& method,
             const std::vector<std::string>& arguments = {}) const;

  // Starts dbus-monitor on the bus for the given match rule, once it is listening; binary: the
  // messages as they travel, rather than described in words.
  void Monitor(const std::string& rule, bool binary = false);
  // What the monitor has printed so far.
  std::string Monitored() const;

 private:
  TempDir dir_;
  std::unique_ptr<ChildProcess> daemon_;
  std::unique_ptr<ChildProcess> monitor_;
  std::string address_;
  std::string monitorLog_;
};

// The built player's environment on display and a session bus at busAddress: X rather than
// Wayland, no sound server (audio goes to the media layer's silent fallback), and a runtime
// folder of its own, made in dir.
std::map<std::string, std::string> PlayerEnvironment(const std::string& display,
                                                     const std::string& busAddress,
                                                     const TempDir& dir);

// Until done() holds, asking again every few milliseconds; false if the timeout passed first.
bool WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout);
