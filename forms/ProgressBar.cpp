#include "forms/ProgressBar.h"

#include <QApplication>
#include <QPaintEngine>
#include <QPainter>
#include <QProgressBar>
#include <QProxyStyle>
#include <QStyleOptionProgressBar>
#include <algorithm>
#include <cstring>
#include <list>
#include <memory>

namespace {

// Everything the style reads of a bar to draw it.
bool SameLook(const QStyleOptionProgressBar& a, const QStyleOptionProgressBar& b) {
  return a.rect.size() == b.rect.size() && a.state == b.state && a.direction == b.direction &&
         a.palette.cacheKey() == b.palette.cacheKey() &&
         a.palette.currentColorGroup() == b.palette.currentColorGroup() && a.minimum == b.minimum &&
         a.maximum == b.maximum && a.progress == b.progress && a.textVisible == b.textVisible &&
         a.text == b.text && a.textAlignment == b.textAlignment &&
         a.invertedAppearance == b.invertedAppearance && a.bottomToTop == b.bottomToTop;
}

bool SamePixels(const QImage& target, QPoint at, const QImage& part) {
  const auto bytes = static_cast<std::size_t>(part.width()) * 4;
  for (int y = 0; y < part.height(); ++y)
    if (std::memcmp(target.constScanLine(at.y() + y) + at.x() * 4, part.constScanLine(y), bytes))
      return false;
  return true;
}

// The application's style, except that a bar is drawn once for each look it takes over each
// background it lies on and then copied: a bar whose value holds still is repainted whenever a
// picture beneath it blinks, and the style's rounded, filled paths cost far more than a copy.
// The background is part of the key because the antialiased corners let it show through, and
// blending a finished bar onto it would round differently from the style blending each layer in
// turn; so the bar is drawn onto a copy of what lies beneath, pixel for pixel as it would be
// drawn in place, and that copy is put back whole.
class CachedBarStyle : public QProxyStyle {
 public:
  CachedBarStyle() : QProxyStyle(QApplication::style()->name()) {}

  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget) const override {
    const auto* bar = qstyleoption_cast<const QStyleOptionProgressBar*>(option);
    QImage* target = element == CE_ProgressBar && bar ? Target(*painter) : nullptr;
    const QRect box = target ? DeviceBox(*painter, bar->rect) : QRect();
    if (box.isEmpty() || !target->rect().contains(box) || target->depth() != 32) {
      QProxyStyle::drawControl(element, option, painter, widget);
      return;
    }
    const QImage& drawn = Drawn(*bar, *target, box, painter->deviceTransform().m11(), widget);
    painter->save();
    painter->setCompositionMode(QPainter::CompositionMode_Source);
    painter->drawImage(bar->rect.topLeft(), drawn);
    painter->restore();
  }

 private:
  struct Drawing {
    QStyleOptionProgressBar look;
    QImage beneath;
    QImage drawn;
  };
  // The bar lies on two backgrounds, the skin and a picture blinking over it: room for both at
  // the value it shows and at the one before.
  static constexpr std::size_t kDrawings = 4;

  // The image the painter draws into, where what lies beneath can be read.
  static QImage* Target(QPainter& painter) {
    QPaintEngine* engine = painter.paintEngine();
    QPaintDevice* device = engine ? engine->paintDevice() : nullptr;
    return device && device->devType() == QInternal::Image ? static_cast<QImage*>(device) : nullptr;
  }

  // The device pixels the box covers, when it covers whole ones at an even scale.
  static QRect DeviceBox(const QPainter& painter, const QRect& box) {
    const QTransform& t = painter.deviceTransform();
    if (t.type() > QTransform::TxScale || t.m11() != t.m22() || t.m11() <= 0) return {};
    const QRectF mapped = t.mapRect(QRectF(box));
    const QRect whole = mapped.toRect();
    return QRectF(whole) == mapped ? whole : QRect();
  }

  const QImage& Drawn(const QStyleOptionProgressBar& bar, const QImage& target, const QRect& box,
                      qreal ratio, const QWidget* widget) const {
    for (auto it = drawings_.begin(); it != drawings_.end(); ++it) {
      // The same box in the bar's pixels and in the device's: the same scale.
      if (it->beneath.size() != box.size() || it->beneath.format() != target.format() ||
          !SameLook(it->look, bar) || !SamePixels(target, box.topLeft(), it->beneath))
        continue;
      drawings_.splice(drawings_.begin(), drawings_, it);
      return drawings_.front().drawn;
    }
    Drawing drawing{bar, target.copy(box), {}};
    drawing.look.rect.moveTopLeft({0, 0});
    drawing.drawn = drawing.beneath.copy();
    drawing.drawn.setDevicePixelRatio(ratio);
    {
      QPainter painter(&drawing.drawn);
      QProxyStyle::drawControl(CE_ProgressBar, &drawing.look, &painter, widget);
    }
    drawings_.push_front(std::move(drawing));
    if (drawings_.size() > kDrawings) drawings_.pop_back();
    return drawings_.front().drawn;
  }

  mutable std::list<Drawing> drawings_;  // the latest used first
};

// QProgressBar itself stays: it decides when a new value is worth a repaint, and screen readers
// read its range and value.
class VerticalBar : public QProgressBar {
 public:
  VerticalBar() {
    setStyle(&style_);
    setOrientation(Qt::Vertical);
    setTextVisible(false);
    setFocusPolicy(Qt::NoFocus);
  }
  // The widget lets go of its style before the style goes.
  ~VerticalBar() override { setStyle(nullptr); }

 private:
  CachedBarStyle style_;
};

}  // namespace

TProgressBar::TProgressBar(TForm& owner, TBounds box)
    : TControl(owner, box, true, std::make_unique<VerticalBar>()) {
  Sync();
}

void TProgressBar::SetMax(std::int32_t max) {
  max_ = std::max<std::int32_t>(max, 0);
  position_ = std::min(position_, max_);
  Sync();
}

void TProgressBar::SetPosition(std::int32_t position) {
  position_ = std::clamp<std::int32_t>(position, 0, max_);
  Sync();
}

void TProgressBar::Sync() {
  // Qt animates a bar whose range is empty as "busy"; an empty range is shown as an empty bar.
  const int top = max_ > 0 ? max_ : 1;
  auto* bar = static_cast<QProgressBar*>(Widget());  // a VerticalBar
  if (bar->maximum() != top) bar->setRange(0, top);
  bar->setValue(position_);
}
