#include <gtest/gtest.h>

#include <QColor>
#include <QPainter>
#include <algorithm>
#include <functional>

#include "tests/assets/AssetFiles.h"

namespace {

// The skin as the window shows it: stored 420x130, stretched into 421x129 without smoothing.
const QImage& DisplayedSkin() {
  static const QImage shown = [] {
    QImage out(421, 129, QImage::Format_RGB32);
    out.fill(Qt::black);
    QPainter p(&out);
    p.drawImage(QRect(0, 0, 421, 129), AssetImage("bez.bmp"));
    return out;
  }();
  return shown;
}

// Pictures reaching past the client area continue its edge pixels.
QRgb ShownAt(int x, int y) {
  const QImage& s = DisplayedSkin();
  return s.pixel(std::clamp(x, 0, s.width() - 1), std::clamp(y, 0, s.height() - 1));
}

int HueOf(QRgb c) {
  return QColor(c).hsvHue();
}
int SatOf(QRgb c) {
  return QColor(c).hsvSaturation();
}
int ValOf(QRgb c) {
  return QColor(c).value();
}
bool HueNear(QRgb c, int target, int tolerance) {
  const int h = HueOf(c);
  if (h < 0) return false;  // grey has no hue
  const int d = std::abs(h - target) % 360;
  return std::min(d, 360 - d) <= tolerance;
}
bool Yellow(QRgb c) {
  return HueNear(c, 55, 15) && SatOf(c) > 100 && ValOf(c) > 120;
}

using PixelTest = std::function<bool(QRgb skin, QRgb picture)>;

struct Overlay {
  const char* file;
  QPoint at;          // picture's top-left in the client area
  QRect area;         // client-area pixels it may repaint; everything else matches the skin
  PixelTest telling;  // repainted pixels that show what the picture is for...
  PixelTest expect;   // ...and what must hold for each of them
  int minTelling;
};

auto Eyes(const char* file, int hue) {
  return Overlay{file,
                 {177, 50},
                 QRect(195, 65, 20, 5),
                 [](QRgb, QRgb pic) { return ValOf(pic) > 80; },
                 [hue](QRgb, QRgb pic) { return HueNear(pic, hue, 20) && SatOf(pic) > 120; },
                 60};
}

auto Glow(const char* file, QPoint at, QRect area, int hue) {
  return Overlay{file,
                 at,
                 area,
                 [](QRgb skin, QRgb) { return Yellow(skin); },
                 [hue](QRgb, QRgb pic) { return HueNear(pic, hue, 18); },
                 100};
}

bool Changed(QRgb skin, QRgb pic) {
  return skin != pic;
}

const Overlay kOverlays[] = {
    Eyes("ins.bmp", 220),
    Eyes("play1.bmp", 120),
    Eyes("play2.bmp", 55),
    Eyes("play0.bmp", 0),
    Glow("l_wav.bmp", {47, 0}, QRect(47, 0, 88, 105), 28),
    Glow("r_wav.bmp", {274, 0}, QRect(274, 0, 65, 105), 305),
    {"repl.bmp",
     {356, 51},
     QRect(356, 51, 22, 27),
     [](QRgb skin, QRgb) { return SatOf(skin) < 50 && ValOf(skin) > 200; },
     [](QRgb, QRgb pic) { return HueNear(pic, 218, 20) && SatOf(pic) > 100; },
     20},
    {"Roga.bmp",
     {181, 17},
     QRect(181, 17, 49, 37),
     [](QRgb skin, QRgb) { return ValOf(skin) > 235; },
     [](QRgb skin, QRgb pic) { return ValOf(pic) < ValOf(skin) - 60; },
     40},
    {"Cher.bmp", {354, 46}, QRect(354, 46, 65, 67), Changed, Changed, 1000},
    {"Fire.bmp", {0, 2}, QRect(0, 2, 43, 127), Changed, Changed, 1000},
};

class OverlayPicture : public ::testing::TestWithParam<Overlay> {};

TEST_P(OverlayPicture, MatchesTheDisplayedSkinOutsideItsArea) {
  const Overlay& o = GetParam();
  const QImage pic = AssetImage(o.file);
  ASSERT_FALSE(pic.isNull());
  for (int y = 0; y < pic.height(); ++y)
    for (int x = 0; x < pic.width(); ++x) {
      const QPoint at = o.at + QPoint(x, y);
      if (o.area.contains(at)) continue;
      ASSERT_EQ(pic.pixel(x, y), ShownAt(at.x(), at.y())) << "picture pixel " << x << "," << y;
    }
}

TEST_P(OverlayPicture, RepaintsItsArea) {
  const Overlay& o = GetParam();
  const QImage pic = AssetImage(o.file);
  ASSERT_FALSE(pic.isNull());
  int telling = 0;
  for (int y = o.area.top(); y <= o.area.bottom(); ++y)
    for (int x = o.area.left(); x <= o.area.right(); ++x) {
      const QPoint in = QPoint(x, y) - o.at;
      if (!pic.rect().contains(in)) continue;
      const QRgb skin = ShownAt(x, y);
      const QRgb p = pic.pixel(in);
      if (!o.telling(skin, p)) continue;
      ++telling;
      EXPECT_TRUE(o.expect(skin, p))
          << "at " << x << "," << y << " skin " << std::hex << skin << " picture " << p;
    }
  EXPECT_GE(telling, o.minTelling);
}

INSTANTIATE_TEST_SUITE_P(Skin, OverlayPicture, ::testing::ValuesIn(kOverlays),
                         [](const auto& info) {
                           return QString(info.param.file).section('.', 0, 0).toStdString();
                         });

// repl is drawn over Cher whenever both are on; where repl did not recolour, its pixels are the
// skin's, so Cher must carry those very pixels there or the sun shows a patch of the skin.
TEST(SunOverSkull, SkullPictureMatchesTheSkinUnderTheSun) {
  const QImage cher = AssetImage("Cher.bmp");
  ASSERT_FALSE(cher.isNull());
  const QPoint cherAt(354, 46);
  const QRect sunBox(356, 51, 22, 27);
  for (int y = sunBox.top(); y <= sunBox.bottom(); ++y)
    for (int x = sunBox.left(); x <= sunBox.right(); ++x)
      ASSERT_EQ(cher.pixel(QPoint(x, y) - cherAt), ShownAt(x, y)) << "at " << x << "," << y;
}

double MeanValue(const QImage& img, QRect r, QPoint offset) {
  double sum = 0;
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x) sum += ValOf(img.pixel(QPoint(x, y) - offset));
  return sum / (r.width() * r.height());
}

TEST(FirePicture, BurnsBrighterThanTheSkin) {
  const QRect flames(0, 2, 43, 127);
  const double skin = MeanValue(DisplayedSkin(), flames, {0, 0});
  const double fire = MeanValue(AssetImage("Fire.bmp"), flames, {0, 2});
  EXPECT_GT(fire, skin + 10);
}

}  // namespace
