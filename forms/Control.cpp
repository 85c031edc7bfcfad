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
  if (Shown()) return;
  SetShown(true);
  Owner().Redescribe();
}

void TControl::Hide() {
  if (!Shown()) return;
  SetShown(false);
  Owner().Redescribe();
}

bool TControl::Visible() const {
  return Shown();
}

bool TControl::Shown() const {
  return !widget_->isHidden();
}

void TControl::SetShown(bool shown) {
  widget_->setVisible(shown);
}

std::string TControl::AccessibleName() const {
  return widget_->accessibleName().toStdString();
}

void TControl::SetAccessibleName(const std::string& name) {
  const QString text = QString::fromStdString(name);
  // Qt announces every call, even one that changes nothing.
  if (text != widget_->accessibleName()) widget_->setAccessibleName(text);
}
