#pragma once

#include <chrono>
#include <cstdint>
#include <string>

#include "tests/support/ScriptedApplication.h"
#include "ui/Form1.h"

// The player's window over the real media layer on fake sinks, driven through its own handlers
// as the event loop drives them, with the open dialog answered from a script.
class SoakWindow {
 public:
  SoakWindow();
  ~SoakWindow();
  SoakWindow(const SoakWindow&) = delete;
  SoakWindow& operator=(const SoakWindow&) = delete;

  template <class Handler>
  void Run(Handler handler) {
    app_.App().Dispatch([form = form_, handler] { (form->*handler)(form); });
  }
  // Chooses path in the open dialog through the open command; the error box's text, or empty.
  std::string Open(const std::string& path);
  // Lets the event loop run (the window's own timers included) for this long.
  std::size_t ErrorBoxes() { return app_.Dialogs().Messages.size(); }
  static void ProcessEvents(std::chrono::milliseconds time);

  TForm1& Form() { return *form_; }

 private:
  ScriptedApplication app_;
  TForm1* form_ = nullptr;
};
