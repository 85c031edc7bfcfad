#pragma once

#include <QImage>
#include <QRect>
#include <QSize>

#include "ui/Layout.h"

namespace skin {

// The client area the skin is shown in; the scene is painted in these coordinates.
constexpr QSize kShown{layout::kClientWidth, layout::kClientHeight};
constexpr QSize kStored{420, 130};

constexpr QRect RectOf(layout::Box b) {
  return QRect(b.left, b.top, b.width, b.height);
}

// The scene and the versions of it the overlays are cut from.
struct SceneVariant {
  bool hornBolts = true;  // lightning rising from the middle figure's head
  bool skull = false;     // the face on the right as a skull
  bool wildFlames = false;
};

struct Scene {
  QImage canvas;  // kShown, RGB32
  // Where the recolourable parts lie: alpha 0..255 per pixel, kShown, ARGB32.
  QImage leftGlow;
  QImage rightGlow;
  QImage sun;
};

Scene PaintScene(const SceneVariant& variant);

}  // namespace skin
