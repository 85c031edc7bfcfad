#pragma once

#include <QImage>
#include <QRect>
#include <QSize>
#include <chrono>
#include <optional>
#include <string>
#include <vector>

struct _XDisplay;

// An X client of a Wayland session's Xwayland, looking at another client's windows as the window
// manager frames them. Xlib stays out of this header: its macros break Qt's.
class XwaylandClient {
 public:
  using WindowId = unsigned long;

  explicit XwaylandClient(const std::string& display);
  ~XwaylandClient();
  XwaylandClient(const XwaylandClient&) = delete;
  XwaylandClient& operator=(const XwaylandClient&) = delete;

  bool Connected() const { return display_ != nullptr; }
  // The viewable window whose _NET_WM_NAME is title, wherever the window manager framed it.
  std::optional<WindowId> WaitForWindow(const std::string& title,
                                        std::chrono::milliseconds timeout);
  QSize Size(WindowId w);
  // The window's pixels as the X server holds them; null when they cannot be read.
  QImage Grab(WindowId w);
  // The rectangles of the window's bounding shape; nullopt when it has none (all of it is drawn).
  std::optional<std::vector<QRect>> BoundingShape(WindowId w);
  // The rectangles of the part of the window that takes the pointer.
  std::vector<QRect> InputShape(WindowId w);
  // What the desktop sends when the user closes a window from its frame or task bar.
  void RequestClose(WindowId w);

 private:
  std::optional<WindowId> Find(WindowId w, const std::string& title);
  std::string Name(WindowId w);
  std::vector<QRect> Rectangles(WindowId w, int kind);

  _XDisplay* display_;
};
