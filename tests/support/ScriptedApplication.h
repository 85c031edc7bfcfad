#pragma once

#include <memory>

#include "forms/Application.h"
#include "tests/support/ScriptedDialogs.h"

// An application object as main() makes one, with the desktop's dialogs scripted.
class ScriptedApplication {
 public:
  ScriptedApplication() {
    auto dialogs = std::make_unique<ScriptedDialogs>();
    dialogs_ = dialogs.get();
    app_.SetDialogs(std::move(dialogs));
  }

  TApplication& App() { return app_; }
  ScriptedDialogs& Dialogs() { return *dialogs_; }

 private:
  int argc_ = 1;
  char arg0_[7] = "torvel";
  char* argv_[2] = {arg0_, nullptr};
  TApplication app_{argc_, argv_};
  ScriptedDialogs* dialogs_ = nullptr;  // owned by app_
};
