#include "bench/peers/ServerCopies.h"

ServerCopies::ServerCopies(xcb_connection_t* c, xcb_window_t window) : c_(c), window_(window) {
  const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c_)).data;
  const uint32_t noExposures[] = {0};
  xcb_create_gc(c_, gc_, window_, XCB_GC_GRAPHICS_EXPOSURES, noExposures);
  const uint32_t colours[] = {0x00008bu, 0x00ffffu};
  for (int i = 0; i < 2; ++i) {
    xcb_create_pixmap(c_, screen->root_depth, pictures_[i], window_, layout::kClientWidth,
                      layout::kClientHeight);
    xcb_change_gc(c_, gc_, XCB_GC_FOREGROUND, &colours[i]);
    const xcb_rectangle_t all{0, 0, layout::kClientWidth, layout::kClientHeight};
    xcb_poly_fill_rectangle(c_, pictures_[i], gc_, 1, &all);
  }
  xcb_flush(c_);
}

ServerCopies::~ServerCopies() {
  for (xcb_pixmap_t p : pictures_) xcb_free_pixmap(c_, p);
  xcb_free_gc(c_, gc_);
  xcb_flush(c_);
}

void ServerCopies::Change(const layout::Box& b, bool dark) {
  xcb_copy_area(c_, pictures_[dark ? 0 : 1], window_, gc_, b.left, b.top, b.left, b.top, b.width,
                b.height);
  xcb_flush(c_);
}
