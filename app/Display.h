#pragma once

#include <string>

// What the environment offers to show a window on.
struct DisplayEnvironment {
  std::string platform;  // QT_QPA_PLATFORM: the user's own choice of Qt platform
  std::string x11;       // DISPLAY
  std::string wayland;   // WAYLAND_DISPLAY
};

// The Qt platform to start (empty when there is none) and the display it is to reach, by the
// name a user would know it by.
struct DisplayChoice {
  std::string platform;
  std::string display;
};

// The user's platform as given; otherwise X11 wherever there is an X display, XWayland included,
// since only there can the window place itself and key its colour; otherwise Wayland itself.
DisplayChoice ChooseDisplay(const DisplayEnvironment& env);

// Picks the Qt platform before the application object exists. platform and display are Qt's
// -platform and -display options (empty when not given), which win over the environment. False,
// after one line on stderr, when there is no display to show a window on.
bool PrepareDisplay(const std::string& platform, const std::string& display);
