#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <vector>

namespace skin {

struct IcoImage {
  QImage image;  // any format; alpha decides the AND mask
  int bits;      // 8 (256-colour palette) or 32 (BGRA)
};

// A Windows .ico holding every image as a DIB with its AND mask.
QByteArray EncodeIco(const std::vector<IcoImage>& images);
bool WriteIco(const std::vector<IcoImage>& images, const QString& path);

}  // namespace skin
