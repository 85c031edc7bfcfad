/*
 * Passes paint events to the callback unless the widget is blank.
 */
#include "forms/PaintedWidget.h"

#include <QPaintEvent>
#include <QPainter>

namespace forms::detail {

void PaintedWidget::SetBlank(bool blank) {
  blank_ = blank;
  setAttribute(Qt::WA_TransparentForMouseEvents, blank);
  // A blank widget sets no pixels, so Qt must draw what lies beneath even if it normally covers
  // its box.
  setAttribute(Qt::WA_OpaquePaintEvent, covers_ && !blank);
}

void PaintedWidget::paintEvent(QPaintEvent* event) {
  if (blank_) return;
  QPainter painter(this);
  paint_(painter, rect(), event->rect());
}

}  // namespace forms::detail
