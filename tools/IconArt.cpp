/*
 * The icon is painted from vector shapes at the size asked for, back to front: badge, crown, head,
 * eyes. Later shapes cover earlier ones, so the head hides the crown's lower tip.
 */
#include "tools/IconArt.h"

#include <QPainter>
#include <QPainterPath>

namespace skin {

QImage PaintIcon(int size) {
  QImage img(size, size, QImage::Format_ARGB32_Premultiplied);
  // A new QImage holds undefined pixels, and those outside the badge are never painted.
  img.fill(Qt::transparent);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  p.scale(size / 48.0, size / 48.0);  // drawn on a 48-unit grid
  const bool tiny = size < 24;

  QRadialGradient badge(QPointF(24, 20), 26);
  badge.setColorAt(0, QColor(70, 34, 70));
  badge.setColorAt(0.7, QColor(30, 14, 36));
  badge.setColorAt(1, QColor(12, 6, 16));
  // Widths are in grid units: at 16 pixels a pen of 3 comes out 1 pixel wide. Half of it added to
  // the radius of 22.5 gives 24, just reaching the edge.
  p.setPen(QPen(QColor(230, 150, 40), tiny ? 3 : 2));
  p.setBrush(badge);
  p.drawEllipse(QPointF(24, 24), 22.5, 22.5);

  // Lightning crown.
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 214, 60));
  p.drawPolygon(QPolygonF{{27, 2}, {17, 17}, {23, 17}, {19, 28}, {32, 12}, {25, 12}, {30, 2}});

  // The face: a dark helmeted head.
  QPainterPath head;
  head.moveTo(24, 17);
  head.cubicTo(33, 17, 37, 23, 36, 29);
  head.cubicTo(35, 37, 30, 42, 24, 44);
  head.cubicTo(18, 42, 13, 37, 12, 29);
  head.cubicTo(11, 23, 15, 17, 24, 17);
  QLinearGradient metal(12, 17, 36, 44);
  metal.setColorAt(0, QColor(150, 140, 160));
  metal.setColorAt(1, QColor(40, 34, 50));
  p.setPen(QPen(QColor(8, 4, 10), tiny ? 2 : 1));
  p.setBrush(metal);
  p.drawPath(head);

  // Red eyes, slanted in anger, large enough to survive 16 pixels.
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 40, 30));
  const double h = tiny ? 5 : 4;
  p.drawPolygon(QPolygonF{{14, 27}, {23, 30}, {23, 30 + h}, {15, 30 + h - 1}});
  p.drawPolygon(QPolygonF{{34, 27}, {25, 30}, {25, 30 + h}, {33, 30 + h - 1}});
  // At 16 pixels these glints would be less than a pixel across.
  if (!tiny) {
    p.setBrush(QColor(255, 200, 160));
    p.drawEllipse(QPointF(19.5, 31.2), 1.4, 1);
    p.drawEllipse(QPointF(28.5, 31.2), 1.4, 1);
  }
  return img;
}

}  // namespace skin
