#include "tests/e2e/Ping.h"

#include <poll.h>

#include <algorithm>

#include <stdexcept>

PingClient::PingClient(const std::string& displayName) {
  display_ = XOpenDisplay(displayName.c_str());
  if (!display_) throw std::runtime_error("cannot connect to " + displayName);
  protocols_ = XInternAtom(display_, "WM_PROTOCOLS", False);
  ping_ = XInternAtom(display_, "_NET_WM_PING", False);
  // Answers go to the root window, as to the window manager; Qt sends them to those listening
  // to its structure.
  XSelectInput(display_, DefaultRootWindow(display_), StructureNotifyMask | SubstructureNotifyMask);
}

PingClient::~PingClient() {
  XCloseDisplay(display_);
}

bool PingClient::Answers(Window w, std::chrono::milliseconds timeout) {
  const long stamp = ++stamp_;
  XEvent ping{};
  ping.xclient.type = ClientMessage;
  ping.xclient.window = w;
  ping.xclient.message_type = protocols_;
  ping.xclient.format = 32;
  ping.xclient.data.l[0] = static_cast<long>(ping_);
  ping.xclient.data.l[1] = stamp;
  ping.xclient.data.l[2] = static_cast<long>(w);
  XSendEvent(display_, w, False, NoEventMask, &ping);
  XFlush(display_);

  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    while (XPending(display_) > 0) {
      XEvent event;
      XNextEvent(display_, &event);
      if (event.type == ClientMessage && event.xclient.message_type == protocols_ &&
          static_cast<Atom>(event.xclient.data.l[0]) == ping_ && event.xclient.data.l[1] == stamp)
        return true;
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    pollfd fd{ConnectionNumber(display_), POLLIN, 0};
    poll(&fd, 1, static_cast<int>(std::min<long long>(left.count(), 100)));
  }
}
