#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

namespace skin {

// Uncompressed 24-bit BMP (BITMAPINFOHEADER, BI_RGB, no palette), bottom-up rows. Written by
// hand because the player's loader and the tests expect exactly this layout.
QByteArray EncodeBmp24(const QImage& image);
bool WriteBmp24(const QImage& image, const QString& path);

}  // namespace skin
