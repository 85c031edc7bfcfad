#include "tools/SceneParts.h"

namespace skin {
namespace {

constexpr double kCx = 205.0;           // the head's middle: eyes span x 195..214
const QRect kEyes(195, 65, 20, 5);      // exactly where the eye pictures recolour
const QRect kHornBox(182, 18, 47, 35);  // x 182..228, y 18..52, inside the Roga box

QPainterPath Mirrored(const QPolygonF& leftHalf) {
  QPolygonF all = leftHalf;
  for (int i = int(leftHalf.size()) - 1; i >= 0; --i)
    all << QPointF(2 * kCx - leftHalf[i].x(), leftHalf[i].y());
  QPainterPath path;
  path.addPolygon(all);
  path.closeSubpath();
  return path;
}

void PaintCloak(QPainter& p) {
  QPainterPath cloak;
  cloak.moveTo(kCx, 80);
  cloak.cubicTo(188, 80, 170, 86, 158, 97);
  cloak.lineTo(144, 110);
  cloak.lineTo(266, 110);
  cloak.lineTo(252, 97);
  cloak.cubicTo(240, 86, 222, 80, kCx, 80);
  QLinearGradient g(0, 80, 0, 110);
  g.setColorAt(0, QColor(40, 32, 48));
  g.setColorAt(1, QColor(16, 11, 20));
  p.setPen(QPen(QColor(150, 96, 70, 120), 1));
  p.setBrush(g);
  p.drawPath(cloak);

  for (double side : {-1.0, 1.0}) {
    const QPointF at(kCx + side * 31, 92);
    QRadialGradient plate(at + QPointF(-side * 3, -4), 16);
    plate.setColorAt(0, QColor(96, 88, 108));
    plate.setColorAt(0.6, QColor(46, 40, 56));
    plate.setColorAt(1, QColor(20, 16, 26));
    p.setPen(QPen(QColor(12, 8, 14), 1));
    p.setBrush(plate);
    p.drawEllipse(at, 14, 8);
  }
}

void PaintHead(QPainter& p) {
  QPainterPath head;
  head.moveTo(kCx, 46);
  head.cubicTo(219, 46, 227, 55, 226, 64);
  head.cubicTo(226, 74, 220, 84, kCx, 90);
  head.cubicTo(190, 84, 184, 74, 184, 64);
  head.cubicTo(183, 55, 191, 46, kCx, 46);
  QRadialGradient skin(QPointF(199, 60), 30);
  skin.setColorAt(0, QColor(112, 102, 120));
  skin.setColorAt(0.5, QColor(62, 54, 72));
  skin.setColorAt(1, QColor(24, 20, 30));
  p.setPen(QPen(QColor(10, 6, 12), 1));
  p.setBrush(skin);
  p.drawPath(head);

  // Iron helmet over the skull, down to the brow.
  p.save();
  p.setClipRect(QRectF(170, 40, 70, 21.5));
  QLinearGradient iron(184, 46, 226, 60);
  iron.setColorAt(0, QColor(120, 112, 134));
  iron.setColorAt(0.5, QColor(70, 64, 84));
  iron.setColorAt(1, QColor(30, 26, 38));
  p.setBrush(iron);
  p.drawPath(head);
  p.restore();
  p.setPen(QPen(QColor(170, 150, 130), 1));
  p.drawLine(QPointF(186, 61), QPointF(224, 61));
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(190, 170, 140));
  for (double x : {190.0, 198.0, 212.0, 220.0}) p.drawEllipse(QPointF(x, 58.5), 0.9, 0.9);

  // Nose guard between the eyes.
  QLinearGradient guard(203, 0, 207, 0);
  guard.setColorAt(0, QColor(150, 140, 150));
  guard.setColorAt(1, QColor(40, 34, 48));
  p.setBrush(guard);
  p.drawRect(QRectF(203.5, 60, 3, 14));

  // Angry brows and deep sockets, the eyes themselves go in last, pixel by pixel.
  p.setBrush(QColor(8, 5, 10));
  p.drawPath(Mirrored({{190, 62}, {203, 64.5}, {203, 71}, {192, 71.5}}));

