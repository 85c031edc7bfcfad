#pragma once

#include <memory>
#include <string>

#include "forms/Control.h"

namespace forms::detail {
class CaptionLayouts;
}

struct TFontSpec {
  std::string Name;     // stands in for a heavy Cyrillic sans-serif where missing
  int PixelHeight = 0;  // character height
  TColor Color = clBlack;
};

// Transparent one-line text from the box's top-left, tabs expanded, "&" drawn as a mnemonic,
// cut at the box.
class TLabel : public TControl {
 public:
  TLabel(TForm& owner, TBounds box, const TFontSpec& font);
  ~TLabel() override;

  const std::string& Caption() const { return caption_; }
  // UTF-8. The text it already shows changes nothing and redraws nothing; another redraws the
  // columns either text puts ink in.
  void SetCaption(const std::string& text);

  TColor FontColor() const { return color_; }
  void SetFontColor(TColor color);

 private:
  std::string caption_;
  TColor color_;
  std::unique_ptr<forms::detail::CaptionLayouts> layouts_;
};
