/*
 * Base types the controls share: a polymorphic root that event handlers receive as their sender, a
 * pixel rectangle, and a colour packed into one integer.
 */
#pragma once

#include <cstdint>
#include <functional>

class TObject {
 public:
  // Virtual, so that deleting through a TObject pointer destroys the whole object and a handler
  // can dynamic_cast its Sender.
  virtual ~TObject() = default;
};

using TNotifyEvent = std::function<void(TObject* Sender)>;

// A control's rectangle in its form's client area, in pixels.
struct TBounds {
  int Left = 0;
  int Top = 0;
  int Width = 0;
  int Height = 0;
};

// 0x00BBGGRR, red in the low byte.
using TColor = std::uint32_t;

inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clMaroon = 0x000080;
inline constexpr TColor clGreen = 0x008000;
inline constexpr TColor clOlive = 0x008080;
inline constexpr TColor clNavy = 0x800000;
inline constexpr TColor clPurple = 0x800080;
inline constexpr TColor clTeal = 0x808000;
inline constexpr TColor clRed = 0x0000FF;
inline constexpr TColor clLime = 0x00FF00;
inline constexpr TColor clYellow = 0x00FFFF;
inline constexpr TColor clBlue = 0xFF0000;
inline constexpr TColor clFuchsia = 0xFF00FF;
inline constexpr TColor clWhite = 0xFFFFFF;
// Blue 0xF0, green 0xCA, red 0xA6.
inline constexpr TColor clSkyBlue = 0xF0CAA6;
