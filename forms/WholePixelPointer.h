#pragma once

#include <QObject>

class QWindow;

namespace forms::detail {

// On a scaled screen a window pixel is a block of device pixels, and Qt rounds the pointer's
// place to the nearest window pixel: the right and lower half of each block would count as the
// next pixel, and a click there could reach the neighbouring button. This floors the pointer's
// place of every mouse event of one window to the pixel whose block it is in.
class WholePixelPointer : public QObject {
 public:
  // Filters window's mouse events for as long as window lives.
  static void Install(QWindow& window);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  explicit WholePixelPointer(QWindow& window);
};

}  // namespace forms::detail
