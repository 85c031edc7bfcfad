#pragma once

#include <string>

struct _XDisplay;

// Requests any X client of the tests makes of another client's window. Xlib stays out of this
// header: its macros break Qt's, which some of those clients include.

// The window's property as text (a name, a class); empty when it has none.
std::string WindowProperty(_XDisplay* display, unsigned long window, const char* name);
// What the desktop sends when the user closes a window from its frame or task bar.
void SendDeleteWindow(_XDisplay* display, unsigned long window);
