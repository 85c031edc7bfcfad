#include "bench/peers/Launch.h"

#include <thread>

#include "bench/peers/OurWindow.h"

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

Launch::Launch(const Peer& peer, const std::vector<std::string>& argv) : peer_(peer) {
  if (peer.configure) peer.configure(home_.Path());
  auto env = home_.Environment(x_.Name());
  for (const auto& [key, value] : peer.env) env[key] = value;
  start_ = Clock::now();
  child_ = std::make_unique<ChildProcess>(argv, env);
}

std::optional<double> Launch::WaitReady() {
  const auto deadline = start_ + 20s;
  const auto window = WaitForWindowOf(x_, Pid(), peer_.windowClass, deadline);
  if (!window) return std::nullopt;
  window_ = *window;
  if (!(peer_.ours ? WaitForSkin(x_, window_, deadline) : WaitPainted(x_, window_, deadline)))
    return std::nullopt;
  return std::chrono::duration<double, std::milli>(Clock::now() - start_).count();
}

bool Launch::Hold(const std::string& mp3, bool play) {
  const auto deadline = Clock::now() + 20s;
  if (peer_.ours) {
    if (!WaitReady()) return false;
    if (!(play ? OpenAndPlay : Open)(x_, window_, Pid(), mp3, deadline)) return false;
  }
  while (!HoldsOpen(Pid(), mp3)) {
    if (Clock::now() >= deadline) return false;
    std::this_thread::sleep_for(20ms);
  }
  return true;
}

ProcWindow Launch::Measure(std::chrono::milliseconds settle, std::chrono::milliseconds seconds) {
  std::this_thread::sleep_for(settle);
  const ProcSample start = SampleProcess(Pid());
  const auto from = Clock::now();
  std::this_thread::sleep_for(seconds);
  const ProcSample end = SampleProcess(Pid());
  return Between(start, end, std::chrono::duration<double>(Clock::now() - from).count());
}
