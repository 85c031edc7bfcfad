#include "forms/PaintedWidget.h"

#include <QPainter>

namespace forms::detail {

void PaintedWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  paint_(painter, rect());
}

}  // namespace forms::detail
