/*
 * Draws a flat button whose frame shows only under the pointer or during a press, and makes a
 * click of a left press released inside the box. Mouse events set three flags and ask for a
 * repaint, which derives the frame from them. Clicks by mouse, by screen reader and through
 * Click() all end in the same notification.
 */
#include "forms/SpeedButton.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWidget>
#include <functional>
#include <memory>
#include <utility>

#include "forms/AccessibleFaces.h"

namespace {

// The button's frames and the press that becomes a click; the click goes to a callback, as does
// a screen reader's press action.
class SpeedButtonWidget : public QWidget, public forms::detail::AccessibleSource {
 public:
  explicit SpeedButtonWidget(std::function<void()> click) : click_(std::move(click)) {
    setFocusPolicy(Qt::NoFocus);
  }

  QAccessibleInterface* MakeAccessible() override {
    return forms::detail::ButtonFace(this, click_);
  }

 protected:
  void enterEvent(QEnterEvent*) override { SetHover(true); }
  void leaveEvent(QEvent*) override { SetHover(false); }

  void mousePressEvent(QMouseEvent* event) override {
    if (event->button() != Qt::LeftButton) return;
    pressed_ = true;
    inside_ = true;
    update();
  }

  void mouseMoveEvent(QMouseEvent* event) override {
    // Qt keeps sending moves to the pressed widget even outside its box, so the frame can follow
    // the pointer out and back in.
    if (!pressed_) return;
    const bool inside = rect().contains(event->position().toPoint());
    if (inside != inside_) {
      inside_ = inside;
      update();
    }
  }

  void mouseReleaseEvent(QMouseEvent* event) override {
    if (event->button() != Qt::LeftButton || !pressed_) return;
    pressed_ = false;
    // Hover may be out of date after a drag, so it is taken from where the button was released.
    hover_ = rect().contains(event->position().toPoint());
    update();
    // Comes last, once the flags are settled, because the handler may run any code.
    if (hover_) click_();
  }

  void paintEvent(QPaintEvent*) override {
    const bool sunken = pressed_ && inside_;
    // Held but dragged outside, the button looks raised again, showing that a release there will
    // not click.
    const bool raised = pressed_ ? !inside_ : hover_;
    if (!sunken && !raised) return;
    const QColor light = palette().color(QPalette::Light);
    const QColor dark = palette().color(QPalette::Dark);
    const QColor topLeft = sunken ? dark : light;
    const QColor bottomRight = sunken ? light : dark;
    QPainter painter(this);
    // The last pixel column: a width of 20 gives r = 19. The top line stops at 18, leaving the
    // corner to the right-hand line.
    const int r = width() - 1;
    const int b = height() - 1;
    painter.setPen(topLeft);
    painter.drawLine(0, 0, r - 1, 0);
    painter.drawLine(0, 0, 0, b - 1);
    painter.setPen(bottomRight);
    painter.drawLine(0, b, r, b);
    painter.drawLine(r, 0, r, b);
  }

 private:
  void SetHover(bool hover) {
    if (hover == hover_) return;
    hover_ = hover;
    update();
  }

  std::function<void()> click_;
  bool hover_ = false;
  bool pressed_ = false;
  bool inside_ = false;
};

}  // namespace

// OnClick is read at each click, so a handler assigned after construction is the one called.
TSpeedButton::TSpeedButton(TForm& owner, TBounds box)
    : TControl(owner, box, true, std::make_unique<SpeedButtonWidget>([this] { Notify(OnClick); })) {
}

void TSpeedButton::Click() {
  Notify(OnClick);
}
