#include "tools/BmpFile.h"

#include <QFile>

#include "tools/LeBytes.h"

namespace skin {

QByteArray EncodeBmp24(const QImage& image) {
  const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
  const int w = rgb.width();
  const int h = rgb.height();
  const int stride = (w * 3 + 3) & ~3;
  const quint32 dataOffset = 14 + 40;
  const quint32 dataSize = quint32(stride) * quint32(h);

  QByteArray out;
  out.reserve(int(dataOffset + dataSize));
  out.append("BM", 2);
  PutU32(out, dataOffset + dataSize);
  PutU32(out, 0);  // two reserved words
  PutU32(out, dataOffset);

  PutU32(out, 40);
  PutU32(out, quint32(w));
  PutU32(out, quint32(h));  // positive height: bottom-up
  PutU16(out, 1);           // planes
  PutU16(out, 24);          // bits per pixel
  PutU32(out, 0);           // BI_RGB
  PutU32(out, dataSize);
  PutU32(out, 2835);  // 72 dpi
  PutU32(out, 2835);
  PutU32(out, 0);  // no palette
  PutU32(out, 0);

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

bool WriteBmp24(const QImage& image, const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
  const QByteArray bytes = EncodeBmp24(image);
  return file.write(bytes) == bytes.size();
}

}  // namespace skin
