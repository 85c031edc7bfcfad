#include "bench/peers/OurWindow.h"

#include <X11/keysym.h>

#include <thread>
#include <vector>

using namespace std::chrono_literals;

namespace {

constexpr int kWidth = 421;
constexpr int kHeight = 129;

// The face's eyes: picture columns 18-37, rows 15-19 of the box at 177,50.
struct Rgb {
  int r, g, b;
};
Rgb Eyes(XServer& x, Window w) {
  const auto rgb = x.Grab(w, kWidth, kHeight);
  if (rgb.empty()) return {0, 0, 0};
  Rgb sum{0, 0, 0};
  int n = 0;
  for (int y = 65; y <= 69; ++y)
    for (int px = 195; px <= 214; ++px, ++n) {
      const std::size_t i = (y * kWidth + px) * 3;
      sum.r += rgb[i];
      sum.g += rgb[i + 1];
      sum.b += rgb[i + 2];
    }
  return {sum.r / n, sum.g / n, sum.b / n};
}

template <class F>
bool Until(Deadline deadline, F&& done) {
  while (std::chrono::steady_clock::now() < deadline) {
    if (done()) return true;
    std::this_thread::sleep_for(20ms);
  }
  return false;
}

bool Red(const Rgb& c) {
  return c.r > c.g + 40 && c.r > c.b + 40;
}
// The loaded face: blue eyes.
bool Blue(const Rgb& c) {
  return c.b > c.r + 40 && c.b > c.g + 40;
}

}  // namespace

bool WaitForSkin(XServer& x, Window w, Deadline deadline) {
  while (std::chrono::steady_clock::now() < deadline) {
    if (Red(Eyes(x, w))) return true;
    std::this_thread::sleep_for(2ms);
  }
  return false;
}

bool Open(XServer& x, Window w, pid_t pid, const std::string& path, Deadline deadline) {
  x.Click(w, 79, 119);  // open
  const auto dialog = WaitForWindowOf(x, pid, "", deadline, w);
  if (!dialog) return false;
  // No window manager gives the dialog the focus; its file name box has it within the dialog.
  Until(deadline, [&] {
    XWindowAttributes a;
    return XGetWindowAttributes(x.Connection(), *dialog, &a) && a.map_state == IsViewable;
  });
  std::this_thread::sleep_for(300ms);
  XSetInputFocus(x.Connection(), *dialog, RevertToParent, CurrentTime);
  XFlush(x.Connection());
  std::this_thread::sleep_for(200ms);
  TypeText(x, path);
  PressKey(x, XK_Return);
  return Until(deadline, [&] { return Blue(Eyes(x, w)); });
}

bool OpenAndPlay(XServer& x, Window w, pid_t pid, const std::string& path, Deadline deadline) {
  if (!Open(x, w, pid, path, deadline)) return false;
  const Rgb loaded = Eyes(x, w);
  x.Click(w, 141, 119);  // play
  return Until(deadline, [&] {
    const Rgb now = Eyes(x, w);
    return now.r != loaded.r || now.g != loaded.g || now.b != loaded.b;
  });
}
