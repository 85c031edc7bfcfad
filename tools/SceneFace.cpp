#include <QTransform>
#include <QtMath>

#include "tools/SceneParts.h"

namespace skin {
namespace {

// Everything of the right face stays inside the skull picture's box, x 354..418, y 46..112.
const QRect kFaceClip(355, 47, 63, 65);
constexpr double kCx = 387.0;  // the face's middle in its own frame, see FaceFrame()

// The face and the skull are drawn in a common frame, then set right of the sun's box
// (x 356..377, y 51..77), so that box holds only the hood and the sun in both versions and the
// blue sun shows no trace of the other one.
QTransform FaceFrame() {
  return QTransform::fromTranslate(380, 59).scale(35.0 / 46, 51.0 / 59).translate(-364, -51);
}

void PaintHood(QPainter& p) {
  // Peaked over the face, with a broad left fold to carry the sun.
  QPainterPath hood;
  hood.moveTo(398, 47);
  hood.cubicTo(411, 47, 419, 60, 418, 80);
  hood.lineTo(418, 112);
  hood.lineTo(356, 112);
  hood.lineTo(356, 80);
  hood.cubicTo(355, 58, 372, 47, 398, 47);
  QLinearGradient g(356, 0, 418, 0);
  g.setColorAt(0, QColor(60, 34, 46));
  g.setColorAt(0.35, QColor(44, 26, 38));
  g.setColorAt(0.68, QColor(22, 13, 22));
  g.setColorAt(1, QColor(40, 24, 50));
  p.setPen(Qt::NoPen);
  p.setBrush(g);
  p.drawPath(hood);

  // A crease down the fold, below the sun.
  QPainterPath crease;
  crease.moveTo(371, 79);
  crease.cubicTo(367, 90, 366, 100, 368, 112);
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(QColor(18, 10, 18, 170), 1.6, Qt::SolidLine, Qt::RoundCap));
  p.drawPath(crease);
  p.setPen(QPen(QColor(96, 60, 76, 110), 1));
  p.drawPath(crease.translated(-1.6, 0));
  p.setPen(Qt::NoPen);

  // The shadowed opening the face looks out of.
  QRadialGradient inside(QPointF(398, 86), 26);
  inside.setColorAt(0, QColor(6, 3, 8));
  inside.setColorAt(0.75, QColor(10, 5, 12));
  inside.setColorAt(1, QColor(22, 13, 22, 0));
  p.setBrush(inside);
  p.drawEllipse(QPointF(398, 86), 22, 30);
}

}  // namespace

void PaintRightFace(QPainter& p) {
  p.save();
  p.setClipRect(kFaceClip);
  PaintHood(p);
  p.setTransform(FaceFrame(), true);

  QPainterPath face;
  face.moveTo(kCx, 51);
  face.cubicTo(402, 51, 411, 63, 410, 78);
  face.cubicTo(409, 95, 399, 109, kCx, 110);
  face.cubicTo(375, 109, 365, 95, 364, 78);
  face.cubicTo(363, 63, 372, 51, kCx, 51);
  QRadialGradient stone(QPointF(380, 72), 40);
  stone.setColorAt(0, QColor(182, 168, 170));
  stone.setColorAt(0.5, QColor(118, 102, 112));
  stone.setColorAt(1, QColor(44, 34, 48));
  p.setPen(QPen(QColor(16, 10, 16), 1));
  p.setBrush(stone);
  p.drawPath(face);

  // Closed, calm eyes under heavy brows.
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(QColor(44, 30, 40), 2, Qt::SolidLine, Qt::RoundCap));
  p.drawArc(QRectF(369, 69, 14, 6), 30 * 16, 120 * 16);
  p.drawArc(QRectF(391, 69, 14, 6), 30 * 16, 120 * 16);
  p.setPen(QPen(QColor(30, 20, 28), 1.4, Qt::SolidLine, Qt::RoundCap));
  p.drawArc(QRectF(371, 74, 11, 5), 200 * 16, 140 * 16);
  p.drawArc(QRectF(392, 74, 11, 5), 200 * 16, 140 * 16);

  // Nose shadow and nostrils.
  QPainterPath nose;
  nose.moveTo(388, 76);
  nose.cubicTo(392, 83, 393, 88, 392, 92);
  nose.lineTo(384, 93);
  p.setPen(QPen(QColor(70, 54, 64), 1.4, Qt::SolidLine, Qt::RoundCap));
  p.drawPath(nose);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(40, 28, 36));
  p.drawEllipse(QPointF(384, 93), 1.6, 1);
  p.drawEllipse(QPointF(391, 93), 1.6, 1);

  // Lips.
  QPainterPath lips;
  lips.moveTo(379, 100);
  lips.cubicTo(384, 98, 390, 98, 396, 100);
  lips.cubicTo(391, 103, 384, 103, 379, 100);
  p.setBrush(QColor(120, 44, 56));
  p.drawPath(lips);
  p.setPen(QPen(QColor(50, 20, 28), 1));
  p.drawLine(QPointF(380, 100), QPointF(395, 100));

  // Shadow on the side turned from the light.
  QLinearGradient side(396, 0, 411, 0);
  side.setColorAt(0, QColor(20, 10, 30, 0));
  side.setColorAt(1, QColor(20, 10, 30, 140));
  p.setPen(Qt::NoPen);
  p.setBrush(side);
  p.drawPath(face);
  p.restore();
}

