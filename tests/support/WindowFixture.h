#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "forms/Application.h"
#include "playback/ModuleState.h"
#include "playback/SimBackend.h"
#include "tests/support/ScriptedDialogs.h"
#include "ui/Form1.h"

// A fresh window over the simulated media layer, with scripted dialogs and fresh module state.
// Handlers and ticks are called directly; the timers' own ticks are never waited for.
class WindowFixture : public ::testing::Test {
 protected:
  WindowFixture() : WindowFixture(nullptr) {}
  // Over another media layer, such as the real one; Media() then stands idle.
  explicit WindowFixture(MediaBackendFactory media) : app_(argc_, argv_) {
    Unit1 = ModuleState{};
    app_.Initialize();
    app_.SetTitle("ТВЛ");
    auto dialogs = std::make_unique<ScriptedDialogs>();
    dialogs_ = dialogs.get();
    app_.SetDialogs(std::move(dialogs));
    app_.CreateForm(Form1, media ? std::move(media) : media_.Factory());
    form_ = Form1;
  }
  ~WindowFixture() override {
    app_.DestroyForms();
    Form1 = nullptr;
  }

  TForm1& Form() { return *form_; }
  SimMedia& Media() { return media_; }
  ScriptedDialogs& Dialogs() { return *dialogs_; }
  TApplication& App() { return app_; }

  // Runs a handler as the event loop would: through the application, so that what it throws
  // lands in the error box.
  template <class Handler>
  void Run(Handler handler) {
    // By value: GCC 12 with ASan misreads a member-function pointer captured by reference.
    app_.Dispatch([form = form_, handler] { (form->*handler)(form); });
  }

 private:
  int argc_ = 1;
  char arg0_[7] = "torvel";
  char* argv_[2] = {arg0_, nullptr};
  SimMedia media_;
  TApplication app_;
  ScriptedDialogs* dialogs_ = nullptr;
  TForm1* form_ = nullptr;
};
