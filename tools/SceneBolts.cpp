/*
 * Builds lightning bolts and renders them in two parts, a soft halo and a sharp core. MakeBolt
 * draws its shape from the caller's Rng, so the same seed and call order give the same bolt. The
 * trunk is the first stroke, and both BoltGlow and DrawBoltCore rely on that position to draw it
 * wider than the rest.
 */
#include <QtMath>
#include <algorithm>
#include <cmath>

#include "tools/SceneParts.h"

namespace skin {
namespace {

// Midpoint displacement: the middle moves sideways by at most len * roughness, then both halves
// are split again. A 90-pixel line at 0.22 shifts by up to 19.8 pixels at the first split. Only
// end points are appended, so the caller adds the start. The points a and b must differ, because
// len is a divisor.
void Jag(Rng& rng, QPointF a, QPointF b, double roughness, int depth, QPolygonF& out) {
  if (depth == 0) {
    out << b;
    return;
  }
  const QPointF d = b - a;
  const double len = std::hypot(d.x(), d.y());
  const QPointF normal(-d.y() / len, d.x() / len);
  const QPointF mid = (a + b) / 2 + normal * (rng.Uniform(-1, 1) * len * roughness);
  Jag(rng, a, mid, roughness, depth - 1, out);
  Jag(rng, mid, b, roughness, depth - 1, out);
}

QPolygonF Jagged(Rng& rng, QPointF a, QPointF b, double roughness) {
  QPolygonF out;
  out << a;
  // Depth 4 yields 16 segments, so the polygon holds 17 points with the start.
  Jag(rng, a, b, roughness, 4, out);
  return out;
}

// The halo thins out before the box it must stay in, so the box never shows as a hard edge;
// edges lying on the window's own border need no fade.
void FadeTowardsEdges(QImage& glow, QRect box, int feather) {
  const QRect window = glow.rect();
  for (int y = box.top(); y <= box.bottom(); ++y) {
    auto* line = reinterpret_cast<quint32*>(glow.scanLine(y));
    for (int x = box.left(); x <= box.right(); ++x) {
      int d = feather;
      if (box.left() > window.left()) d = std::min(d, x - box.left());
      if (box.right() < window.right()) d = std::min(d, box.right() - x);
      if (box.top() > window.top()) d = std::min(d, y - box.top());
      if (box.bottom() < window.bottom()) d = std::min(d, box.bottom() - y);
      const double f = double(d) / feather;
      // With a feather of 14, a pixel on the box edge gets 0, one 7 pixels in gets 0.5, and one 14
      // or more in stays unchanged.
      const double k = f * f * (3 - 2 * f);  // smoothstep
      quint32 px = line[x];
      quint32 out = 0;
      for (int shift = 0; shift < 32; shift += 8)
        out |= quint32(((px >> shift) & 0xff) * k + 0.5) << shift;
      line[x] = out;
    }
  }
}

}  // namespace

Bolt MakeBolt(Rng& rng, QPointF from, QPointF to, int branches, double roughness) {
  Bolt bolt;
  bolt.strokes.push_back(Jagged(rng, from, to, roughness));
  // A copy, because push_back below may reallocate strokes and leave a reference dangling.
  const QPolygonF trunk = bolt.strokes.front();
  for (int i = 0; i < branches; ++i) {
    // With 17 trunk points this picks index 3 to 11, which keeps branches away from both ends.
    const QPointF start = trunk[int(rng.Uniform(3, trunk.size() - 5))];
    const double side = (i % 2) ? 1.0 : -1.0;
    const double reach = rng.Uniform(14, 26);
    const QPointF end = start + QPointF(side * reach * 0.8, reach);
    bolt.strokes.push_back(Jagged(rng, start, end, roughness * 1.3));
  }
  return bolt;
}

QImage BoltGlow(const Bolt& bolt, QColor colour, double width, int radius, QRect clip) {
  QImage wide(QSize(421, 129), QImage::Format_ARGB32_Premultiplied);
  wide.fill(Qt::transparent);
  {
    // The inner scope ends the painter before the image is copied and blurred.
    QPainter p(&wide);
    p.setRenderHint(QPainter::Antialiasing);
    for (size_t i = 0; i < bolt.strokes.size(); ++i) {
      p.setPen(
          QPen(colour, i == 0 ? width : width * 0.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
      p.drawPolyline(bolt.strokes[i]);
    }
  }
  QImage tight = wide;
  Blur(wide, radius);
  // Radius 7 gives 2 here; the lower limit matters for radii under 3, where a result of 0 would
  // blur nothing.
  Blur(tight, std::max(1, radius / 3));
  QImage glow(wide.size(), QImage::Format_ARGB32_Premultiplied);
  glow.fill(Qt::transparent);
  {
    QPainter p(&glow);
    p.setClipRect(clip);
    p.setCompositionMode(QPainter::CompositionMode_Plus);
    p.drawImage(0, 0, wide);
    p.setOpacity(0.7);
    p.drawImage(0, 0, tight);
  }
  FadeTowardsEdges(glow, clip, radius * 2);
  return glow;
}

void DrawBoltCore(QPainter& p, const Bolt& bolt, double width) {
  for (size_t i = 0; i < bolt.strokes.size(); ++i) {
    const double w = i == 0 ? width : width * 0.6;
    p.setPen(QPen(QColor(255, 236, 150, 230), w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(bolt.strokes[i]);
    p.setPen(QPen(QColor(255, 255, 244), w * 0.45, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(bolt.strokes[i]);
  }
}

}  // namespace skin
