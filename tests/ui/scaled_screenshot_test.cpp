#include <gtest/gtest.h>

#include <QImage>
#include <QRect>
#include <string>

#include "tests/support/RunTool.h"
#include "tests/support/TempDir.h"
#include "ui/Layout.h"

namespace {

// The window in use as the screenshot tool photographs it, on a screen of `scale` device pixels
// to each of the window's.
QImage Photograph(const TempDir& dir, int scale) {
  const std::string png = dir.Path() + "/window@" + std::to_string(scale) + ".png";
  if (!RunTool({"/usr/bin/env", "QT_QPA_PLATFORM=offscreen",
                "QT_SCALE_FACTOR=" + std::to_string(scale), WINDOW_SCREENSHOT, png}))
    return {};
  return QImage(QString::fromStdString(png)).convertToFormat(QImage::Format_RGB32);
}

QRect Of(layout::Box b) {
  return {b.left, b.top, b.width, b.height};
}

bool Uniform(const QImage& image, int x, int y, int scale) {
  for (int dy = 0; dy < scale; ++dy)
    for (int dx = 0; dx < scale; ++dx)
      if (image.pixel(x * scale + dx, y * scale + dy) != image.pixel(x * scale, y * scale))
        return false;
  return true;
}

// Every pixel of the skin, its pictures and the buttons' plates is a square block of the device's
// in the colour it has at 1:1, nothing smoothed; only the label's text is drawn finer. The
// progress bar is the desktop's own control, drawn by its style.
TEST(ScaledScreenshot, EachPixelIsASquareOfTheScaleAndOnlyTheTextIsFiner) {
  TempDir dir;
  const QImage one = Photograph(dir, 1);
  ASSERT_EQ(one.size(), QSize(layout::kClientWidth, layout::kClientHeight));
  const QRect label = Of(layout::kLabel1);
  const QRect bar = Of(layout::kProgressBar1);
  for (const int scale : {2, 3}) {
    SCOPED_TRACE(scale);
    const QImage scaled = Photograph(dir, scale);
    ASSERT_EQ(scaled.size(), one.size() * scale);
    int unlike = 0;     // window pixels whose block is not their 1:1 colour throughout
    int finerText = 0;  // label pixels whose block holds more than one colour
    for (int y = 0; y < one.height(); ++y)
      for (int x = 0; x < one.width(); ++x) {
        if (bar.contains(x, y)) continue;
        if (label.contains(x, y)) {
          if (!Uniform(scaled, x, y, scale)) ++finerText;
          continue;
        }
        if (!Uniform(scaled, x, y, scale) || scaled.pixel(x * scale, y * scale) != one.pixel(x, y))
          ++unlike;
      }
    EXPECT_EQ(unlike, 0);
    // The name's letters have edges within a window pixel: an upscaled 1:1 text would have none.
    EXPECT_GT(finerText, 100);
  }
}

}  // namespace
