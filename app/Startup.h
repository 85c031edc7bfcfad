#pragma once

#include <functional>

class TApplication;

inline constexpr const char* kApplicationTitle = "ТВЛ";
// The installed desktop entry's name without ".desktop", and the AppStream id: a Wayland shell
// finds the entry, and with it the name and the icon, by this.
inline constexpr const char* kDesktopEntryId = "org.example.torvel";

// Start-up, event loop and shutdown around the forms that createForms makes. A failure during
// start-up is shown in the error box and ends the program without showing the window. Always 0.
int RunApplication(TApplication& application,
                   const std::function<void(TApplication&)>& createForms);
