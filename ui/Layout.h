#pragma once

// Where the window's pieces lie in its client area, in pixels. The window places its components
// by these boxes and the skin painter draws the skin under them, so a box moves here alone. Plain
// data, so that the painter needs neither the forms nor the window.
namespace layout {

struct Box {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;

  constexpr int Right() const { return left + width - 1; }  // the last column inside
  constexpr int Bottom() const { return top + height - 1; }
};

constexpr int kClientWidth = 421;
constexpr int kClientHeight = 129;

// The skin and the pictures shown over it, named as the window's components.
constexpr Box kBez{0, 0, kClientWidth, kClientHeight};
constexpr Box kIns{177, 50, 53, 44};    // the eyes of a loaded medium
constexpr Box kPlay1 = kIns;            // ... of one playing
constexpr Box kPlay2 = kIns;            // ... of one paused
constexpr Box kPlay0{177, 50, 61, 52};  // ... with nothing open
constexpr Box kLWav{47, 0, 89, 105};
constexpr Box kRWav{274, 0, 65, 105};
constexpr Box kCher{354, 46, 65, 67};
constexpr Box kRepl{356, 51, 22, 27};
constexpr Box kRoga{181, 17, 49, 41};
constexpr Box kFire{0, 2, 43, 129};

constexpr Box kLabel1{72, 85, 257, 25};
constexpr Box kProgressBar1{0, 0, 7, 129};

// The flat buttons along the bottom edge, each over the plate painted for it.
constexpr Box ButtonAt(int left, int width = 32) {
  return {left, 109, width, 20};
}
constexpr Box kColourButton = ButtonAt(42, 23);  // SpeedButton10
constexpr Box kOpenButton = ButtonAt(63);        // SpeedButton1
constexpr Box kCloseButton = ButtonAt(94);       // SpeedButton2
constexpr Box kPlayButton = ButtonAt(125);       // SpeedButton3
constexpr Box kBackButton = ButtonAt(156);       // SpeedButton4
constexpr Box kForwardButton = ButtonAt(187);    // SpeedButton5
constexpr Box kPauseButton = ButtonAt(218);      // SpeedButton6
constexpr Box kStopButton = ButtonAt(248);       // SpeedButton7
constexpr Box kExitButton = ButtonAt(280);       // SpeedButton8
constexpr Box kRepeatButton = ButtonAt(310);     // SpeedButton9

}  // namespace layout
