#pragma once

#include <QObject>
#include <QPoint>

class QRect;
class QWidget;
class QWindow;

namespace forms::detail {

// Where one window last saw the pointer, from the events it receives anyway, so that a control can
// tell whether the pointer may be over its box without asking the X server (a round trip).
class LastPointer : public QObject {
  // So that Of() finds it among the window's children by its type.
  Q_OBJECT

 public:
  // Watches window's events for as long as window lives.
  static void Install(QWindow& window);
  // The one of the top-level window that holds control; none before that window is first shown.
  static const LastPointer* Of(const QWidget& control);

  // Whether the pointer may lie in box, in the window's own pixels: also when it is not known.
  // Where nothing has told the window, the display is asked, once.
  bool MayBeIn(const QRect& box) const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Unasked: no event has told where it is, but none is kept from the window either, so one
  // look-up holds until the next event. Unknown: while a modal window or a drag has the pointer.
  enum class Seen { Unasked, Unknown, Away, At };
  explicit LastPointer(QWindow& window);

  QWindow& window_;
  // A window the pointer never crosses gets no event at all; asked, it stays known.
  mutable Seen seen_ = Seen::Unasked;
  // On the screen, so that a window moved under a resting pointer still finds it.
  mutable QPoint global_;
};

}  // namespace forms::detail
