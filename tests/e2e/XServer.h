#pragma once

#include <X11/Xlib.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/e2e/Process.h"

// An Xvfb of the test's own, without a window manager, and a connection to it.
class XServer {
 public:
  XServer();
  ~XServer();
  XServer(const XServer&) = delete;
  XServer& operator=(const XServer&) = delete;

  const std::string& Name() const { return name_; }  // ":N"
  Display* Connection() const { return display_; }

  // The mapped top-level window whose _NET_WM_NAME is exactly title, once it appears.
  std::optional<Window> WaitForWindow(const std::string& title, std::chrono::milliseconds timeout);
  std::string Property(Window w, const char* name);
  // RGB triples of the window's pixels, row by row.
  std::vector<unsigned char> Grab(Window w, int width, int height);
  // A left click at a point of the window, through the server as a user's mouse would.
  void Click(Window w, int x, int y);
  // What the desktop sends when the user closes a window from its frame or task bar.
  void RequestClose(Window w);
  // Ends the server under its clients, as a crash of the desktop or a lost remote session does.
  void Vanish();

 private:
  std::unique_ptr<ChildProcess> server_;
  std::string name_;
  Display* display_ = nullptr;
};
