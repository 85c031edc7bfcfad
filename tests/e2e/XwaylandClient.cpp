#include "tests/e2e/XwaylandClient.h"

// After Qt's headers: Xlib defines Status, Bool and None as macros.
#include <X11/Xlib.h>
#include <X11/extensions/shape.h>

#include <thread>

#include "tests/e2e/XRequests.h"

XwaylandClient::XwaylandClient(const std::string& display)
    : display_(XOpenDisplay(display.c_str())) {}

XwaylandClient::~XwaylandClient() {
  if (display_) XCloseDisplay(display_);
}

std::optional<XwaylandClient::WindowId> XwaylandClient::WaitForWindow(
    const std::string& title, std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (std::chrono::steady_clock::now() < deadline) {
    if (const auto found = Find(DefaultRootWindow(display_), title)) return found;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return std::nullopt;
}

QSize XwaylandClient::Size(WindowId w) {
  XWindowAttributes a;
  if (!XGetWindowAttributes(display_, w, &a)) return {};
  return {a.width, a.height};
}

QImage XwaylandClient::Grab(WindowId w) {
  const QSize size = Size(w);
  if (size.isEmpty()) return {};
  XImage* image = XGetImage(display_, w, 0, 0, size.width(), size.height(), AllPlanes, ZPixmap);
  if (!image) return {};
  QImage pixels(size, QImage::Format_RGB32);
  for (int y = 0; y < size.height(); ++y)
    for (int x = 0; x < size.width(); ++x)
      pixels.setPixel(x, y, 0xff000000u | (XGetPixel(image, x, y) & 0xffffffu));
  XDestroyImage(image);
  return pixels;
}

std::optional<std::vector<QRect>> XwaylandClient::BoundingShape(WindowId w) {
  int bounding = 0, clip = 0, bx, by, cx, cy;
  unsigned int bw, bh, cw, ch;
  if (!XShapeQueryExtents(display_, w, &bounding, &bx, &by, &bw, &bh, &clip, &cx, &cy, &cw, &ch) ||
      !bounding)
    return std::nullopt;
  return Rectangles(w, ShapeBounding);
}

std::vector<QRect> XwaylandClient::InputShape(WindowId w) {
  return Rectangles(w, ShapeInput);
}

void XwaylandClient::RequestClose(WindowId w) {
  SendDeleteWindow(display_, w);
}

std::optional<XwaylandClient::WindowId> XwaylandClient::Find(WindowId w, const std::string& title) {
  XWindowAttributes a;
  if (XGetWindowAttributes(display_, w, &a) && a.map_state == IsViewable && Name(w) == title)
    return w;
  Window root, parent, *children = nullptr;
  unsigned int n = 0;
  std::optional<WindowId> found;
  if (XQueryTree(display_, w, &root, &parent, &children, &n))
    for (unsigned int i = 0; i < n && !found; ++i) found = Find(children[i], title);
  if (children) XFree(children);
  return found;
}

std::string XwaylandClient::Name(WindowId w) {
  return WindowProperty(display_, w, "_NET_WM_NAME");
}

std::vector<QRect> XwaylandClient::Rectangles(WindowId w, int kind) {
  int count = 0, ordering = 0;
  XRectangle* rects = XShapeGetRectangles(display_, w, kind, &count, &ordering);
  std::vector<QRect> shape;
  for (int i = 0; i < count; ++i)
    shape.emplace_back(rects[i].x, rects[i].y, rects[i].width, rects[i].height);
  if (rects) XFree(rects);
  return shape;
}
