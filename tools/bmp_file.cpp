#include "tools/bmp_file.h"

#include <QFile>

#include "tools/le_bytes.h"

namespace skin {

QByteArray encodeBmp24(const QImage& image) {
  const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
  const int w = rgb.width();
  const int h = rgb.height();
  const int stride = (w * 3 + 3) & ~3;
  const quint32 dataOffset = 14 + 40;
  const quint32 dataSize = quint32(stride) * quint32(h);

  QByteArray out;
  out.reserve(int(dataOffset + dataSize));
  out.append("BM", 2);
  putU32(out, dataOffset + dataSize);
  putU32(out, 0);  // two reserved words
  putU32(out, dataOffset);

  putU32(out, 40);
  putU32(out, quint32(w));
  putU32(out, quint32(h));  // positive height: bottom-up
  putU16(out, 1);           // planes
  putU16(out, 24);          // bits per pixel
  putU32(out, 0);           // BI_RGB
  putU32(out, dataSize);
  putU32(out, 2835);  // 72 dpi
  putU32(out, 2835);
  putU32(out, 0);  // no palette
  putU32(out, 0);

  for (int y = h - 1; y >= 0; --y) {
    const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
    for (int x = 0; x < w; ++x) {
      out.append(char(qBlue(line[x])));
      out.append(char(qGreen(line[x])));
      out.append(char(qRed(line[x])));
    }
    for (int pad = w * 3; pad < stride; ++pad) out.append('\0');
  }
  return out;
}

bool writeBmp24(const QImage& image, const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
  const QByteArray bytes = encodeBmp24(image);
  return file.write(bytes) == bytes.size();
}

}  // namespace skin
