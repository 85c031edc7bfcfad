#pragma once

#include <string>

#include "forms/Control.h"

// A picture in a box: drawn at its own size from the box's top-left and cut to the box, or
// stretched to the box. Takes mouse events and does nothing with them.
class TImage : public TControl {
 public:
  TImage(TForm& owner, TBounds box, const std::string& pictureResource, bool stretch, bool visible);
};
