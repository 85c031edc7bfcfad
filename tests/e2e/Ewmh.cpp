#include "tests/e2e/Ewmh.h"

#include <X11/Xatom.h>

#include <thread>

namespace {

// The 32-bit items of a property, which Xlib hands back as longs.
std::vector<unsigned long> Items(Display* d, Window w, const char* property, Atom type) {
  Atom actualType;
  int format;
  unsigned long count, after;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(d, w, XInternAtom(d, property, False), 0, 4096, False, type, &actualType,
                         &format, &count, &after, &data) != Success)
    return {};
  std::vector<unsigned long> items;
  if (data && format == 32) {
    const auto* values = reinterpret_cast<const unsigned long*>(data);
    items.assign(values, values + count);
  }
  if (data) XFree(data);
  return items;
}

}  // namespace

bool WindowManagerRunning(const XServer& x) {
  Display* d = x.Connection();
  const Window root = DefaultRootWindow(d);
  return XGetSelectionOwner(d, XInternAtom(d, "WM_S0", False)) != None &&
         !Items(d, root, "_NET_SUPPORTING_WM_CHECK", XA_WINDOW).empty();
}

std::optional<Window> WaitForManagedWindow(XServer& x, const std::string& title,
                                           std::chrono::milliseconds timeout) {
  Display* d = x.Connection();
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (std::chrono::steady_clock::now() < deadline) {
    for (const unsigned long w : Items(d, DefaultRootWindow(d), "_NET_CLIENT_LIST", XA_WINDOW))
      if (x.Property(w, "_NET_WM_NAME") == title &&
          !Items(d, w, "_NET_WM_ALLOWED_ACTIONS", XA_ATOM).empty())
        return w;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return std::nullopt;
}

std::vector<std::string> AtomNames(const XServer& x, Window w, const char* property) {
  std::vector<std::string> names;
  for (const unsigned long atom : Items(x.Connection(), w, property, XA_ATOM)) {
    char* name = XGetAtomName(x.Connection(), atom);
    if (!name) continue;
    names.emplace_back(name);
    XFree(name);
  }
  return names;
}

void RequestCloseThroughDesktop(const XServer& x, Window w) {
  Display* d = x.Connection();
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = w;
  event.xclient.message_type = XInternAtom(d, "_NET_CLOSE_WINDOW", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = CurrentTime;
  event.xclient.data.l[1] = 2;  // the request comes from a pager or task bar
  XSendEvent(d, DefaultRootWindow(d), False, SubstructureRedirectMask | SubstructureNotifyMask,
             &event);
  XFlush(d);
}
