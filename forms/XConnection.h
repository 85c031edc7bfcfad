#pragma once

#include <xcb/xcb.h>

namespace forms::detail {

// Qt's own connection to the X server, or none off X11 (also on the offscreen platform, which
// answers as an X11 application with no connection).
xcb_connection_t* XConnection();

}  // namespace forms::detail
