#pragma once

#include <QWidget>
#include <functional>
#include <utility>

class QPainter;

namespace forms::detail {

// A widget drawn by a callback bound when it is made, for a control that only draws. It keeps the
// mouse from the controls beneath its box and does nothing with it.
class PaintedWidget : public QWidget {
 public:
  // box is the whole widget, exposed the part of it to draw now.
  using Paint = std::function<void(QPainter& painter, const QRect& box, const QRect& exposed)>;
  explicit PaintedWidget(Paint paint) : paint_(std::move(paint)) {}

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  Paint paint_;
};

}  // namespace forms::detail
