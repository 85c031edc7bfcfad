#pragma once

#include <memory>
#include <string>

#include "forms/Component.h"

class QWidget;

// A component seen in its form: a box in the client area, shown or hidden, drawn over every
// control made before it and under every one made after.
class TControl : public TComponent {
 public:
  ~TControl() override;

  // Each redraws the box with what lies beneath and above; the state it has changes nothing.
  void Show();
  void Hide();
  bool Visible() const;

  // What screen readers call the control (UTF-8); a change is announced to them.
  std::string AccessibleName() const;
  void SetAccessibleName(const std::string& name);

  // The control's widget. For the form library and tests only.
  QWidget* Widget() const { return widget_.get(); }

 protected:
  // Takes widget, made without a parent, into the owner's client area.
  TControl(TForm& owner, TBounds box, bool visible, std::unique_ptr<QWidget> widget);

  // The state Show, Hide and Visible work on: by default the widget's own.
  virtual bool Shown() const;
  virtual void SetShown(bool shown);

 private:
  std::unique_ptr<QWidget> widget_;
};
