#pragma once

#include <xcb/xcb.h>

#include "ui/Layout.h"

// Two pictures of the window's size, one per colour, drawn once on the X server; a change is a
// copy of a box of one of them onto the window, so no pixel crosses the socket on a tick.
class ServerCopies {
 public:
  ServerCopies(xcb_connection_t* c, xcb_window_t window);
  ~ServerCopies();
  ServerCopies(const ServerCopies&) = delete;
  ServerCopies& operator=(const ServerCopies&) = delete;

  // One CopyArea request, flushed.
  void Change(const layout::Box& b, bool dark);

 private:
  xcb_connection_t* c_;
  xcb_window_t window_;
  xcb_gcontext_t gc_ = xcb_generate_id(c_);
  xcb_pixmap_t pictures_[2] = {xcb_generate_id(c_), xcb_generate_id(c_)};
};
