#include "forms/AccessibleFaces.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QMetaObject>
#include <QWidget>
#include <utility>
#include <vector>

namespace forms::detail {

namespace {

QAccessibleInterface* Ask(const QString&, QObject* object) {
  auto* source = dynamic_cast<AccessibleSource*>(object);
  return source ? source->MakeAccessible() : nullptr;
}

class Button : public QAccessibleWidget {
 public:
  Button(QWidget* w, std::function<void()> press)
      : QAccessibleWidget(w, QAccessible::Button), press_(std::move(press)) {}

  QStringList actionNames() const override { return {pressAction()}; }
  // The screen reader waits for the answer: a click that opens a modal dialog would keep it
  // waiting until the dialog closes. So the click is queued, to run from the event loop as a
  // mouse click does.
  void doAction(const QString& action) override {
    if (action != pressAction()) return;
    QMetaObject::invokeMethod(
        widget(),
        [button = widget(), press = press_] {
          const QWidget* modal = QApplication::activeModalWidget();
          if (modal && modal != button->window()) return;
          press();
        },
        Qt::QueuedConnection);
  }
  QStringList keyBindingsForAction(const QString&) const override { return {}; }

 private:
  std::function<void()> press_;
};

class Display : public QAccessibleWidget {
 public:
  Display(QWidget* w, QAccessible::Role role, std::function<bool()> hidden)
      : QAccessibleWidget(w, role), hidden_(std::move(hidden)) {}

  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    if (hidden_()) s.invisible = true;
    return s;
  }

 private:
  std::function<bool()> hidden_;
};

class Window : public QAccessibleWidget {
 public:
  Window(QWidget* w, std::function<QString()> describe)
      : QAccessibleWidget(w, QAccessible::Window), describe_(std::move(describe)) {}

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Description) return describe_();
    return QAccessibleWidget::text(t);
  }

  int childCount() const override { return static_cast<int>(Told().size()); }
  QAccessibleInterface* child(int index) const override {
    const std::vector<QAccessibleInterface*> told = Told();
    return index >= 0 && index < static_cast<int>(told.size()) ? told[index] : nullptr;
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    const std::vector<QAccessibleInterface*> told = Told();
    for (std::size_t i = 0; i < told.size(); ++i)
      if (told[i] == child) return static_cast<int>(i);
    return -1;
  }

 private:
  // An unnamed picture is decoration: a screen reader would only read out "image" for it.
  std::vector<QAccessibleInterface*> Told() const {
    std::vector<QAccessibleInterface*> told;
    for (QObject* object : widget()->children()) {
      auto* control = qobject_cast<QWidget*>(object);
      if (!control || control->isWindow()) continue;
      QAccessibleInterface* face = QAccessible::queryAccessibleInterface(control);
      if (!face) continue;
      if (face->role() == QAccessible::Graphic && face->text(QAccessible::Name).isEmpty()) continue;
      told.push_back(face);
    }
    return told;
  }

  std::function<QString()> describe_;
};

}  // namespace

void InstallAccessibleFaces() {
  static const bool installed = [] {
    QAccessible::installFactory(&Ask);
    return true;
  }();
  (void)installed;
}

QAccessibleInterface* ButtonFace(QWidget* button, std::function<void()> press) {
  return new Button(button, std::move(press));
}

QAccessibleInterface* DisplayFace(QWidget* widget, QAccessible::Role role,
                                  std::function<bool()> hidden) {
  return new Display(widget, role, std::move(hidden));
}

QAccessibleInterface* WindowFace(QWidget* window, std::function<QString()> describe) {
  return new Window(window, std::move(describe));
}

}  // namespace forms::detail
