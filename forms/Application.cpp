#include "forms/Application.h"

#include <algorithm>

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QEventLoop>
#include <QMetaObject>
#include <QWidget>

#include "forms/AccessibleFaces.h"
#include "forms/Exception.h"
#include "forms/Form.h"
#include "forms/ImageTransport.h"
#include "forms/QuitSignals.h"

std::string ErrorBoxText(const std::string& message) {
  if (!message.empty() && static_cast<unsigned char>(message.back()) > '.') return message + ".";
  return message;
}

TApplication::TApplication(int& argc, char** argv)
    : argc_(argc), argv_(argv), dialogs_(MakeQtDialogs()) {}

TApplication::~TApplication() {
  DestroyForms();
}

void TApplication::Initialize() {
  if (!QApplication::instance()) {
    // The skin is pixel art: at a whole number of device pixels to each of ours it stays sharp,
    // at 1.5 its pixels would be one and two wide by turns.
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
        Qt::HighDpiScaleFactorRoundingPolicy::Round);
    forms::detail::PreferSocketImageTransport();
    own_qt_ = std::make_unique<QApplication>(argc_, argv_);
    forms::detail::WidenImageSocket();
  }
  forms::detail::InstallAccessibleFaces();
  // The main form ends the program itself; a closing dialog must not.
  QApplication::setQuitOnLastWindowClosed(false);
}

void TApplication::SetTitle(const std::string& title) {
  title_ = title;
  if (main_form_) main_form_->Window()->setWindowIconText(QString::fromStdString(title_));
}

void TApplication::AdoptForm(std::unique_ptr<TForm> form) {
  if (!main_form_) {
    main_form_ = form.get();
    main_form_->Window()->setWindowIconText(QString::fromStdString(title_));
  }
  form->Window()->winId();  // the native window exists from here on, hidden
  forms_.push_back(std::move(form));
}

void TApplication::Run() {
  // A signal to end the program closes the main form as the desktop's close does, so the form's
  // own close handler runs and the loop ends with the usual shutdown. Caught from before the
  // window shows: once it is seen, a session may send one at any moment.
  forms::detail::QuitSignals quit([this] {
    if (main_form_)
      main_form_->Close();
    else
      Terminate();
  });
  if (main_form_) main_form_->Show();
  QApplication::exec();
}

void TApplication::Terminate() {
  terminated_ = true;
  // Queued, so that the loop returns only once it reaches the request.
  QMetaObject::invokeMethod(
      QCoreApplication::instance(), [] { QCoreApplication::quit(); }, Qt::QueuedConnection);
}

void TApplication::Dispatch(const std::function<void()>& handler) noexcept {
  ++dispatching_;
  try {
    handler();
  } catch (...) {
    HandleException(std::current_exception());
  }
  if (--dispatching_ != 0) return;
  ReleaseHeld();
  if (!observer_) return;
  try {
    observer_();
  } catch (...) {
    // An observer only reports; the loop must go on.
  }
}

void TApplication::KeepResponding() {
  if (responding_) return;
  responding_ = true;
  // Qt answers _NET_WM_PING while it takes the window system's events; these flags keep back
  // everything that could start a handler.
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents |
                                  QEventLoop::ExcludeSocketNotifiers |
                                  QEventLoop::X11ExcludeTimers);
  responding_ = false;
  held_ = true;
  if (dispatching_ == 0) ReleaseHeld();
}

bool TApplication::HoldClose(TForm& form) {
  if (!responding_) return false;
  if (std::find(heldCloses_.begin(), heldCloses_.end(), &form) == heldCloses_.end())
    heldCloses_.push_back(&form);
  return true;
}

void TApplication::ReleaseHeld() {
  if (!held_) return;
  held_ = false;
  for (TForm* form : heldCloses_)
    QMetaObject::invokeMethod(
        form->Window(), [form] { form->Close(); }, Qt::QueuedConnection);
  heldCloses_.clear();
  // Qt keeps the input it held back aside and takes it only once the loop is woken.
  if (auto* dispatcher = QAbstractEventDispatcher::instance()) dispatcher->wakeUp();
}

void TApplication::HandleException(std::exception_ptr error) noexcept {
  try {
    try {
      std::rethrow_exception(error);
    } catch (const EAbort&) {
    } catch (const Exception& e) {
      ShowException(e);
    } catch (const std::exception& e) {
      dialogs_->ShowMessage("Application Error", ErrorBoxText(e.what()));
    } catch (...) {
      dialogs_->ShowMessage("Application Error", "Unknown exception.");
    }
  } catch (...) {
    // Nothing is left to report with; the loop must go on.
  }
}

void TApplication::ShowException(const std::exception& error) {
  dialogs_->ShowMessage(title_, ErrorBoxText(error.what()));
}

void TApplication::SetDialogs(std::unique_ptr<DesktopDialogs> dialogs) {
  dialogs_ = std::move(dialogs);
}

void TApplication::DestroyForms() {
  main_form_ = nullptr;
  heldCloses_.clear();
  while (!forms_.empty()) forms_.pop_back();
}
