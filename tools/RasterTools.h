#pragma once

#include <QColor>
#include <QImage>
#include <QRect>

namespace skin {

// The window's transparency key; no painted pixel may hit it exactly.
constexpr QRgb kKeyColour = 0xffa6caf0;  // 166, 202, 240
void AvoidKeyColour(QImage& image);

// The same pixel with another hue: value kept, saturation raised to at least minSat (0..255)
// so neutral pixels take the new colour too.
QRgb WithHue(QRgb pixel, int hue, int minSat);

// Recolours image pixels by weight (the alpha of `weight`, same size, times `gain`), blending
// each pixel towards WithHue(pixel, hue, minSat). A gain above 1 recolours the whole visible
// body of a soft mask and leaves the blend to its faint fringe.
void Recolour(QImage& image, const QImage& weight, int hue, int minSat, int gain);
void RecolourRect(QImage& image, QRect area, int hue, int minSat);

// Soft glow: a box blur run three times over every channel of a premultiplied image.
void Blur(QImage& image, int radius);

// Deterministic noise so the generator always paints the same pictures on every platform.
class Rng {
 public:
  explicit Rng(quint32 seed) : state_(seed ? seed : 1) {}
  quint32 Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
  }
  double Uniform(double lo, double hi) { return lo + (hi - lo) * (Next() % 100000) / 100000.0; }

 private:
  quint32 state_;
};

}  // namespace skin
