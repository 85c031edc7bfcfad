#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bench/peers/Home.h"
#include "bench/peers/Peers.h"
#include "bench/peers/ProcStats.h"
#include "bench/peers/Windows.h"
#include "tests/e2e/Process.h"

// One start of one player: its own Xvfb, without a window manager, and a pristine home. The
// player is killed when this goes; its home goes with it.
class Launch {
 public:
  Launch(const Peer& peer, const std::vector<std::string>& argv);

  // Milliseconds from exec to its main window mapped and painted (for ours, to the skin on
  // screen as bench_startup_idle times it); nullopt when that took over 20 s.
  std::optional<double> WaitReady();
  // Until it holds mp3 open, which it was started with or, for ours, is given now through its
  // open dialog; ours is then told to play it if play is set.
  bool Hold(const std::string& mp3, bool play);
  // CPU, wake-ups and memory over `seconds`, after `settle` for it to calm down.
  ProcWindow Measure(std::chrono::milliseconds settle, std::chrono::milliseconds seconds);
  pid_t Pid() const { return child_->Pid(); }

 private:
  const Peer& peer_;
  XServer x_;
  PristineHome home_;
  std::chrono::steady_clock::time_point start_;
  std::unique_ptr<ChildProcess> child_;
  Window window_ = 0;
};
