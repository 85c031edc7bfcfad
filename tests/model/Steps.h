#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One event of a random session with the window.
enum class StepKind {
  Click,        // a button other than open: arg 2 to 10
  OpenGood,     // the open button, a playable file chosen: arg is its index
  OpenBad,      // the open button, a file that fails to open: arg is its index
  OpenCancel,   // the open button, the dialog cancelled
  Tick,         // a tick of Timer1, Timer2 or Wav1 (arg 0, 1, 2); none while it is off
  Advance,      // the media clock moves on arg ms; kToEnd / kToEndLess1 for the end or just before
  CloseWindow,  // the desktop closes the window; the program ends and a new one starts
};

struct Step {
  StepKind kind = StepKind::Tick;
  std::int32_t arg = 0;
  // For the open button: the timers (bit 0 Timer1, 1 Timer2, 2 Wav1) that tick while the modal
  // dialog, and then any error box, is shown.
  int ticksWhileModal = 0;
};

inline constexpr std::int32_t kToEnd = -1;
inline constexpr std::int32_t kToEndLess1 = -2;

// The files a session may open, by index.
struct GoodFile {
  const char* path;
  std::int32_t lengthMs;  // for the simulated media
};
struct BadFile {
  const char* path;
  const char* error;  // the media layer's words; empty when it has none
};

// A session of n steps from the seed: the same seed gives the same steps.
std::vector<Step> RandomSteps(std::uint64_t seed, std::size_t n, std::size_t goodFiles,
                              std::size_t badFiles);

// "click SpeedButton5", "open good #2 (ticks Timer2 in the dialog)", "advance to the end".
std::string Describe(const Step& step);
std::string Describe(const std::vector<Step>& steps);
