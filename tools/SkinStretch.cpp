#include "tools/SkinStretch.h"

#include <QPainter>
#include <algorithm>
#include <stdexcept>

namespace skin {
namespace {

std::vector<int> Representatives(const std::vector<int>& src, int storedLen) {
  std::vector<int> rep(size_t(storedLen), -1);
  for (int d = int(src.size()) - 1; d >= 0; --d) rep[size_t(src[size_t(d)])] = d;
  // Stored pixels the stretch skips never show; give them their nearest shown neighbour.
  for (int s = 0; s < storedLen; ++s) {
    if (rep[size_t(s)] >= 0) continue;
    int best = 0;
    for (int d = 0; d < int(src.size()); ++d)
      if (std::abs(src[size_t(d)] - s) < std::abs(src[size_t(best)] - s)) best = d;
    rep[size_t(s)] = best;
  }
  return rep;
}

}  // namespace

QImage DrawStretched(const QImage& stored, QSize shown) {
  QImage out(shown, QImage::Format_RGB32);
  out.fill(Qt::black);
  QPainter painter(&out);
  painter.drawImage(QRect(QPoint(0, 0), shown), stored.convertToFormat(QImage::Format_RGB32));
  return out;
}

StretchMap::StretchMap(QSize stored, QSize shown) : stored_(stored), shown_(shown) {
  if (stored.width() > 511 || stored.height() > 255) throw std::runtime_error("skin too large");
  QImage index(stored, QImage::Format_RGB32);
  for (int y = 0; y < stored.height(); ++y)
    for (int x = 0; x < stored.width(); ++x) index.setPixel(x, y, qRgb(x & 0xff, x >> 8, y));
  const QImage probe = DrawStretched(index, shown);

  auto srcOf = [&](int x, int y) {
    const QRgb p = probe.pixel(x, y);
    return QPoint(qRed(p) | (qGreen(p) << 8), qBlue(p));
  };
  for (int x = 0; x < shown.width(); ++x) srcX_.push_back(srcOf(x, 0).x());
  for (int y = 0; y < shown.height(); ++y) srcY_.push_back(srcOf(0, y).y());
  for (int y = 0; y < shown.height(); ++y)
    for (int x = 0; x < shown.width(); ++x)
      if (srcOf(x, y) != QPoint(srcX_[size_t(x)], srcY_[size_t(y)]))
        throw std::runtime_error("stretch is not separable");
  repX_ = Representatives(srcX_, stored.width());
  repY_ = Representatives(srcY_, stored.height());
}

QImage StretchMap::Store(const QImage& canvas) const {
  QImage out(stored_, canvas.format());
  for (int y = 0; y < stored_.height(); ++y)
    for (int x = 0; x < stored_.width(); ++x)
      out.setPixel(x, y, canvas.pixel(repX_[size_t(x)], repY_[size_t(y)]));
  return out;
}

QImage StretchMap::Display(const QImage& stored) const {
  QImage out(shown_, stored.format());
  for (int y = 0; y < shown_.height(); ++y)
    for (int x = 0; x < shown_.width(); ++x)
      out.setPixel(x, y, stored.pixel(srcX_[size_t(x)], srcY_[size_t(y)]));
  return out;
}

QImage CutExtended(const QImage& image, QRect area) {
  QImage out(area.size(), image.format());
  for (int y = 0; y < area.height(); ++y)
    for (int x = 0; x < area.width(); ++x) {
      const int sx = std::clamp(area.x() + x, 0, image.width() - 1);
      const int sy = std::clamp(area.y() + y, 0, image.height() - 1);
      out.setPixel(x, y, image.pixel(sx, sy));
    }
  return out;
}

}  // namespace skin
