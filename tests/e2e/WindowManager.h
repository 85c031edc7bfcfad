#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "tests/e2e/Process.h"
#include "tests/e2e/XServer.h"
#include "tests/support/TempDir.h"

struct WindowManagerKind {
  std::string name;
  std::vector<std::string> argv;  // argv[0] is the binary's full path
};

// A window manager on the test's X server, as a desktop session would run it: with a session bus
// and a home of its own, so that it neither reads nor writes the user's. The window manager and
// its bus are killed when this ends.
class WindowManager {
 public:
  WindowManager(const WindowManagerKind& kind, const XServer& x);
  ~WindowManager();
  WindowManager(const WindowManager&) = delete;
  WindowManager& operator=(const WindowManager&) = delete;

  // True once it has taken over the screen; false if it ended or the timeout passed first.
  bool WaitUntilManaging(std::chrono::milliseconds timeout);
  // What the window manager wrote to its standard error, for a failure's message.
  std::string Log() const;

 private:
  const XServer& x_;
  TempDir home_;
  std::string logPath_;
  std::unique_ptr<ChildProcess> bus_;
  std::unique_ptr<ChildProcess> wm_;
};
