#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "forms/Application.h"
#include "playback/ModuleState.h"
#include "playback/SimBackend.h"
#include "tests/model/Session.h"
#include "tests/support/ScriptedApplication.h"
#include "ui/Form1.h"

// What Session.cpp, which runs the steps, and Rules.cpp, which checks them, share.

inline constexpr const char* kTitle = "ТВЛ";

struct Session::Program {
  explicit Program(const SessionMedia& media) {
    App().Initialize();
    App().SetTitle(kTitle);
    for (const GoodFile& f : media.good) sim.AddFile(f.path, f.lengthMs);
    for (const BadFile& f : media.bad) sim.AddBadFile(f.path, f.error);
    Unit1 = ModuleState{};
    App().CreateForm(Form1, media.real ? media.real : sim.Factory());
    form = Form1;
  }
  ~Program() {
    App().DestroyForms();
    Form1 = nullptr;
  }
  TApplication& App() { return scripted.App(); }
  ScriptedDialogs& Dialogs() { return scripted.Dialogs(); }

  SimMedia sim;
  ScriptedApplication scripted;
  TForm1* form = nullptr;
};

// Everything a step may change, read before it and compared after it.
struct Session::Snapshot {
  ModuleState unit;
  bool eyes[4] = {};
  bool repl = false;
  bool overlays[5] = {};
  bool timers[3] = {};
  std::int32_t bar = 0, barMax = 0;
  std::string caption;
  TColor colour = 0;
  bool deviceOpen = false;
  std::int32_t position = 0;  // the device's, as Position reads it
  std::size_t messages = 0;
  std::size_t calls = 0;
  MediaMode mode = MediaMode::NotReady;  // the simulated layer's
};
