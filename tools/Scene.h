#pragma once

#include <QImage>
#include <QSize>

namespace skin {

// The client area the skin is shown in; the scene is painted in these coordinates.
constexpr QSize kShown{421, 129};
constexpr QSize kStored{420, 130};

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
