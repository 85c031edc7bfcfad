#pragma once

#include <cstdint>
#include <memory>

#include "forms/Object.h"

class QProgressBar;
class QWidget;
class TForm;

// The desktop's vertical, smooth progress bar. The range starts at 0; the position is held
// within the range.
class TProgressBar : public TObject {
 public:
  TProgressBar(TForm& owner, TBounds box);
  ~TProgressBar() override;

  std::int32_t Max() const { return max_; }
  void SetMax(std::int32_t max);
  std::int32_t Position() const { return position_; }
  void SetPosition(std::int32_t position);

  QWidget* Widget() const;

 private:
  void Sync();

  std::int32_t max_ = 100;
  std::int32_t position_ = 0;
  std::unique_ptr<QProgressBar> bar_;
};
