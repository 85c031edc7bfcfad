#include "tests/model/Steps.h"

#include <random>

namespace {

const char* const kTimerNames[] = {"Timer1", "Timer2", "Wav1"};

// Weights of the kinds of step: mostly clicks, ticks and the clock, as a user and the timers make
// them; opens often enough to change files, the close rarely since it ends the program.
struct Weighted {
  StepKind kind;
  int weight;
};
constexpr Weighted kKinds[] = {
    {StepKind::Click, 144},     {StepKind::OpenGood, 20}, {StepKind::OpenBad, 8},
    {StepKind::OpenCancel, 8},  {StepKind::Tick, 144},    {StepKind::Advance, 72},
    {StepKind::CloseWindow, 1},
};

}  // namespace

std::vector<Step> RandomSteps(std::uint64_t seed, std::size_t n, std::size_t goodFiles,
                              std::size_t badFiles) {
  std::mt19937_64 random(seed);
  auto below = [&](int limit) { return static_cast<int>(random() % static_cast<unsigned>(limit)); };
  int total = 0;
  for (const Weighted& w : kKinds) total += w.weight;

  std::vector<Step> steps;
  steps.reserve(n);
  while (steps.size() < n) {
    int pick = below(total);
    StepKind kind = kKinds[0].kind;
    for (const Weighted& w : kKinds) {
      if (pick < w.weight) {
        kind = w.kind;
        break;
      }
      pick -= w.weight;
    }
    Step step{kind};
    switch (kind) {
      case StepKind::Click:
        // Exit ends the program as the window's close does: as rarely.
        step.arg = 2 + below(8);
        if (step.arg == 8) step.arg = below(40) == 0 ? 8 : 10;
        if (step.arg == 9 && below(2) == 0) step.arg = 3;
        break;
      case StepKind::OpenGood:
        step.arg = below(static_cast<int>(goodFiles));
        break;
      case StepKind::OpenBad:
        step.arg = below(static_cast<int>(badFiles));
        break;
      case StepKind::Tick:
        // The progress tick decides most; it ticks as often as the other two together.
        step.arg = below(4) == 0 ? 0 : (below(3) == 0 ? 2 : 1);
        break;
      case StepKind::Advance: {
        const int how = below(8);
        step.arg = how == 0 ? kToEnd : how == 1 ? kToEndLess1 : below(4) == 0 ? 1 : below(3000);
        break;
      }
      default:
        break;
    }
    if (kind == StepKind::OpenGood || kind == StepKind::OpenBad || kind == StepKind::OpenCancel)
      step.ticksWhileModal = below(3) == 0 ? below(8) : 0;
    steps.push_back(step);
  }
  return steps;
}

std::string Describe(const Step& step) {
  std::string text;
  switch (step.kind) {
    case StepKind::Click:
      text = "click SpeedButton" + std::to_string(step.arg);
      break;
    case StepKind::OpenGood:
      text = "open good file #" + std::to_string(step.arg);
      break;
    case StepKind::OpenBad:
      text = "open failing file #" + std::to_string(step.arg);
      break;
    case StepKind::OpenCancel:
      text = "open, dialog cancelled";
      break;
    case StepKind::Tick:
      text = std::string("tick ") + kTimerNames[step.arg];
      break;
    case StepKind::Advance:
      text = step.arg == kToEnd        ? "clock to the end"
             : step.arg == kToEndLess1 ? "clock to 1 ms before the end"
                                       : "clock +" + std::to_string(step.arg) + " ms";
      break;
    case StepKind::CloseWindow:
      text = "the desktop closes the window";
      break;
  }
  if (step.ticksWhileModal != 0) {
    text += " (while modal:";
    for (int t = 0; t < 3; ++t)
      if (step.ticksWhileModal & (1 << t)) text += std::string(" ") + kTimerNames[t];
    text += ")";
  }
  return text;
}

std::string Describe(const std::vector<Step>& steps) {
  std::string text;
  for (std::size_t i = 0; i < steps.size(); ++i)
    text += "  " + std::to_string(i + 1) + ". " + Describe(steps[i]) + "\n";
  return text;
}
