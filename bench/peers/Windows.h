#pragma once

#include <X11/Xlib.h>
#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>

#include "tests/e2e/XServer.h"

using Deadline = std::chrono::steady_clock::time_point;

// A viewable top-level window of process pid at least 100×50 (leaders and selection owners are
// smaller), of WM_CLASS instance or class windowClass (any when empty), other than except.
std::optional<Window> WaitForWindowOf(XServer& x, pid_t pid, const std::string& windowClass,
                                      Deadline deadline, Window except = 0);

// Until the window shows a picture rather than one flat colour: a skin, a logo, text.
bool WaitPainted(XServer& x, Window w, Deadline deadline);

// Keystrokes through the server to whichever window has the input focus.
void TypeText(XServer& x, const std::string& ascii);
void PressKey(XServer& x, KeySym key);

// For the whole process: Xlib's default handler exits on the first error.
void IgnoreXErrors();
