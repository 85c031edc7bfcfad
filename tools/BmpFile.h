#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

namespace skin {

// Uncompressed 24-bit BMP (BITMAPINFOHEADER, BI_RGB, no palette), bottom-up rows. Written by
// hand because the player's loader and the tests expect exactly this layout.
QByteArray EncodeBmp24(const QImage& image);
bool WriteBmp24(const QImage& image, const QString& path);

// The pixel rows of a DIB at 24 bits (BGR) or 32 bits (BGRA), bottom-up and padded, as a BMP
// file and an ICO image both store them.
void AppendPixelRows(QByteArray& out, const QImage& image, int bits);

}  // namespace skin