void PaintSkull(QPainter& p) {
  p.save();
  p.setClipRect(kFaceClip);
  PaintHood(p);
  p.setTransform(FaceFrame(), true);

  QPainterPath skull;
  skull.moveTo(kCx, 52);
  skull.cubicTo(403, 52, 412, 64, 411, 79);
  skull.cubicTo(410, 89, 405, 94, 401, 97);
  skull.lineTo(400, 105);
  skull.lineTo(396, 110);
  skull.lineTo(378, 110);
  skull.lineTo(374, 105);
  skull.lineTo(373, 97);
  skull.cubicTo(369, 94, 364, 89, 363, 79);
  skull.cubicTo(362, 64, 371, 52, kCx, 52);
  QRadialGradient bone(QPointF(380, 68), 42);
  bone.setColorAt(0, QColor(240, 230, 204));
  bone.setColorAt(0.55, QColor(182, 166, 136));
  bone.setColorAt(1, QColor(80, 66, 54));
  p.setPen(QPen(QColor(24, 16, 14), 1));
  p.setBrush(bone);
  p.drawPath(skull);

  // Sockets, with a last ember deep inside each.
  for (double x : {376.0, 398.0}) {
    QRadialGradient socket(QPointF(x, 81), 7);
    socket.setColorAt(0, QColor(150, 30, 10));
    socket.setColorAt(0.25, QColor(40, 8, 6));
    socket.setColorAt(1, QColor(10, 5, 6));
    p.setPen(QPen(QColor(90, 74, 60), 1));
    p.setBrush(socket);
    p.drawEllipse(QPointF(x, 80.5), 7, 6.5);
  }

  QPolygonF nasal;
  nasal << QPointF(kCx, 88) << QPointF(383, 96) << QPointF(391, 96);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(16, 8, 8));
  p.drawPolygon(nasal);

  // Teeth in two rows.
  p.setBrush(QColor(226, 214, 184));
  p.drawRect(QRectF(376, 99, 22, 9));
  p.setPen(QPen(QColor(60, 46, 36), 1));
  p.drawLine(QPointF(376, 103.5), QPointF(398, 103.5));
  for (double x = 379.5; x < 397; x += 3) p.drawLine(QPointF(x, 99), QPointF(x, 108));

  // A crack over the brow.
  p.setPen(QPen(QColor(50, 36, 28), 1));
  p.drawPolyline(QPolygonF{{393, 54}, {395, 59}, {392, 63}, {396, 69}});

  QLinearGradient side(397, 0, 412, 0);
  side.setColorAt(0, QColor(20, 10, 30, 0));
  side.setColorAt(1, QColor(20, 10, 30, 130));
  p.setPen(Qt::NoPen);
  p.setBrush(side);
  p.drawPath(skull);
  p.restore();
}

QImage PaintSun() {
  QImage layer(QSize(421, 129), QImage::Format_ARGB32_Premultiplied);
  layer.fill(Qt::transparent);
  QPainter p(&layer);
  p.setRenderHint(QPainter::Antialiasing);
  p.setClipRect(QRect(357, 52, 20, 25));  // well inside its picture's box, x 356..377, y 51..77
  const QPointF c(367, 64.5);
  const QColor white(250, 250, 246);
  p.setPen(Qt::NoPen);
  p.setBrush(white);
  p.drawEllipse(c, 4.2, 4.2);
  for (int i = 0; i < 8; ++i) {
    const double a = i * M_PI / 4;
    const double len = (i % 2) ? 8.0 : 9.6;
    const QPointF dir(std::cos(a), std::sin(a));
    const QPointF across(-dir.y(), dir.x());
    QPolygonF ray;
    ray << c + dir * 5.4 + across * 1.3 << c + dir * len << c + dir * 5.4 - across * 1.3;
    p.drawPolygon(ray);
  }
  return layer;
}

}  // namespace skin
