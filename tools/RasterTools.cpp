/*
 * Pixel operations on whole images: shifting hues, blending by a mask, blurring, and keeping a
 * reserved colour out. Recolour and RecolourRect both take their new colour from WithHue; Recolour
 * also weights it per pixel through mix. Blur splits the image into byte planes and runs BlurLine
 * along rows and then columns.
 */
#include "tools/RasterTools.h"

#include <algorithm>
#include <vector>

namespace skin {

void AvoidKeyColour(QImage& image) {
  // Alpha is forced to opaque before comparing, so only the colour decides a match. Lowering blue
  // by one step, 240 to 239, is enough to miss the key.
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if ((image.pixel(x, y) | 0xff000000) == kKeyColour) image.setPixel(x, y, qRgb(166, 202, 239));
}

QRgb WithHue(QRgb pixel, int hue, int minSat) {
  int h, s, v;
  // Grey has saturation 0, so minSat is what tints it: (100, 100, 100) with hue 240 and minSat 128
  // becomes about (50, 50, 100). Black stays black because its value is 0.
  QColor(pixel).getHsv(&h, &s, &v);
  return QColor::fromHsv(hue, std::max(s, minSat), v).rgb();
}

namespace {

QRgb mix(QRgb a, QRgb b, int w) {  // w in 0..255
  // The 127 rounds to nearest: 100 towards 200 at w 51 is 30727 / 255 = 120. Weights 0 and 255
  // return x and y exactly.
  auto ch = [w](int x, int y) { return (x * (255 - w) + y * w + 127) / 255; };
  return qRgb(ch(qRed(a), qRed(b)), ch(qGreen(a), qGreen(b)), ch(qBlue(a), qBlue(b)));
}

void BlurLine(std::vector<int>& v, int radius) {
  const int n = int(v.size());
  std::vector<int> out(v.size());
  long sum = 0;
  // Indexes beyond the ends repeat the end value, so the line doesn't darken at its borders.
  for (int i = -radius; i <= radius; ++i) sum += v[size_t(std::clamp(i, 0, n - 1))];
  for (int i = 0; i < n; ++i) {
    out[size_t(i)] = int(sum / (2 * radius + 1));
    sum += v[size_t(std::min(i + radius + 1, n - 1))] - v[size_t(std::max(i - radius, 0))];
  }
  v.swap(out);
}

}  // namespace

void Recolour(QImage& image, const QImage& weight, int hue, int minSat, int gain) {
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      // With a gain of 4, alpha 64 already reaches the full 255, while alpha 10 gives only 40.
      const int w = std::min(255, qAlpha(weight.pixel(x, y)) * gain);
      if (w == 0) continue;
      const QRgb p = image.pixel(x, y);
      image.setPixel(x, y, mix(p, WithHue(p, hue, minSat), w));
    }
}

void RecolourRect(QImage& image, QRect area, int hue, int minSat) {
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      image.setPixel(x, y, WithHue(image.pixel(x, y), hue, minSat));
}

void Blur(QImage& image, int radius) {
  // Every channel gets the same filter, so no premultiplied colour can end up above its alpha.
  image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  const int w = image.width();
  const int h = image.height();
  for (int shift = 0; shift < 32; shift += 8) {
    std::vector<int> plane(static_cast<size_t>(w * h));
    for (int y = 0; y < h; ++y) {
      const auto* line = reinterpret_cast<const quint32*>(image.constScanLine(y));
      for (int x = 0; x < w; ++x) plane[size_t(y * w + x)] = int((line[x] >> shift) & 0xff);
    }
    for (int pass = 0; pass < 3; ++pass) {
      std::vector<int> line(static_cast<size_t>(w));
      for (int y = 0; y < h; ++y) {
        std::copy_n(plane.begin() + y * w, w, line.begin());
        BlurLine(line, radius);
        std::copy_n(line.begin(), w, plane.begin() + y * w);
      }
      std::vector<int> col(static_cast<size_t>(h));
      for (int x = 0; x < w; ++x) {
        for (int y = 0; y < h; ++y) col[size_t(y)] = plane[size_t(y * w + x)];
        BlurLine(col, radius);
        for (int y = 0; y < h; ++y) plane[size_t(y * w + x)] = col[size_t(y)];
      }
    }
    for (int y = 0; y < h; ++y) {
      auto* out = reinterpret_cast<quint32*>(image.scanLine(y));
      for (int x = 0; x < w; ++x)
        out[x] = (out[x] & ~(0xffu << shift)) | (quint32(plane[size_t(y * w + x)]) << shift);
    }
  }
}

}  // namespace skin
