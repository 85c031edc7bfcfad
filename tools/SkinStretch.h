#pragma once

#include <QImage>
#include <QRect>
#include <QSize>
#include <vector>

namespace skin {

// The player shows the stored skin stretched into the client area with nearest-neighbour
// sampling. This draws it exactly that way.
QImage DrawStretched(const QImage& stored, QSize shown);

// Which stored pixel each shown pixel comes from, measured from Qt itself so the artwork lines up
// with what the window really displays. The scene is painted in shown coordinates; Store()
// turns such a canvas into a stored picture whose stretched display reproduces it.
class StretchMap {
 public:
  StretchMap(QSize stored, QSize shown);

  QImage Store(const QImage& canvas) const;
  QImage Display(const QImage& stored) const;

 private:
  QSize stored_;
  QSize shown_;
  std::vector<int> srcX_, srcY_;  // shown -> stored
  std::vector<int> repX_, repY_;  // stored -> the shown pixel it stands for
};

// A piece of an image; pixels beyond its edges repeat the nearest edge pixel.
QImage CutExtended(const QImage& image, QRect area);

}  // namespace skin
