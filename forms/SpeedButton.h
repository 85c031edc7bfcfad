#pragma once

#include <memory>

#include "forms/Object.h"

class QWidget;
class TForm;

namespace forms::detail {
class SpeedButtonWidget;
}

// A flat, transparent button without caption or glyph: a 1-pixel frame on hover and press, the
// click on release of the left button inside the box.
class TSpeedButton : public TObject {
 public:
  TSpeedButton(TForm& owner, TBounds box);
  ~TSpeedButton() override;

  TNotifyEvent OnClick;

  QWidget* Widget() const;

 private:
  friend class forms::detail::SpeedButtonWidget;
  void Click();

  TForm& owner_;
  std::unique_ptr<forms::detail::SpeedButtonWidget> widget_;
};
