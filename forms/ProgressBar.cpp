#include "forms/ProgressBar.h"

#include <QProgressBar>
#include <algorithm>
#include <memory>

namespace {

std::unique_ptr<QWidget> VerticalBar() {
  auto bar = std::make_unique<QProgressBar>();
  bar->setOrientation(Qt::Vertical);
  bar->setTextVisible(false);
  bar->setFocusPolicy(Qt::NoFocus);
  return bar;
}

}  // namespace

TProgressBar::TProgressBar(TForm& owner, TBounds box) : TControl(owner, box, true, VerticalBar()) {
  Sync();
}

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
  auto* bar = static_cast<QProgressBar*>(Widget());  // made by VerticalBar
  if (bar->maximum() != top) bar->setRange(0, top);
  bar->setValue(position_);
}
