/*
 * An image is turned into a complete BMP in memory, headers first and pixel rows after, and then
 * written in one go. The row writer also serves 32-bit output, where alpha follows the three
 * colours.
 */
#include "tools/BmpFile.h"

#include <QFile>

#include "tools/DibBytes.h"

namespace skin {

void AppendPixelRows(QByteArray& out, const QImage& image, int bits) {
  dib::AppendRows(out, image.width(), image.height(), bits, [&](int y) {
    // The cast needs an image of four bytes a pixel in QRgb order, whatever `bits` is; EncodeBmp24
    // converts to RGB32 first for this reason.
    const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      out.append(char(qBlue(line[x])));
      out.append(char(qGreen(line[x])));
      out.append(char(qRed(line[x])));
      if (bits == 32) out.append(char(qAlpha(line[x])));
    }
  });
}

QByteArray EncodeBmp24(const QImage& image) {
  const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
  const int w = rgb.width();
  const int h = rgb.height();
  const quint32 dataOffset = 14 + dib::kInfoHeaderBytes;
  // Padding counts: a 3 by 2 image has 9 colour bytes a row, stored as 12, so 24 here and 78 for
  // the file with its 54 header bytes.
  const quint32 dataSize = quint32(dib::RowBytes(w, 24)) * quint32(h);

  QByteArray out;
  out.reserve(int(dataOffset + dataSize));
  out.append("BM", 2);
  dib::PutU32(out, dataOffset + dataSize);
  dib::PutU32(out, 0);  // two reserved words
  dib::PutU32(out, dataOffset);
  dib::AppendInfoHeader(out, {.width = w,
                              .height = h,
                              .bitsPerPixel = 24,
                              .imageBytes = dataSize,
                              .pixelsPerMetre = 2835});  // 72 dpi
  AppendPixelRows(out, rgb, 24);
  return out;
}

bool WriteBmp24(const QImage& image, const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
  const QByteArray bytes = EncodeBmp24(image);
  return file.write(bytes) == bytes.size();
}

}  // namespace skin
