#include "forms/InputRegion.h"

#include <QRegion>
#include <QWidget>
#include <QWindow>

namespace forms::detail {

void SetInputRegion(QWidget& window, const QRegion& drawn) {
  QWindow* surface = window.windowHandle();
  if (!surface) return;
  const QMargins frame = surface->frameMargins();
  const QRect client = window.rect().translated(frame.left(), frame.top());
  const QRegion whole(client.marginsAdded(frame));
  const QRegion seeThrough = QRegion(client) - drawn.translated(frame.left(), frame.top());
  if (seeThrough.isEmpty())
    surface->setMask(QRegion());
  else
    surface->setMask(whole - seeThrough);
}

}  // namespace forms::detail
