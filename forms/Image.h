#pragma once

#include <memory>
#include <string>

#include "forms/Object.h"

class QWidget;
class TForm;

namespace forms::detail {
class ImageWidget;
}

// A picture in a box: drawn at its own size from the box's top-left and cut to the box, or
// stretched to the box. Takes mouse events and does nothing with them.
class TImage : public TObject {
 public:
  TImage(TForm& owner, TBounds box, const std::string& pictureResource, bool stretch, bool visible);
  ~TImage() override;

  // Each redraws the box with what lies beneath and above; the state it has changes nothing.
  void Show();
  void Hide();
  bool Visible() const;

  QWidget* Widget() const;

 private:
  std::unique_ptr<forms::detail::ImageWidget> widget_;
};
