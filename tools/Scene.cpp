/*
 * Paints the scene from back to front on one canvas and keeps separate masks of the parts that can
 * be recoloured. SideBolt returns its halo layer and PaintSun its own layer, and AlphaOf turns
 * these into the masks stored beside the canvas.
 */
#include "tools/Scene.h"

#include "tools/SceneParts.h"

namespace skin {
namespace {

// The side bolts' glows must stay inside the boxes their recoloured pictures cover.
const QRect kLeftGlowBox(48, 0, 86, 104);    // x 48..133
const QRect kRightGlowBox(275, 0, 63, 104);  // x 275..337

QImage AlphaOf(const QImage& layer) {
  return layer.convertToFormat(QImage::Format_ARGB32);
}

// The fixed seed gives the same bolt in every variant of the scene. The returned layer holds the
// halo alone, without the core.
QImage SideBolt(QPainter& p, quint32 seed, QPointF from, QPointF to, QRect box) {
  Rng rng(seed);
  const Bolt bolt = MakeBolt(rng, from, to, 3, 0.22);
  const QImage glow = BoltGlow(bolt, QColor(255, 214, 60), 7.0, 7, box);
  p.save();
  p.setCompositionMode(QPainter::CompositionMode_Screen);
  p.drawImage(0, 0, glow);
  p.restore();
  p.save();
  p.setClipRect(box);
  DrawBoltCore(p, bolt, 2.2);
  p.restore();
  return glow;
}

}  // namespace

Scene PaintScene(const SceneVariant& variant) {
  Scene scene;
  scene.canvas = QImage(kShown, QImage::Format_RGB32);
  QPainter p(&scene.canvas);
  p.setRenderHint(QPainter::Antialiasing);

  PaintSky(p);
  scene.leftGlow = AlphaOf(SideBolt(p, 41, {96, -4}, {78, 88}, kLeftGlowBox));
  scene.rightGlow = AlphaOf(SideBolt(p, 97, {300, -4}, {314, 90}, kRightGlowBox));
  PaintFigure(p);
  if (variant.hornBolts) PaintHorns(p);
  if (variant.skull)
    PaintSkull(p);
  else
    PaintRightFace(p);
  const QImage sun = PaintSun();
  p.drawImage(0, 0, sun);
  scene.sun = AlphaOf(sun);
  PaintLabelBand(p);
  PaintFlames(p, variant.wildFlames);
  PaintButtons(p);
  // PaintEyes sets canvas pixels directly, so the painter has to finish first.
  p.end();
  PaintEyes(scene.canvas);
  return scene;
}

}  // namespace skin
