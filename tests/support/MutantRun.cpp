#include "tests/support/MutantRun.h"

#include <functional>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

class Steps {
 public:
  Steps(MutantOutcome& outcome, const Patience& patience)
      : outcome_(outcome), bound_(StepBound(patience)) {}

  // Runs one device call; false when it failed. Its failure text is kept, and judged.
  bool Run(const char* name, const std::function<void()>& step) {
    const auto start = Clock::now();
    bool ok = true;
    try {
      step();
    } catch (const EMCIDeviceError& e) {
      ok = false;
      if (outcome_.error.empty()) outcome_.error = e.Message();
      if (e.Message().empty() || e.Message() == kUnknownErrorCode)
        Problem(std::string(name) + " failed without the media layer's words: \"" + e.Message() +
                "\"");
    }
    const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
    if (took > bound_)
      Problem(std::string(name) + " took " + std::to_string(took.count()) + " ms, past the bound");
    return ok;
  }

  void Problem(std::string text) { outcome_.problems.push_back(std::move(text)); }

 private:
  MutantOutcome& outcome_;
  std::chrono::milliseconds bound_;
};

}  // namespace

MutantOutcome RunMutant(TMediaPlayer& player, const std::string& path, const Patience& patience) {
  MutantOutcome outcome;
  Steps steps(outcome, patience);
  player.FileName = path;
  outcome.opened = steps.Run("open", [&] { player.Open(); });
  if (!outcome.opened) {
    if (player.DeviceOpen()) steps.Problem("a failed open left the device open");
    return outcome;
  }
  std::int32_t length = 0;
  steps.Run("length", [&] { length = player.TrackLength(1); });
  if (length < 0) steps.Problem("a negative length: " + std::to_string(length));
  const auto checkPosition = [&](const char* when) {
    std::int32_t position = 0;
    steps.Run("position", [&] { position = player.Position(); });
    if (position < 0 || position > length)
      steps.Problem(std::string("position ") + std::to_string(position) + " " + when +
                    ", outside 0.." + std::to_string(length));
  };
  if (steps.Run("play", [&] { player.Play(); })) {
    // Briefly, as a user would before seeking: long enough for the decoders to start.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    checkPosition("while playing");
  }
  steps.Run("seek", [&] { player.Seek(length / 2); });
  checkPosition("after a seek");
  steps.Run("play after the seek", [&] { player.Play(); });
  steps.Run("stop", [&] { player.Stop(); });
  steps.Run("close", [&] { player.Close(); });
  if (player.DeviceOpen()) steps.Problem("the device stayed open after close");
  return outcome;
}
