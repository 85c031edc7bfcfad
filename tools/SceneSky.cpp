#include <algorithm>

#include "tools/SceneParts.h"

namespace skin {

void PaintSky(QPainter& p) {
  QLinearGradient sky(0, 0, 0, 129);
  sky.setColorAt(0.0, QColor(10, 7, 22));
  sky.setColorAt(0.45, QColor(32, 17, 44));
  sky.setColorAt(0.8, QColor(56, 20, 32));
  sky.setColorAt(1.0, QColor(44, 12, 14));
  p.fillRect(QRect(0, 0, 421, 129), sky);

  // Storm clouds: soft flattened puffs, dark ones over lit ones so the sky has depth.
  Rng rng(7);
  p.setPen(Qt::NoPen);
  for (int i = 0; i < 110; ++i) {
    const QPointF at(rng.Uniform(-20, 441), rng.Uniform(-12, 78));
    const double r = rng.Uniform(10, 34);
    const bool lit = rng.Uniform(0, 1) > 0.62;
    QColor c = lit ? QColor(96, 78, 116, 64) : QColor(14, 9, 24, 96);
    QRadialGradient puff(QPointF(0, 0), r);
    puff.setColorAt(0, c);
    c.setAlpha(0);
    puff.setColorAt(1, c);
    p.save();
    p.translate(at);
    p.scale(1.0, 0.5);
    p.setBrush(puff);
    p.drawEllipse(QPointF(0, 0), r, r);
    p.restore();
  }

  // A burning horizon behind far hills.
  QLinearGradient ember(0, 80, 0, 109);
  ember.setColorAt(0, QColor(150, 40, 12, 0));
  ember.setColorAt(0.7, QColor(150, 40, 12, 110));
  ember.setColorAt(1, QColor(90, 20, 8, 160));
  p.fillRect(QRect(0, 80, 421, 49), ember);
  QPainterPath hills;
  hills.moveTo(0, 129);
  double y = 100;
  for (int x = 0; x <= 424; x += 6) {
    y = std::clamp(y + rng.Uniform(-3, 3), 94.0, 106.0);
    hills.lineTo(x, y);
  }
  hills.lineTo(424, 129);
  hills.closeSubpath();
  p.setBrush(QColor(18, 9, 14));
  p.drawPath(hills);

  // The fire on the left edge warms what stands next to it.
  QRadialGradient warmth(QPointF(0, 129), 90);
  warmth.setColorAt(0, QColor(170, 50, 10, 110));
  warmth.setColorAt(1, QColor(170, 50, 10, 0));
  p.fillRect(QRect(0, 0, 100, 129), warmth);
}

void PaintLabelBand(QPainter& p) {
  // Scrolling text runs over x 72..328, y 85..109: a calm dark shade keeps it readable.
  QImage shade(QSize(421, 129), QImage::Format_ARGB32_Premultiplied);
  shade.fill(Qt::transparent);
  {
    QPainter s(&shade);
    s.fillRect(QRect(78, 89, 245, 24), QColor(12, 8, 18, 140));
  }
  Blur(shade, 4);
  p.drawImage(0, 0, shade);
}

}  // namespace skin
