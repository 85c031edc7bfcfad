#include "forms/LastPointer.h"

#include <QCursor>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QRect>
#include <QWidget>
#include <QWindow>

namespace forms::detail {

void LastPointer::Install(QWindow& window) {
  window.installEventFilter(new LastPointer(window));  // the window owns it
}

const LastPointer* LastPointer::Of(const QWidget& control) {
  const QWindow* window = control.window()->windowHandle();
  return window ? window->findChild<LastPointer*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

LastPointer::LastPointer(QWindow& window) : QObject(&window), window_(window) {}

bool LastPointer::MayBeIn(const QRect& box) const {
  if (seen_ == Seen::Unasked) {
    seen_ = Seen::At;
    global_ = QCursor::pos();
  }
  switch (seen_) {
    case Seen::Unasked:
    case Seen::Unknown:
      return true;
    case Seen::Away:
      return false;
    case Seen::At:
      break;
  }
  // A pixel of slack: on a scaled screen the events' places are rounded one way, Qt's own look-up
  // of the pointer another.
  return box.adjusted(-1, -1, 1, 1).contains(window_.mapFromGlobal(global_));
}

bool LastPointer::eventFilter(QObject*, QEvent* event) {
  switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
      seen_ = Seen::At;
      global_ = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
      break;
    case QEvent::Enter:
      seen_ = Seen::At;
      global_ = static_cast<QEnterEvent*>(event)->globalPosition().toPoint();
      break;
    case QEvent::Leave:
      seen_ = Seen::Away;
      break;
    // While a modal window blocks this one, Qt drops its pointer events, and a drag's pointer
    // belongs to the drag: the pointer may be anywhere.
    case QEvent::WindowBlocked:
    case QEvent::DragEnter:
    case QEvent::DragMove:
      seen_ = Seen::Unknown;
      break;
    // Asked once when next needed, where nothing was seen for a while, rather than on every
    // change after.
    case QEvent::WindowUnblocked:
    case QEvent::DragLeave:
    case QEvent::Drop:
      seen_ = Seen::Unasked;
      break;
    default:
      break;
  }
  return false;
}

}  // namespace forms::detail
