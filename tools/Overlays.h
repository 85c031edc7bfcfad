#pragma once

#include <QImage>
#include <QRect>
#include <QString>
#include <vector>

#include "tools/Scene.h"

namespace skin {

struct Picture {
  QString name;  // file name without .bmp
  QImage image;  // at its stored size
  QRect box;     // where the window shows it, cut to this size
};

// The skin as stored plus every overlay, each cut from the displayed skin (or from a version of
// the scene that differs only in the overlay's own area) and then recoloured where it should
// change.
std::vector<Picture> PaintPictures();

}  // namespace skin
