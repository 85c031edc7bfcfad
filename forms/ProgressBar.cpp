#include "forms/ProgressBar.h"

#include <QProgressBar>
#include <algorithm>

#include "forms/Form.h"

TProgressBar::TProgressBar(TForm& owner, TBounds box)
    : bar_(std::make_unique<QProgressBar>(owner.Client())) {
  bar_->setOrientation(Qt::Vertical);
  bar_->setTextVisible(false);
  bar_->setFocusPolicy(Qt::NoFocus);
  bar_->setGeometry(box.Left, box.Top, box.Width, box.Height);
  Sync();
  bar_->show();
}

TProgressBar::~TProgressBar() = default;

void TProgressBar::SetMax(std::int32_t max) {
  max_ = std::max<std::int32_t>(max, 0);
  position_ = std::min(position_, max_);
  Sync();
}

void TProgressBar::SetPosition(std::int32_t position) {
  position_ = std::clamp<std::int32_t>(position, 0, max_);
  Sync();
}

void TProgressBar::Sync() {
  // Qt animates a bar whose range is empty as "busy"; an empty range is shown as an empty bar.
  const int top = max_ > 0 ? max_ : 1;
  if (bar_->maximum() != top) bar_->setRange(0, top);
  bar_->setValue(position_);
}

QWidget* TProgressBar::Widget() const {
  return bar_.get();
}
