#pragma once

#include "forms/Control.h"

// A flat, transparent button without caption or glyph: a 1-pixel frame on hover and press, the
// click on release of the left button inside the box.
class TSpeedButton : public TControl {
 public:
  TSpeedButton(TForm& owner, TBounds box);

  TNotifyEvent OnClick;
  // A click as the mouse gives it, for commands that reach the button from elsewhere.
  void Click();
};
