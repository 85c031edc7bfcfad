#pragma once

// The names the desktop knows the program by; the window's own caption is in its description.
inline constexpr const char* kApplicationTitle = "ТВЛ";
// The installed desktop entry's name without ".desktop", and the AppStream id: a Wayland shell
// finds the entry, and with it the name and the icon, by this.
inline constexpr const char* kDesktopEntryId = "org.example.torvel";
// The installed icon's name, as the desktop entry gives it.
inline constexpr const char* kIconName = "torvel";
