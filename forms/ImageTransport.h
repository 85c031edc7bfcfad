#pragma once

namespace forms::detail {

// Before Qt connects to the display: how the window's pixels are to reach the X server.
void PreferSocketImageTransport();

}  // namespace forms::detail
