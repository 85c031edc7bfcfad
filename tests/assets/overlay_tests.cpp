#include <gtest/gtest.h>

#include <QColor>
#include <QPainter>
#include <algorithm>
#include <functional>

#include "tests/assets/asset_files.h"

namespace {

// The skin as the window shows it: stored 420x130, stretched into 421x129 without smoothing.
const QImage& displayedSkin() {
  static const QImage shown = [] {
    QImage out(421, 129, QImage::Format_RGB32);
    out.fill(Qt::black);
    QPainter p(&out);
    p.drawImage(QRect(0, 0, 421, 129), assetImage("bez.bmp"));
    return out;
  }();
  return shown;
}

// Pictures reaching past the client area continue its edge pixels.
QRgb shownAt(int x, int y) {
  const QImage& s = displayedSkin();
  return s.pixel(std::clamp(x, 0, s.width() - 1), std::clamp(y, 0, s.height() - 1));
}

int hueOf(QRgb c) {
  return QColor(c).hsvHue();
}
int satOf(QRgb c) {
  return QColor(c).hsvSaturation();
}
int valOf(QRgb c) {
  return QColor(c).value();
}
bool hueNear(QRgb c, int target, int tolerance) {
  const int h = hueOf(c);
  if (h < 0) return false;  // grey has no hue
  const int d = std::abs(h - target) % 360;
  return std::min(d, 360 - d) <= tolerance;
}
bool yellow(QRgb c) {
  return hueNear(c, 55, 15) && satOf(c) > 100 && valOf(c) > 120;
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

auto eyes(const char* file, int hue) {
  return Overlay{file,
                 {177, 50},
                 QRect(195, 65, 20, 5),
                 [](QRgb, QRgb pic) { return valOf(pic) > 80; },
                 [hue](QRgb, QRgb pic) { return hueNear(pic, hue, 20) && satOf(pic) > 120; },
                 60};
}

auto glow(const char* file, QPoint at, QRect area, int hue) {
  return Overlay{file,
                 at,
                 area,
                 [](QRgb skin, QRgb) { return yellow(skin); },
                 [hue](QRgb, QRgb pic) { return hueNear(pic, hue, 18); },
                 100};
}

bool changed(QRgb skin, QRgb pic) {
  return skin != pic;
}

const Overlay kOverlays[] = {
    eyes("ins.bmp", 220),
    eyes("play1.bmp", 120),
    eyes("play2.bmp", 55),
    eyes("play0.bmp", 0),
    glow("l_wav.bmp", {47, 0}, QRect(47, 0, 88, 105), 28),
    glow("r_wav.bmp", {274, 0}, QRect(274, 0, 65, 105), 305),
    {"repl.bmp",
     {356, 51},
     QRect(356, 51, 22, 27),
     [](QRgb skin, QRgb) { return satOf(skin) < 50 && valOf(skin) > 200; },
     [](QRgb, QRgb pic) { return hueNear(pic, 218, 20) && satOf(pic) > 100; },
     20},
    {"Roga.bmp",
     {181, 17},
     QRect(181, 17, 49, 37),
     [](QRgb skin, QRgb) { return valOf(skin) > 235; },
     [](QRgb skin, QRgb pic) { return valOf(pic) < valOf(skin) - 60; },
     40},
    {"Cher.bmp", {354, 46}, QRect(354, 46, 65, 67), changed, changed, 1000},
    {"Fire.bmp", {0, 2}, QRect(0, 2, 43, 127), changed, changed, 1000},
};

class OverlayPicture : public ::testing::TestWithParam<Overlay> {};

TEST_P(OverlayPicture, MatchesTheDisplayedSkinOutsideItsArea) {
  const Overlay& o = GetParam();
  const QImage pic = assetImage(o.file);
  ASSERT_FALSE(pic.isNull());
  for (int y = 0; y < pic.height(); ++y)
    for (int x = 0; x < pic.width(); ++x) {
      const QPoint at = o.at + QPoint(x, y);
      if (o.area.contains(at)) continue;
      ASSERT_EQ(pic.pixel(x, y), shownAt(at.x(), at.y())) << "picture pixel " << x << "," << y;
    }
}

TEST_P(OverlayPicture, RepaintsItsArea) {
  const Overlay& o = GetParam();
  const QImage pic = assetImage(o.file);
  ASSERT_FALSE(pic.isNull());
  int telling = 0;
  for (int y = o.area.top(); y <= o.area.bottom(); ++y)
    for (int x = o.area.left(); x <= o.area.right(); ++x) {
      const QPoint in = QPoint(x, y) - o.at;
      if (!pic.rect().contains(in)) continue;
      const QRgb skin = shownAt(x, y);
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
  const QImage cher = assetImage("Cher.bmp");
  ASSERT_FALSE(cher.isNull());
  const QPoint cherAt(354, 46);
  const QRect sunBox(356, 51, 22, 27);
  for (int y = sunBox.top(); y <= sunBox.bottom(); ++y)
    for (int x = sunBox.left(); x <= sunBox.right(); ++x)
      ASSERT_EQ(cher.pixel(QPoint(x, y) - cherAt), shownAt(x, y)) << "at " << x << "," << y;
}

double meanValue(const QImage& img, QRect r, QPoint offset) {
  double sum = 0;
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x) sum += valOf(img.pixel(QPoint(x, y) - offset));
  return sum / (r.width() * r.height());
}

TEST(FirePicture, BurnsBrighterThanTheSkin) {
  const QRect flames(0, 2, 43, 127);
  const double skin = meanValue(displayedSkin(), flames, {0, 0});
  const double fire = meanValue(assetImage("Fire.bmp"), flames, {0, 2});
  EXPECT_GT(fire, skin + 10);
}

}  // namespace
