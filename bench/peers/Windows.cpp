#include "bench/peers/Windows.h"

#include <X11/XKBlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <set>
#include <thread>
#include <vector>

using namespace std::chrono_literals;

namespace {

std::vector<Window> TopLevels(Display* display) {
  Window root, parent, *children = nullptr;
  unsigned int n = 0;
  std::vector<Window> windows;
  if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &n))
    windows.assign(children, children + n);
  if (children) XFree(children);
  return windows;
}

pid_t PidOf(XServer& x, Window w) {
  const std::string bytes = x.Property(w, "_NET_WM_PID");
  if (bytes.size() < sizeof(std::uint32_t)) return 0;
  std::uint32_t pid = 0;
  std::memcpy(&pid, bytes.data(), sizeof pid);
  return static_cast<pid_t>(pid);
}

}  // namespace

std::optional<Window> WaitForWindowOf(XServer& x, pid_t pid, const std::string& windowClass,
                                      Deadline deadline, Window except) {
  Display* display = x.Connection();
  while (std::chrono::steady_clock::now() < deadline) {
    for (Window w : TopLevels(display)) {
      XWindowAttributes a;
      if (w == except || !XGetWindowAttributes(display, w, &a) || a.map_state != IsViewable ||
          a.width < 100 || a.height < 50 || PidOf(x, w) != pid)
        continue;
      // WM_CLASS is "instance\0class\0".
      const std::string wmClass = x.Property(w, "WM_CLASS");
      const std::string instance = wmClass.c_str();
      const std::string name =
          wmClass.size() > instance.size() ? wmClass.c_str() + instance.size() + 1 : "";
      if (windowClass.empty() || instance == windowClass || name == windowClass) return w;
    }
    std::this_thread::sleep_for(2ms);
  }
  return std::nullopt;
}

bool WaitPainted(XServer& x, Window w, Deadline deadline) {
  Display* display = x.Connection();
  const Screen* screen = DefaultScreenOfDisplay(display);
  while (std::chrono::steady_clock::now() < deadline) {
    // Players move and resize their windows after mapping them, even off the screen's edges;
    // the server grabs only what lies on the screen.
    XWindowAttributes a;
    if (!XGetWindowAttributes(display, w, &a)) return false;
    const int left = std::max(0, -a.x), top = std::max(0, -a.y);
    const int width = std::min(a.x + a.width, WidthOfScreen(screen)) - std::max(a.x, 0);
    const int height = std::min(a.y + a.height, HeightOfScreen(screen)) - std::max(a.y, 0);
    std::set<unsigned long> colours;
    if (width > 0 && height > 0) {
      if (XImage* image = XGetImage(display, w, left, top, width, height, AllPlanes, ZPixmap)) {
        for (int py = 0; py < height && colours.size() < 16; py += 3)
          for (int px = 0; px < width && colours.size() < 16; px += 3)
            colours.insert(XGetPixel(image, px, py));
        XDestroyImage(image);
      }
    }
    if (colours.size() >= 16) return true;
    std::this_thread::sleep_for(2ms);
  }
  return false;
}

void PressKey(XServer& x, KeySym key) {
  Display* display = x.Connection();
  const KeyCode code = XKeysymToKeycode(display, key);
  const KeyCode shift = XKeysymToKeycode(display, XK_Shift_L);
  const bool shifted = XkbKeycodeToKeysym(display, code, 0, 0) != key;
  if (shifted) XTestFakeKeyEvent(display, shift, True, CurrentTime);
  XTestFakeKeyEvent(display, code, True, CurrentTime);
  XTestFakeKeyEvent(display, code, False, CurrentTime);
  if (shifted) XTestFakeKeyEvent(display, shift, False, CurrentTime);
  XFlush(display);
}

void TypeText(XServer& x, const std::string& ascii) {
  // Printable ASCII characters are their own keysyms.
  for (const char c : ascii) PressKey(x, static_cast<KeySym>(static_cast<unsigned char>(c)));
}

void IgnoreXErrors() {
  // A window may go between finding it and reading it; that is a failed wait, not a crash.
  XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
}
