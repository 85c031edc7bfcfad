#pragma once

namespace forms::detail {

// Before Qt connects to the display: how the window's pixels are to reach the X server.
void PreferSocketImageTransport();

// Once Qt has connected: room on the display's socket for the pixels of a whole tick.
void WidenImageSocket();

}  // namespace forms::detail
