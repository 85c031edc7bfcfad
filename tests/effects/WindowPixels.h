#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QImage>
#include <QObject>
#include <QRect>
#include <QWidget>
#include <QtTest/QTest>

#include <functional>

#include "forms/Form.h"

// What the window shows within one control's box, as the desktop would get it.
inline QImage GrabBox(const TForm& form, const QWidget* control) {
  return form.Window()->grab(control->geometry()).toImage().convertToFormat(QImage::Format_RGB32);
}

// Pixels that differ between two grabs of the same box and satisfy `keep` in `after`.
inline int CountChanged(
    const QImage& before, const QImage& after,
    const std::function<bool(QRgb)>& keep = [](QRgb) { return true; }) {
  int count = 0;
  for (int y = 0; y < after.height(); ++y)
    for (int x = 0; x < after.width(); ++x)
      if (before.pixel(x, y) != after.pixel(x, y) && keep(after.pixel(x, y))) ++count;
  return count;
}

// The smallest rectangle holding every pixel that differs between two grabs of the same box.
inline QRect ChangedBounds(const QImage& before, const QImage& after) {
  QRect bounds;
  for (int y = 0; y < after.height(); ++y)
    for (int x = 0; x < after.width(); ++x)
      if (before.pixel(x, y) != after.pixel(x, y)) bounds |= QRect(x, y, 1, 1);
  return bounds;
}

// Shows the window and waits until the desktop has drawn it, so that later paints are only
// those that a change asks for.
inline bool ShowDrawn(TForm& form) {
  form.Show();
  if (!QTest::qWaitForWindowExposed(form.Window())) return false;
  QCoreApplication::processEvents();
  return true;
}

// Counts the paint events that reach one widget.
class PaintCounter : public QObject {
 public:
  explicit PaintCounter(QWidget* widget) : widget_(widget) { widget_->installEventFilter(this); }
  ~PaintCounter() override { widget_->removeEventFilter(this); }
  PaintCounter(const PaintCounter&) = delete;
  PaintCounter& operator=(const PaintCounter&) = delete;

  int Count() const { return count_; }
  void Reset() { count_ = 0; }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++count_;
    return false;
  }

 private:
  QWidget* widget_;
  int count_ = 0;
};

// Lets every paint that earlier changes asked for happen: asks `sentinel` for a paint and waits
// for it, since the window draws all that is pending in one pass.
inline bool FlushPaints(QWidget* sentinel) {
  PaintCounter painted(sentinel);
  sentinel->update();
  return QTest::qWaitFor([&] { return painted.Count() > 0; }, 5000);
}
