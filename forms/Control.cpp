#include "forms/Control.h"

#include <QWidget>
#include <utility>

TControl::TControl(TForm& owner, TBounds box, bool visible, std::unique_ptr<QWidget> widget)
    : TComponent(owner), widget_(std::move(widget)) {
  // A new child goes last among its siblings, and Qt draws and hits them in that order: the
  // creation order is the drawing order.
  widget_->setParent(owner.Client());
  widget_->setGeometry(box.Left, box.Top, box.Width, box.Height);
  widget_->setVisible(visible);
}

TControl::~TControl() = default;

void TControl::Show() {
  if (widget_->isHidden()) widget_->show();
}

void TControl::Hide() {
  if (!widget_->isHidden()) widget_->hide();
}

bool TControl::Visible() const {
  return !widget_->isHidden();
}
