#pragma once

#include <functional>

#include "forms/DesktopDialogs.h"
#include "forms/Object.h"

class TForm;

// What a form and its components ask of the application that owns them. The application
// implements it, so that neither forms nor components need the application's own header.
class FormHost {
 public:
  // Runs one event handler; whatever it throws is caught and shown there.
  virtual void Dispatch(const std::function<void()>& handler) noexcept = 0;
  // True when the form's close is held back for now; it is asked again later.
  virtual bool HoldClose(TForm& form) = 0;
  virtual TForm* MainForm() const = 0;
  // Posts a quit request; the loop returns when it reaches it.
  virtual void Terminate() = 0;
  virtual DesktopDialogs& Dialogs() = 0;

  // The one way an event property is called: through Dispatch, bound or not.
  void Notify(const TNotifyEvent& handler, TObject* sender) noexcept {
    Dispatch([&] {
      if (handler) handler(sender);
    });
  }

 protected:
  ~FormHost() = default;
};
