#pragma once

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <functional>

// Runs `inside` on the modal dialog of type D once it is open; the desktop's dialogs run their
// own loop, so the test acts from a timer of that loop.
template <class D>
class WhenOpen {
 public:
  explicit WhenOpen(std::function<void(D&)> inside) : inside_(std::move(inside)) {
    QObject::connect(&poll_, &QTimer::timeout, [this] {
      if (auto* dialog = qobject_cast<D*>(QApplication::activeModalWidget())) {
        poll_.stop();
        found_ = true;
        inside_(*dialog);
      }
    });
    poll_.start(10);
  }
  bool Found() const { return found_; }

 private:
  std::function<void(D&)> inside_;
  QTimer poll_;
  bool found_ = false;
};
