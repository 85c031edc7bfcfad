#pragma once

#include <cstdint>

#include "forms/Control.h"

// The desktop's vertical, smooth progress bar. The range starts at 0; the position is held
// within the range.
class TProgressBar : public TControl {
 public:
  TProgressBar(TForm& owner, TBounds box);

  std::int32_t Max() const { return max_; }
  void SetMax(std::int32_t max);
  std::int32_t Position() const { return position_; }
  void SetPosition(std::int32_t position);

 private:
  void Sync();

  std::int32_t max_ = 100;
  std::int32_t position_ = 0;
};
