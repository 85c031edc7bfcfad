#include "tests/model/Session.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <sstream>
#include <thread>

#include "forms/Application.h"
#include "playback/ModuleState.h"
#include "playback/SimBackend.h"
#include "tests/model/SessionParts.h"
#include "tests/support/ScriptedApplication.h"
#include "ui/Form1.h"

namespace {

// The eye pictures: idle, loaded, playing, paused.
std::array<TImage*, 4> Eyes(TForm1& f) {
  return {f.play0.get(), f.ins.get(), f.play1.get(), f.play2.get()};
}

TSpeedButton& Button(TForm1& f, int n) {
  TSpeedButton* const buttons[] = {f.SpeedButton1.get(), f.SpeedButton2.get(), f.SpeedButton3.get(),
                                   f.SpeedButton4.get(), f.SpeedButton5.get(), f.SpeedButton6.get(),
                                   f.SpeedButton7.get(), f.SpeedButton8.get(), f.SpeedButton9.get(),
                                   f.SpeedButton10.get()};
  return *buttons[n - 1];
}

TTimer& Timer(TForm1& f, int t) {
  TTimer* const timers[] = {f.Timer1.get(), f.Timer2.get(), f.Wav1.get()};
  return *timers[t];
}

}  // namespace

Coverage& Coverage::operator+=(const Coverage& o) {
  opens += o.opens;
  failedOpens += o.failedOpens;
  plays += o.plays;
  pauses += o.pauses;
  ends += o.ends;
  repeats += o.repeats;
  notOpenBoxes += o.notOpenBoxes;
  programs += o.programs;
  return *this;
}

bool Coverage::Broad() const {
  return opens && failedOpens && plays && pauses && ends && repeats && notOpenBoxes && programs;
}

std::string Coverage::Describe() const {
  std::ostringstream out;
  out << opens << " opens, " << failedOpens << " failed opens, " << plays << " plays, " << pauses
      << " pauses, " << ends << " ends, " << repeats << " repeats at the end, " << notOpenBoxes
      << " not-open boxes, " << programs << " programs ended";
  return out.str();
}

Session::Session(SessionMedia media) : media_(std::move(media)) {
  Start();
}

Session::~Session() = default;

void Session::Start() {
  program_.reset();
  program_ = std::make_unique<Program>(media_);
  loaded_ = everOpened_ = pausedSinceStart_ = false;
  name_.clear();
}

Session::Snapshot Session::Take() const {
  TForm1& f = *program_->form;
  Snapshot s{};
  s.unit = Unit1;
  const std::array<TImage*, 4> eyes = Eyes(f);
  for (int i = 0; i < 4; ++i) s.eyes[i] = eyes[i]->Visible();
  s.repl = f.repl->Visible();
  TImage* const overlays[] = {f.Fire.get(), f.Roga.get(), f.l_wav.get(), f.r_wav.get(),
                              f.Cher.get()};
  for (int i = 0; i < 5; ++i) s.overlays[i] = overlays[i]->Visible();
  for (int t = 0; t < 3; ++t) s.timers[t] = Timer(f, t).Enabled();
  s.bar = f.ProgressBar1->Position();
  s.barMax = f.ProgressBar1->Max();
  s.caption = f.Label1->Caption();
  s.colour = f.Label1->FontColor();
  s.deviceOpen = f.MediaPlayer1->DeviceOpen();
  s.position = f.MediaPlayer1->Position();
  s.messages = program_->Dialogs().Messages.size();
  s.calls = program_->sim.Calls().size();
  s.mode = program_->sim.Mode();
  return s;
}

void Session::TickTimer(int timer) {
  TTimer& t = Timer(*program_->form, timer);
  // A timer that is off gives no tick.
  if (!t.Enabled()) return;
  ticked_.push_back(timer);
  program_->App().Notify(t.OnTimer, &t);
}

void Session::AdvanceClock(std::int32_t arg) {
  TForm1& f = *program_->form;
  const std::int32_t left = std::max(0, Unit1.MediaLength - f.MediaPlayer1->Position());
  const std::int32_t ms = arg == kToEnd ? left : arg == kToEndLess1 ? std::max(0, left - 1) : arg;
  if (!media_.real) return program_->sim.Advance(ms);
  // Real time: a short nap, so that a session of real media stays short.
  std::this_thread::sleep_for(std::chrono::milliseconds(std::min(ms, 1200)));
}

void Session::RunStep(const Step& step) {
  TForm1& f = *program_->form;
  TApplication& app = program_->App();
  ScriptedDialogs& dialogs = program_->Dialogs();
  switch (step.kind) {
    case StepKind::Click: {
      TSpeedButton& b = Button(f, step.arg);
      app.Notify(b.OnClick, &b);
      ended_ = step.arg == 8;
      return;
    }
    case StepKind::OpenGood:
    case StepKind::OpenBad:
    case StepKind::OpenCancel: {
      dialogs.Choices.clear();
      if (step.kind == StepKind::OpenGood) dialogs.Choose(media_.good[step.arg].path);
      if (step.kind == StepKind::OpenBad) dialogs.Choose(media_.bad[step.arg].path);
      dialogs.WhileOpen = [this, mask = step.ticksWhileModal] {
        for (int t = 0; t < 3; ++t)
          if (mask & (1 << t)) TickTimer(t);
      };
      app.Notify(f.SpeedButton1->OnClick, f.SpeedButton1.get());
      dialogs.WhileOpen = nullptr;
      return;
    }
    case StepKind::Tick:
      return TickTimer(step.arg);
    case StepKind::Advance:
      return AdvanceClock(step.arg);
    case StepKind::CloseWindow:
      f.Close();
      ended_ = true;
      return;
  }
}

std::string Session::Do(const Step& step) {
  const Snapshot before = Take();
  ticked_.clear();
  ended_ = false;
  RunStep(step);
  std::string broken = Check(step, before);
  if (ended_) Start();
  return broken;
}

std::string Session::State() const {
  const Snapshot s = Take();
  static const char* const kEyes[] = {"play0", "ins", "play1", "play2"};
  std::string eyes;
  for (int i = 0; i < 4; ++i)
    if (s.eyes[i]) eyes += (eyes.empty() ? "" : "+") + std::string(kEyes[i]);
  std::ostringstream out;
  out << "eye=" << (eyes.empty() ? "none" : eyes) << " started=" << s.unit.PlayStarted
      << " pause=" << s.unit.PauseCount << " repeat=" << s.unit.RepeatOn
      << " device=" << (s.deviceOpen ? "open@" + std::to_string(s.position) : "closed")
      << " bar=" << s.bar << "/" << s.barMax << " timers=" << (s.timers[0] ? "1" : "-")
      << (s.timers[1] ? "2" : "-") << (s.timers[2] ? "W" : "-");
  return out.str();
}