  // Beard falling onto the chest.
  QPolygonF beard;
  beard << QPointF(188, 74);
  for (int i = 0; i <= 8; ++i) {
    const double x = 190 + i * 30.0 / 8;
    beard << QPointF(x, (i % 2) ? 92 : 97 - std::abs(i - 4) * 1.5);
  }
  beard << QPointF(222, 74) << QPointF(214, 79) << QPointF(196, 79);
  QLinearGradient hair(0, 74, 0, 97);
  hair.setColorAt(0, QColor(58, 50, 62));
  hair.setColorAt(1, QColor(20, 15, 24));
  p.setPen(QPen(QColor(10, 6, 12), 1));
  p.setBrush(hair);
  p.drawPolygon(beard);
  p.setPen(QPen(QColor(96, 86, 100, 150), 0.8));
  for (int i = 0; i < 6; ++i) {
    const double x = 193 + i * 4.4;
    p.drawLine(QPointF(x, 80), QPointF(x + (x < kCx ? -0.8 : 0.8), 90));
  }
  p.setPen(QPen(QColor(6, 3, 8), 1.4));
  p.drawLine(QPointF(198, 82), QPointF(212, 82));

  // Shine on the iron, and the storm's light catching the head's edges: fire-warm on the left,
  // lightning-pale on the right.
  p.setPen(Qt::NoPen);
  QRadialGradient shine(QPointF(196, 51), 7);
  shine.setColorAt(0, QColor(255, 250, 240, 110));
  shine.setColorAt(1, QColor(255, 250, 240, 0));
  p.setBrush(shine);
  p.drawEllipse(QPointF(196, 51), 7, 3.5);
  p.setPen(QPen(QColor(150, 140, 160), 1));
  p.drawLine(QPointF(kCx, 47.5), QPointF(kCx, 57));
  p.setBrush(Qt::NoBrush);
  for (double side : {-1.0, 1.0}) {
    p.save();
    p.setClipRect(side < 0 ? QRectF(170, 50, kCx - 172, 40) : QRectF(kCx + 2, 50, 30, 40));
    p.setPen(QPen(side < 0 ? QColor(255, 150, 60, 170) : QColor(255, 230, 150, 120), 1.2));
    p.drawPath(head);
    p.restore();
  }
}

}  // namespace

void PaintFigure(QPainter& p) {
  p.save();
  PaintCloak(p);
  PaintHead(p);
  p.restore();
}

void PaintHorns(QPainter& p) {
  Rng rng(1234);
  Bolt horns;
  for (double side : {-1.0, 1.0}) {
    const Bolt one =
        MakeBolt(rng, QPointF(kCx + side * 11, 51), QPointF(kCx + side * 21, 20), 1, 0.16);
    horns.strokes.insert(horns.strokes.end(), one.strokes.begin(), one.strokes.end());
  }
  const QImage glow = BoltGlow(horns, QColor(255, 226, 120), 4.0, 3, kHornBox);
  p.save();
  p.setClipRect(kHornBox);
  p.setCompositionMode(QPainter::CompositionMode_Screen);
  p.drawImage(0, 0, glow);
  p.setCompositionMode(QPainter::CompositionMode_SourceOver);
  DrawBoltCore(p, horns, 1.8);
  p.restore();
}

void PaintEyes(QImage& canvas) {
  // Pale, narrowed eyes; the dark bridge between them lies in x 204..205.
  for (int y = kEyes.top(); y <= kEyes.bottom(); ++y)
    for (int x = kEyes.left(); x <= kEyes.right(); ++x) {
      const bool left = x <= 203;
      if (!left && x <= 205) {
        canvas.setPixel(x, y, qRgb(30, 26, 34));
        continue;
      }
      const int inner = left ? 203 - x : x - 206;  // 0 at the nose, 8 at the temple
      const int row = y - kEyes.top();             // 0 top .. 4 bottom
      // Brows press down towards the nose, lids lift at the temples: an angry slant.
      const bool lid = (row == 0 && inner < 4) || (row == 4 && inner > 4);
      const int centre = 2 - std::abs(row - 2);
      int v = 176 + centre * 22 - std::abs(inner - 4) * 4;
      if (lid) v -= 70;
      canvas.setPixel(x, y, qRgb(v, v - 4, v - 12));
    }
}

}  // namespace skin
