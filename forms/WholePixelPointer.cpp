#include "forms/WholePixelPointer.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QWindow>
#include <cmath>

namespace forms::detail {

void WholePixelPointer::Install(QWindow& window) {
  window.installEventFilter(new WholePixelPointer(window));  // the window owns it
}

WholePixelPointer::WholePixelPointer(QWindow& window) : QObject(&window) {}

bool WholePixelPointer::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
      break;
    default:
      return false;
  }
  const auto* mouse = static_cast<QMouseEvent*>(event);
  const QPointF at = mouse->position();
  const QPointF floored(std::floor(at.x()), std::floor(at.y()));
  if (floored == at) return false;  // also the event sent below
  const QPointF shift = floored - at;
  QMouseEvent whole(mouse->type(), floored, mouse->scenePosition() + shift,
                    mouse->globalPosition() + shift, mouse->button(), mouse->buttons(),
                    mouse->modifiers(), mouse->pointingDevice());
  whole.setTimestamp(mouse->timestamp());
  QCoreApplication::sendEvent(watched, &whole);
  event->setAccepted(whole.isAccepted());
  return true;
}

}  // namespace forms::detail
