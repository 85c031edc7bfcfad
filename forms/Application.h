#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "forms/DesktopDialogs.h"
#include "forms/FormHost.h"
#include "forms/Object.h"

class QApplication;
class TForm;

// The one application object: title, main window, event loop, and the catch that keeps every
// handler's exception out of Qt.
class TApplication : public TObject, public FormHost {
 public:
  TApplication(int& argc, char** argv);
  ~TApplication() override;
  TApplication(const TApplication&) = delete;
  TApplication& operator=(const TApplication&) = delete;

  // Prepares Qt; uses the QApplication already there when a test made one.
  void Initialize();

  // Task-bar name of the main window and caption of every later error box.
  void SetTitle(const std::string& title);

  // Constructs F(*this, args...), stores it in ref and owns it. The first form becomes the main
  // form; its native window is created, hidden.
  template <class F, class... Args>
  void CreateForm(F*& ref, Args&&... args) {
    auto form = std::make_unique<F>(*this, std::forward<Args>(args)...);
    ref = form.get();
    AdoptForm(std::move(form));
  }
  TForm* MainForm() const override { return main_form_; }

  // Shows the main form and dispatches events until Terminate() is reached.
  void Run();
  // Posts a quit request; the loop returns when it reaches it.
  void Terminate() override;
  bool Terminated() const { return terminated_; }

  // Runs one event handler; whatever it throws ends here (see HandleException).
  void Dispatch(const std::function<void()>& handler) noexcept override;
  // True while a handler runs, also while it waits in a modal dialog or on something slow.
  bool Dispatching() const { return dispatching_ > 0; }
  // Called each time the last handler under way has returned: whatever watches the window's
  // state sees every change of it there, without polling.
  void SetDispatchObserver(std::function<void()> observer) { observer_ = std::move(observer); }
  // For a handler that waits on something slow: lets the desktop see the program alive meanwhile
  // (the window manager's pings are answered, windows repaint) while no other handler runs: input,
  // timer ticks and socket events wait for the loop, and a form closed meanwhile closes once the
  // handler has returned.
  void KeepResponding();
  // True when the form's close was held back by KeepResponding; it is asked again later.
  bool HoldClose(TForm& form) override;
  // EAbort: dropped. Exception: error box captioned with the title. Anything else: a box
  // captioned "Application Error".
  void HandleException(std::exception_ptr error) noexcept;
  // The error box for one exception.
  void ShowException(const std::exception& error);

  DesktopDialogs& Dialogs() override { return *dialogs_; }
  void SetDialogs(std::unique_ptr<DesktopDialogs> dialogs);

  // Destroys the forms it owns (and with them every component).
  void DestroyForms();

 private:
  void AdoptForm(std::unique_ptr<TForm> form);
  // Once no handler waits any more: the held closes are asked again, the held input taken.
  void ReleaseHeld();

  int& argc_;
  char** argv_;
  std::unique_ptr<QApplication> own_qt_;
  std::unique_ptr<DesktopDialogs> dialogs_;
  std::vector<std::unique_ptr<TForm>> forms_;
  TForm* main_form_ = nullptr;
  std::string title_;
  bool terminated_ = false;
  int dispatching_ = 0;  // handlers under way, one inside another only through modal dialogs
  bool responding_ = false;
  bool held_ = false;  // KeepResponding held something back since the last release
  std::vector<TForm*> heldCloses_;
  std::function<void()> observer_;
};

// The error box's text: the message with a full stop appended when its last character sorts
// after ".".
std::string ErrorBoxText(const std::string& message);
