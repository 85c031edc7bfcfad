#include "forms/PaintedWidget.h"

#include <QPaintEvent>
#include <QPainter>

namespace forms::detail {

void PaintedWidget::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  paint_(painter, rect(), event->rect());
}

}  // namespace forms::detail
