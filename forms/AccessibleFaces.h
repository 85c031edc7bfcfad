#pragma once

#include <QAccessible>
#include <QString>
#include <functional>

class QAccessibleInterface;
class QWidget;

namespace forms::detail {

// A widget that tells assistive technologies (screen readers, through Qt's AT-SPI bridge) what it
// is. Qt asks it once and keeps the answer for the widget's life.
class AccessibleSource {
 public:
  virtual QAccessibleInterface* MakeAccessible() = 0;

 protected:
  ~AccessibleSource() = default;
};

// Lets Qt ask every AccessibleSource; once per process, before the first widget is asked about.
void InstallAccessibleFaces();

// A button pressed through the press action, which clicks it from the event loop; nothing while
// a modal dialog blocks its window, as for the mouse.
QAccessibleInterface* ButtonFace(QWidget* button, std::function<void()> press);
// Something that only shows: text or a picture, named by its accessible name; not shown while
// hidden() holds, whatever Qt thinks of the widget.
QAccessibleInterface* DisplayFace(QWidget* widget, QAccessible::Role role,
                                  std::function<bool()> hidden);
// A top-level window whose description tells the state it shows; only its named or textual
// controls are its children, decoration is left out.
QAccessibleInterface* WindowFace(QWidget* window, std::function<QString()> describe);

}  // namespace forms::detail
