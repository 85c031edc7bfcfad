#pragma once

#include <string>

#include "forms/Control.h"

namespace forms::detail {
class PaintedWidget;
}

// A picture in a box: drawn at its own size from the box's top-left and cut to the box, or
// stretched to the box. Shown, it takes mouse events and does nothing with them; hidden, it lets
// them through to what lies beneath.
class TImage : public TControl {
 public:
  TImage(TForm& owner, TBounds box, const std::string& pictureResource, bool stretch, bool visible);

 protected:
  bool Shown() const override;
  void SetShown(bool shown) override;

 private:
  forms::detail::PaintedWidget& Painted() const;
};
