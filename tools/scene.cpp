#include "tools/scene.h"

#include "tools/scene_parts.h"

namespace skin {
namespace {

// The side bolts' glows must stay inside the boxes their recoloured pictures cover.
const QRect kLeftGlowBox(48, 0, 86, 104);    // x 48..133
const QRect kRightGlowBox(275, 0, 63, 104);  // x 275..337

QImage alphaOf(const QImage& layer) {
  return layer.convertToFormat(QImage::Format_ARGB32);
}

QImage sideBolt(QPainter& p, quint32 seed, QPointF from, QPointF to, QRect box) {
  Rng rng(seed);
  const Bolt bolt = makeBolt(rng, from, to, 3, 0.22);
  const QImage glow = boltGlow(bolt, QColor(255, 214, 60), 7.0, 7, box);
  p.save();
  p.setCompositionMode(QPainter::CompositionMode_Screen);
  p.drawImage(0, 0, glow);
  p.restore();
  p.save();
  p.setClipRect(box);
  drawBoltCore(p, bolt, 2.2);
  p.restore();
  return glow;
}

}  // namespace

Scene paintScene(const SceneVariant& variant) {
  Scene scene;
  scene.canvas = QImage(kShown, QImage::Format_RGB32);
  QPainter p(&scene.canvas);
  p.setRenderHint(QPainter::Antialiasing);

  paintSky(p);
  scene.leftGlow = alphaOf(sideBolt(p, 41, {96, -4}, {78, 88}, kLeftGlowBox));
  scene.rightGlow = alphaOf(sideBolt(p, 97, {300, -4}, {314, 90}, kRightGlowBox));
  paintFigure(p);
  if (variant.hornBolts) paintHorns(p);
  if (variant.skull)
    paintSkull(p);
  else
    paintRightFace(p);
  const QImage sun = paintSun();
  p.drawImage(0, 0, sun);
  scene.sun = alphaOf(sun);
  paintLabelBand(p);
  paintFlames(p, variant.wildFlames);
  paintButtons(p);
  p.end();
  paintEyes(scene.canvas);
  return scene;
}

}  // namespace skin
