#include "tests/e2e/XServer.h"

#include <signal.h>

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <unistd.h>

#include <stdexcept>
#include <thread>

XServer::XServer() {
  int fds[2];
  if (pipe(fds) != 0) throw std::runtime_error("pipe");
  server_ = std::make_unique<ChildProcess>(
      std::vector<std::string>{"/usr/bin/Xvfb", "-displayfd", "3", "-screen", "0", "800x600x24",
                               "-nolisten", "tcp"},
      EnvironmentWith({}), fds[1]);
  close(fds[1]);
  std::string number;
  char c;
  while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
  close(fds[0]);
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
  Atom type;
  int format;
  unsigned long count, after;
  unsigned char* data = nullptr;
  const Atom atom = XInternAtom(display_, name, False);
  if (XGetWindowProperty(display_, w, atom, 0, 1024, False, AnyPropertyType, &type, &format, &count,
                         &after, &data) != Success ||
      !data)
    return {};
  std::string value(reinterpret_cast<char*>(data), count * (format / 8));
  XFree(data);
  return value;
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
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = w;
  event.xclient.message_type = XInternAtom(display_, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(display_, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  XSendEvent(display_, w, False, NoEventMask, &event);
  XFlush(display_);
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
