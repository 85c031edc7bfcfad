#pragma once

#include "playback/MediaBackend.h"
#include "playback/ModuleState.h"
#include "playback/SimBackend.h"
#include "tests/support/ApplicationFixture.h"
#include "ui/Form1.h"

// A fresh window over the simulated media layer, with scripted dialogs and fresh module state.
// Handlers and ticks are called directly; the timers' own ticks are never waited for.
class WindowFixture : public ApplicationFixture {
 protected:
  WindowFixture() : WindowFixture(nullptr) {}
  // Over another media layer, such as the real one; Media() then stands idle.
  explicit WindowFixture(MediaBackendFactory media) {
    Unit1 = ModuleState{};
    App().CreateForm(Form1, media ? std::move(media) : media_.Factory());
    form_ = Form1;
  }
  // The window goes before the simulated media it plays on.
  ~WindowFixture() override {
    App().DestroyForms();
    Form1 = nullptr;
  }

  TForm1& Form() { return *form_; }
  SimMedia& Media() { return media_; }

  // Runs a handler as the event loop would: through the application, so that what it throws
  // lands in the error box.
  template <class Handler>
  void Run(Handler handler) {
    // By value: GCC 12 with ASan misreads a member-function pointer captured by reference.
    App().Dispatch([form = form_, handler] { (form->*handler)(form); });
  }

 private:
  SimMedia media_;
  TForm1* form_ = nullptr;
};
