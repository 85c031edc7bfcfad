#include "tools/SceneParts.h"

namespace skin {
namespace {

const QRect kFlameClip(0, 2, 42, 127);  // x 0..41, y 2..128: clear of the first button

struct Layer {
  int count;
  double minW, maxW, minH, maxH;
  QColor base, middle, tip;
};

void Tongue(QPainter& p, Rng& rng, const Layer& l) {
  const double bx = rng.Uniform(-6, 40);
  // Tallest against the window edge, dying down towards the buttons.
  const double h = rng.Uniform(l.minH, l.maxH) * (1.0 - std::max(0.0, bx) / 70.0);
  const double w = rng.Uniform(l.minW, l.maxW);
  const double lean = rng.Uniform(-7, 7);
  const double by = 131;
  const QPointF tip(bx + lean, by - h);
  QPainterPath path;
  path.moveTo(bx - w / 2, by);
  path.cubicTo(bx - w * 0.7, by - h * 0.35, tip.x() - w * 0.1 - lean * 0.6, by - h * 0.75, tip.x(),
               tip.y());
  path.cubicTo(tip.x() + w * 0.3 - lean * 0.3, by - h * 0.7, bx + w * 0.7, by - h * 0.3, bx + w / 2,
               by);
  QLinearGradient g(QPointF(bx, by), tip);
  g.setColorAt(0, l.base);
  g.setColorAt(0.45, l.middle);
  g.setColorAt(1, l.tip);
  p.setBrush(g);
  p.drawPath(path);
}

}  // namespace

void PaintFlames(QPainter& out, bool wild) {
  // Tongues are painted on their own layer, and given a glow before they join the
  // scene, all inside the flames' strip.
  QImage layer(QSize(421, 129), QImage::Format_ARGB32_Premultiplied);
  layer.fill(Qt::transparent);
  QPainter p(&layer);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  Rng rng(wild ? 2024 : 77);
  const Layer back{10, 14, 22, 70, 128, {170, 34, 8, 230}, {120, 20, 8, 170}, {60, 8, 8, 0}};
  const Layer mid{13, 8, 14, 40, 100, {255, 130, 20, 220}, {210, 60, 10, 150}, {150, 20, 8, 0}};
  const Layer front{10, 5, 9, 18, 60, {255, 244, 170, 240}, {255, 170, 40, 170}, {255, 90, 10, 0}};
  const Layer hotBack{12, 12, 20, 90, 140, {220, 60, 10, 240}, {190, 40, 8, 190}, {90, 12, 8, 0}};
  const Layer hotMid{15, 7, 13, 60, 120, {255, 190, 40, 240}, {255, 110, 20, 180}, {200, 40, 8, 0}};
  const Layer hotFront{
      13, 5, 10, 30, 80, {255, 255, 220, 255}, {255, 220, 80, 200}, {255, 140, 20, 0}};

  const Layer* layers[3] = {&back, &mid, &front};
  const Layer* hot[3] = {&hotBack, &hotMid, &hotFront};
  for (int i = 0; i < 3; ++i) {
    const Layer& l = wild ? *hot[i] : *layers[i];
    p.setCompositionMode(i == 0 ? QPainter::CompositionMode_SourceOver
                                : QPainter::CompositionMode_Screen);
    for (int n = 0; n < l.count; ++n) Tongue(p, rng, l);
  }
  p.end();
  QImage glow = layer;
  Blur(glow, 4);

  out.save();
  out.setClipRect(kFlameClip);
  out.drawImage(0, 0, layer);
  out.setCompositionMode(QPainter::CompositionMode_Screen);
  out.setOpacity(0.6);
  out.drawImage(0, 0, glow);
  out.restore();
}

}  // namespace skin
