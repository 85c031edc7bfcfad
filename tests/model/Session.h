#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "playback/MediaBackend.h"
#include "tests/model/Steps.h"

// The files a session offers the open dialog, and the media layer that plays them: the simulated
// one with its manual clock, or a real one (then the clock is real time and the files exist).
struct SessionMedia {
  std::vector<GoodFile> good;
  std::vector<BadFile> bad;
  MediaBackendFactory real;  // empty: the simulated media
};

// How often a run met what the rules are about.
struct Coverage {
  std::uint64_t opens = 0, failedOpens = 0, plays = 0, pauses = 0, ends = 0, repeats = 0,
                notOpenBoxes = 0, programs = 0;
  Coverage& operator+=(const Coverage& other);
  bool Broad() const;  // each met at least once
  std::string Describe() const;
};

// One program at a time over the media: a fresh window and module state, driven by steps through
// the window's own bindings and the application's dispatch, as clicks and ticks reach it, with
// what must always hold checked after every step. Closing the window or the exit button ends the
// program; the next step starts a new one.
class Session {
 public:
  explicit Session(SessionMedia media);
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  // Runs one step; the broken rules it leaves, one a line, or empty when all holds.
  std::string Do(const Step& step);
  // "eye=ins started=0 pause=1 repeat=0 device=open bar=2500/10000 timers=1,2,W"
  std::string State() const;
  const Coverage& Seen() const { return seen_; }

 private:
  struct Program;
  struct Snapshot;

  void Start();
  void RunStep(const Step& step);
  void TickTimer(int timer);
  void AdvanceClock(std::int32_t arg);
  std::string Check(const Step& step, const Snapshot& before);
  Snapshot Take() const;

  SessionMedia media_;
  std::unique_ptr<Program> program_;
  // What the session knows from the steps alone: facts the window must agree with.
  bool loaded_ = false;            // a medium opened and not closed since
  bool everOpened_ = false;        // the bar's range was set by an open
  bool pausedSinceStart_ = false;  // the pause button was pressed since playback last started
  std::string name_;               // the name of the medium last opened
  std::vector<int> ticked_;        // the timers that ticked during the step
  bool ended_ = false;             // the step ended the program
  Coverage seen_;
};
