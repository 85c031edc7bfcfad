#pragma once

#include <X11/Xlib.h>

#include <chrono>
#include <string>

// The window manager's question "are you still there?" (_NET_WM_PING), asked over a connection
// of its own. A window that leaves it unanswered is what the desktop calls frozen.
class PingClient {
 public:
  explicit PingClient(const std::string& displayName);
  ~PingClient();
  PingClient(const PingClient&) = delete;
  PingClient& operator=(const PingClient&) = delete;

  // True when the client window answers one ping within the timeout.
  bool Answers(Window w, std::chrono::milliseconds timeout);

 private:
  Display* display_ = nullptr;
  Atom protocols_ = None;
  Atom ping_ = None;
  long stamp_ = 0;
};
