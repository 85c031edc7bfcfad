#include "tools/Overlays.h"

#include <stdexcept>

#include "tools/RasterTools.h"
#include "tools/SkinStretch.h"
#include "ui/Layout.h"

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
  const QRect strip = kEyeStrip.translated(RectOf(layout::kIns).topLeft());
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
  out.push_back({"bez", bez, RectOf(layout::kBez)});

  struct Eyes {
    const char* name;
    int hue;
    layout::Box box;
  };
  for (const Eyes& e :
       {Eyes{"ins", kBlue, layout::kIns}, Eyes{"play1", kGreen, layout::kPlay1},
        Eyes{"play2", kYellow, layout::kPlay2}, Eyes{"play0", kRed, layout::kPlay0}}) {
    const QRect box = RectOf(e.box);
    QImage img = Cut(shown, box.topLeft(), {59, 46});
    RecolourRect(img, kEyeStrip, e.hue, 215);
    out.push_back({e.name, img, box});
  }

  struct Glow {
    const char* name;
    const QImage* mask;
    layout::Box box;
    QSize stored;
    int hue;
  };
  for (const Glow& g : {Glow{"l_wav", &base.leftGlow, layout::kLWav, {88, 106}, kOrange},
                        Glow{"r_wav", &base.rightGlow, layout::kRWav, {78, 109}, kMagenta}}) {
    const QRect box = RectOf(g.box);
    QImage img = Cut(shown, box.topLeft(), g.stored);
    Recolour(img, Cut(displayer.ShownMask(*g.mask), box.topLeft(), g.stored), g.hue, 170, 3);
    out.push_back({g.name, img, box});
  }

  {
    const QRect box = RectOf(layout::kRepl);
    QImage img = Cut(shown, box.topLeft(), {30, 32});
    Recolour(img, Cut(displayer.ShownMask(base.sun), box.topLeft(), {30, 32}), kBlue, 190, 1);
    out.push_back({"repl", img, box});
  }

  // Pictures repainted from another version of the scene take its pixels in their own area
  // only, so nothing else in them can drift from the skin.
  struct Redrawn {
    const char* name;
    SceneVariant variant;
    layout::Box box;
    QSize stored;
    QSize area;  // from the box's corner: the client-area pixels taken from the variant
  };
  const Redrawn redrawn[] = {
      {"Cher", {.skull = true}, layout::kCher, {71, 89}, {65, 67}},
      {"Roga", {.hornBolts = false}, layout::kRoga, {49, 37}, {49, 37}},
      {"Fire", {.wildFlames = true}, layout::kFire, {44, 128}, {43, 127}},
  };
  for (const Redrawn& r : redrawn) {
    const QImage variant = displayer.Shown(PaintScene(r.variant).canvas);
    const QRect box = RectOf(r.box);
    const QRect area(box.topLeft(), r.area);
    QImage img = Cut(shown, box.topLeft(), r.stored);
    for (int y = area.top(); y <= area.bottom(); ++y)
      for (int x = area.left(); x <= area.right(); ++x)
        img.setPixel(QPoint(x, y) - box.topLeft(), variant.pixel(x, y));
    out.push_back({r.name, img, box});
  }

  for (Picture& pic : out) AvoidKeyColour(pic.image);
  return out;
}

}  // namespace skin
