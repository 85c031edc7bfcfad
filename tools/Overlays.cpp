#include "tools/Overlays.h"

#include <stdexcept>

#include "tools/RasterTools.h"
#include "tools/SkinStretch.h"

namespace skin {
namespace {

// Hues of the recolourings, in degrees.
constexpr int kRed = 0;
constexpr int kOrange = 26;
constexpr int kYellow = 54;
constexpr int kGreen = 120;
constexpr int kBlue = 218;
constexpr int kMagenta = 305;

const QRect kEyeStrip(18, 15, 20, 5);  // inside the eye pictures

class Displayer {
 public:
  Displayer() : map_(kStored, kShown) {}

  QImage StoredSkin(const QImage& canvas) const {
    QImage stored = map_.Store(canvas);
    AvoidKeyColour(stored);
    return stored;
  }
  // What the window shows for a canvas: stored, then stretched by Qt itself.
  QImage Shown(const QImage& canvas) const { return DrawStretched(StoredSkin(canvas), kShown); }
  QImage ShownMask(const QImage& mask) const { return map_.Display(map_.Store(mask)); }

 private:
  StretchMap map_;
};

QImage Cut(const QImage& shown, QPoint at, QSize stored) {
  return CutExtended(shown, QRect(at, stored));
}

}  // namespace

std::vector<Picture> PaintPictures() {
  const Displayer displayer;
  const Scene base = PaintScene({});
  const QImage bez = displayer.StoredSkin(base.canvas);
  const QImage shown = DrawStretched(bez, kShown);
  // The eyes must land exactly in their strip once stretched: every shown pixel in and around
  // it comes from a canvas pixel of its row, at most one column away, inside the strip exactly
  // when the shown pixel is.
  const QRect strip = kEyeStrip.translated(177, 50);
  const QRect ring = strip.adjusted(-1, -1, 1, 1);
  for (int y = ring.top(); y <= ring.bottom(); ++y)
    for (int x = ring.left(); x <= ring.right(); ++x) {
      bool ok = false;
      for (int dx = -1; dx <= 1; ++dx)
        ok |= shown.pixel(x, y) == base.canvas.pixel(x + dx, y) &&
              strip.contains(x + dx, y) == strip.contains(x, y);
      if (!ok) throw std::runtime_error("stretch moves the eyes");
    }

  std::vector<Picture> out;
  out.push_back({"bez", bez, QRect(QPoint(0, 0), kShown)});

  struct Eyes {
    const char* name;
    int hue;
    QSize box;
  };
  for (const Eyes& e : {Eyes{"ins", kBlue, {53, 44}}, Eyes{"play1", kGreen, {53, 44}},
                        Eyes{"play2", kYellow, {53, 44}}, Eyes{"play0", kRed, {61, 52}}}) {
    QImage img = Cut(shown, {177, 50}, {59, 46});
    RecolourRect(img, kEyeStrip, e.hue, 215);
    out.push_back({e.name, img, QRect({177, 50}, e.box)});
  }

  struct Glow {
    const char* name;
    const QImage* mask;
    QPoint at;
    QSize stored, box;
    int hue;
  };
  for (const Glow& g : {Glow{"l_wav", &base.leftGlow, {47, 0}, {88, 106}, {89, 105}, kOrange},
                        Glow{"r_wav", &base.rightGlow, {274, 0}, {78, 109}, {65, 105}, kMagenta}}) {
    QImage img = Cut(shown, g.at, g.stored);
    Recolour(img, Cut(displayer.ShownMask(*g.mask), g.at, g.stored), g.hue, 170, 3);
    out.push_back({g.name, img, QRect(g.at, g.box)});
  }

  {
    QImage img = Cut(shown, {356, 51}, {30, 32});
    Recolour(img, Cut(displayer.ShownMask(base.sun), {356, 51}, {30, 32}), kBlue, 190, 1);
    out.push_back({"repl", img, QRect(356, 51, 22, 27)});
  }

  // Pictures repainted from another version of the scene take its pixels in their own area
  // only, so nothing else in them can drift from the skin.
  struct Redrawn {
    const char* name;
    SceneVariant variant;
    QPoint at;
    QSize stored;
    QRect area;  // client-area pixels taken from the variant
    QSize box;
  };
  const Redrawn redrawn[] = {
      {"Cher", {.skull = true}, {354, 46}, {71, 89}, QRect(354, 46, 65, 67), {65, 67}},
      {"Roga", {.hornBolts = false}, {181, 17}, {49, 37}, QRect(181, 17, 49, 37), {49, 41}},
      {"Fire", {.wildFlames = true}, {0, 2}, {44, 128}, QRect(0, 2, 43, 127), {43, 129}},
  };
  for (const Redrawn& r : redrawn) {
    const QImage variant = displayer.Shown(PaintScene(r.variant).canvas);
    QImage img = Cut(shown, r.at, r.stored);
    for (int y = r.area.top(); y <= r.area.bottom(); ++y)
      for (int x = r.area.left(); x <= r.area.right(); ++x)
        img.setPixel(QPoint(x, y) - r.at, variant.pixel(x, y));
    out.push_back({r.name, img, QRect(r.at, r.box)});
  }

  for (Picture& pic : out) AvoidKeyColour(pic.image);
  return out;
}

}  // namespace skin
