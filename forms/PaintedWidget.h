#pragma once

#include <QAccessible>
#include <QWidget>
#include <functional>
#include <utility>

#include "forms/AccessibleFaces.h"

class QPainter;

namespace forms::detail {

// A widget drawn by a callback bound when it is made, for a control that only draws. It keeps the
// mouse from the controls beneath its box and does nothing with it. Screen readers see it in the
// role it is made with, named by its accessible name.
class PaintedWidget : public QWidget, public AccessibleSource {
 public:
  // box is the whole widget, exposed the part of it to draw now.
  using Paint = std::function<void(QPainter& painter, const QRect& box, const QRect& exposed)>;
  // covers: drawn, it sets every pixel of its box, so nothing beneath it need be drawn first.
  explicit PaintedWidget(Paint paint, QAccessible::Role role = QAccessible::Graphic,
                         bool covers = false)
      : paint_(std::move(paint)), role_(role), covers_(covers) {
    setAttribute(Qt::WA_OpaquePaintEvent, covers_);
  }

  QAccessibleInterface* MakeAccessible() override {
    return DisplayFace(this, role_, [this] { return blank_; });
  }

  // Blank, the widget stays shown to Qt but draws nothing, lets the mouse through to what lies
  // beneath and tells screen readers it is not shown: hidden without Qt's show and hide.
  void SetBlank(bool blank);
  bool Blank() const { return blank_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  Paint paint_;
  QAccessible::Role role_;
  bool covers_;
  bool blank_ = false;
};

}  // namespace forms::detail
