#pragma once

// The keyed test window's layout, shared by the program and the tests that look at it.
inline constexpr const char* kKeyedCaption = "keyed";
inline constexpr int kKeyedLeft = 120;
inline constexpr int kKeyedTop = 90;
inline constexpr int kKeyedWidth = 120;
inline constexpr int kKeyedHeight = 60;
inline constexpr int kPictureWidth = 80;  // the strip right of it shows the key colour
inline constexpr unsigned char kPictureRgb[3] = {200, 30, 90};
