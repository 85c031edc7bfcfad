#include "tools/IcoFile.h"

#include <QFile>
#include <algorithm>
#include <map>
#include <stdexcept>

#include "tools/BmpFile.h"
#include "tools/DibBytes.h"

namespace skin {
namespace {

constexpr int kAlphaCut = 128;  // below this a pixel counts as transparent in the AND mask

// One bit a pixel, set where the pixel is transparent.
void AppendAndMask(QByteArray& out, const QImage& argb) {
  dib::AppendRows(out, argb.width(), argb.height(), 1, [&](int y) {
    QByteArray row((argb.width() + 7) / 8, '\0');
    const auto* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
    for (int x = 0; x < argb.width(); ++x)
      if (qAlpha(line[x]) < kAlphaCut) row[x / 8] = char(row[x / 8] | (0x80 >> (x % 8)));
    out.append(row);
  });
}

// The colour bitmap and the AND mask are stacked, so the header counts both.
void AppendInfoHeader(QByteArray& out, int w, int h, int bits, quint32 xorSize, int colours) {
  dib::AppendInfoHeader(out, {.width = w,
                              .height = h * 2,
                              .bitsPerPixel = bits,
                              .imageBytes = xorSize + quint32(dib::RowBytes(w, 1) * h),
                              .colours = quint32(colours)});
}

QByteArray Encode32(const QImage& argb) {
  const int w = argb.width();
  const int h = argb.height();
  QByteArray out;
  AppendInfoHeader(out, w, h, 32, quint32(dib::RowBytes(w, 32) * h), 0);
  AppendPixelRows(out, argb, 32);
  AppendAndMask(out, argb);
  return out;
}

// A palette of the 256 most used colours (after dropping each channel's low three bits, so
// anti-aliasing shades pool together), each pixel taking its nearest entry. Icons hold few
// distinct colours, so this beats a fixed colour cube with its dither noise.
QImage ToIndexed(const QImage& flat) {
  struct Bucket {
    long r = 0, g = 0, b = 0, n = 0;
  };
  std::map<quint32, Bucket> buckets;
  for (int y = 0; y < flat.height(); ++y)
    for (int x = 0; x < flat.width(); ++x) {
      const QRgb c = flat.pixel(x, y);
      Bucket& b = buckets[quint32(qRed(c) >> 3) << 10 | quint32(qGreen(c) >> 3) << 5 |
                          quint32(qBlue(c) >> 3)];
      b.r += qRed(c);
      b.g += qGreen(c);
      b.b += qBlue(c);
      ++b.n;
    }
  std::vector<Bucket> ranked;
  for (const auto& [key, b] : buckets) ranked.push_back(b);
  std::stable_sort(ranked.begin(), ranked.end(),
                   [](const Bucket& a, const Bucket& b) { return a.n > b.n; });
  if (ranked.size() > 256) ranked.resize(256);
  QList<QRgb> palette;
  for (const Bucket& b : ranked)
    palette.append(qRgb(int(b.r / b.n), int(b.g / b.n), int(b.b / b.n)));

  QImage out(flat.size(), QImage::Format_Indexed8);
  out.setColorTable(palette);
  for (int y = 0; y < flat.height(); ++y)
    for (int x = 0; x < flat.width(); ++x) {
      const QRgb c = flat.pixel(x, y);
      int best = 0;
      long bestDist = -1;
      for (int i = 0; i < palette.size(); ++i) {
        const long dr = qRed(c) - qRed(palette[i]);
        const long dg = qGreen(c) - qGreen(palette[i]);
        const long db = qBlue(c) - qBlue(palette[i]);
        const long d = dr * dr + dg * dg + db * db;
        if (bestDist < 0 || d < bestDist) {
          bestDist = d;
          best = i;
        }
      }
      out.setPixel(x, y, uint(best));
    }
  return out;
}

// The 256-colour image shows the picture flattened over black where the mask lets it through,
// which is what old renderers without alpha display.
QByteArray Encode8(const QImage& argb) {
  const int w = argb.width();
  const int h = argb.height();
  QImage flat(w, h, QImage::Format_RGB32);
  flat.fill(Qt::black);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const QRgb p = argb.pixel(x, y);
      if (qAlpha(p) >= kAlphaCut) flat.setPixel(x, y, qRgb(qRed(p), qGreen(p), qBlue(p)));
    }
  const QImage indexed = ToIndexed(flat);
  QList<QRgb> table = indexed.colorTable();
  if (table.size() > 256) throw std::runtime_error("palette over 256 colours");
  while (table.size() < 256) table.append(qRgb(0, 0, 0));

  QByteArray out;
  AppendInfoHeader(out, w, h, 8, quint32(dib::RowBytes(w, 8) * h), 256);
  for (QRgb c : table) {
    out.append(char(qBlue(c)));
    out.append(char(qGreen(c)));
    out.append(char(qRed(c)));
    out.append('\0');
  }
  dib::AppendRows(out, w, h, 8, [&](int y) {
    out.append(reinterpret_cast<const char*>(indexed.constScanLine(y)), w);
  });
  AppendAndMask(out, argb);
  return out;
}

}  // namespace

QByteArray EncodeIco(const std::vector<IcoImage>& images) {
  std::vector<QByteArray> bodies;
  for (const IcoImage& entry : images) {
    const QImage argb = entry.image.convertToFormat(QImage::Format_ARGB32);
    if (argb.width() > 256 || argb.height() > 256) throw std::runtime_error("icon over 256 px");
    if (entry.bits == 32)
      bodies.push_back(Encode32(argb));
    else if (entry.bits == 8)
      bodies.push_back(Encode8(argb));
    else
      throw std::runtime_error("icon depth must be 8 or 32");
  }

  QByteArray out;
  dib::PutU16(out, 0);
  dib::PutU16(out, 1);  // icon, not cursor
  dib::PutU16(out, quint16(images.size()));
  quint32 offset = quint32(6 + 16 * images.size());
  for (size_t i = 0; i < images.size(); ++i) {
    const QImage& img = images[i].image;
    out.append(char(img.width() == 256 ? 0 : img.width()));
    out.append(char(img.height() == 256 ? 0 : img.height()));
    out.append('\0');  // colour count: 0 for 256 colours and above
    out.append('\0');
    dib::PutU16(out, 1);
    dib::PutU16(out, quint16(images[i].bits));
    dib::PutU32(out, quint32(bodies[i].size()));
    dib::PutU32(out, offset);
    offset += quint32(bodies[i].size());
  }
  for (const QByteArray& body : bodies) out.append(body);
  return out;
}

bool WriteIco(const std::vector<IcoImage>& images, const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
  const QByteArray bytes = EncodeIco(images);
  return file.write(bytes) == bytes.size();
}

}  // namespace skin
