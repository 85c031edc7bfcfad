#include "tests/e2e/XServer.h"

#include <signal.h>

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <unistd.h>

#include <stdexcept>
#include <thread>
#include <utility>

#include "tests/e2e/XRequests.h"

XServer::XServer() {
  AnnouncedProcess started = StartAnnouncing(
      {"/usr/bin/Xvfb", "-displayfd", "3", "-screen", "0", "800x600x24", "-nolisten", "tcp"},
      EnvironmentWith({}));
  server_ = std::move(started.process);
  const std::string& number = started.announced;
  if (number.empty()) throw std::runtime_error("Xvfb did not start");
  name_ = ":" + number;
  display_ = XOpenDisplay(name_.c_str());
  if (!display_) throw std::runtime_error("cannot connect to " + name_);
}

XServer::~XServer() {
  if (display_) XCloseDisplay(display_);
}

void XServer::Vanish() {
  XCloseDisplay(display_);
  display_ = nullptr;
  kill(server_->Pid(), SIGKILL);
  server_->WaitExit(std::chrono::minutes(1));
}

std::string XServer::Property(Window w, const char* name) {
  return WindowProperty(display_, w, name);
}

std::optional<Window> XServer::WaitForWindow(const std::string& title,
                                             std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (std::chrono::steady_clock::now() < deadline) {
    Window root, parent, *children = nullptr;
    unsigned int n = 0;
    if (XQueryTree(display_, DefaultRootWindow(display_), &root, &parent, &children, &n)) {
      std::optional<Window> found;
      for (unsigned int i = 0; i < n && !found; ++i) {
        XWindowAttributes a;
        if (XGetWindowAttributes(display_, children[i], &a) && a.map_state == IsViewable &&
            Property(children[i], "_NET_WM_NAME") == title)
          found = children[i];
      }
      if (children) XFree(children);
      if (found) return found;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return std::nullopt;
}

std::vector<unsigned char> XServer::Grab(Window w, int width, int height) {
  XImage* image = XGetImage(display_, w, 0, 0, width, height, AllPlanes, ZPixmap);
  if (!image) return {};
  std::vector<unsigned char> rgb;
  rgb.reserve(width * height * 3);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const unsigned long p = XGetPixel(image, x, y);
      rgb.push_back((p >> 16) & 0xFF);
      rgb.push_back((p >> 8) & 0xFF);
      rgb.push_back(p & 0xFF);
    }
  XDestroyImage(image);
  return rgb;
}

void XServer::RequestClose(Window w) {
  SendDeleteWindow(display_, w);
}

void XServer::Click(Window w, int x, int y) {
  int rootX = 0, rootY = 0;
  Window child;
  XTranslateCoordinates(display_, w, DefaultRootWindow(display_), x, y, &rootX, &rootY, &child);
  XTestFakeMotionEvent(display_, -1, rootX, rootY, CurrentTime);
  XTestFakeButtonEvent(display_, 1, True, CurrentTime);
  XTestFakeButtonEvent(display_, 1, False, CurrentTime);
  XFlush(display_);
}
