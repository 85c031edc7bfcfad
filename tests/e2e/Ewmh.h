#pragma once

#include <X11/Xlib.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "tests/e2e/XServer.h"

// The desktop's side of a managed window, as task bars and pagers see it (EWMH).

// True once a window manager owns the screen and names its check window.
bool WindowManagerRunning(const XServer& x);
// The client window captioned title, once the window manager lists it as managed and has told
// it what it may do.
std::optional<Window> WaitForManagedWindow(XServer& x, const std::string& title,
                                           std::chrono::milliseconds timeout);
// The names of the atoms in an ATOM-list property of the window.
std::vector<std::string> AtomNames(const XServer& x, Window w, const char* property);
// A task bar's or pager's close request: the window manager then asks the client to close.
void RequestCloseThroughDesktop(const XServer& x, Window w);
