// A long run of the window over the real media layer: an hour of playback with repeat on, and a
// thousand open/close cycles of every type, with what the process holds at the start and the end.
//   bench_soak play [MINUTES]            one short file played over and over (60 minutes)
//   bench_soak opens [CYCLES] [TYPE...]  open and close each type CYCLES times (1000)
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/soak/ProcessFigures.h"
#include "bench/soak/SoakWindow.h"
#include "playback/ModuleState.h"
#include "playback/gst/MallocArenas.h"
#include "tests/support/MediaFixtures.h"
#include "tests/support/PlayRun.h"
#include "tests/support/TempDir.h"
#include "tests/support/WavFile.h"
#include "tests/support/WriteFile.h"

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

double MinutesSince(Clock::time_point start) {
  return std::chrono::duration<double, std::ratio<60>>(Clock::now() - start).count();
}

// Follows the position the window shows across laps: each fall back towards the start must come
// after the window saw the end, and no reading may pass the length.
struct LapCount {
  std::int32_t length = 0;
  std::int32_t last = 0;
  bool atEnd = false;
  long ends = 0;
  long laps = 0;
  long missedEnds = 0;
  long pastLength = 0;
  Clock::time_point lastEnd = Clock::now();

  void See(std::int32_t position) {
    if (position > length) ++pastLength;
    if (position == length && !atEnd) {
      atEnd = true;
      ++ends;
      lastEnd = Clock::now();
    } else if (position < last) {
      ++laps;
      if (!atEnd) ++missedEnds;
      atEnd = false;
    }
    last = position;
  }
};

int Play(double minutes) {
  TempDir dir("torvel-soak");
  const std::string path = dir.File("one second.wav");
  WriteFile(path, WavBytes(1));
  SoakWindow window;
  if (const std::string error = window.Open(path); !error.empty()) {
    std::printf("open failed: %s\n", error.c_str());
    return 1;
  }
  window.Run(&TForm1::SpeedButton9Click);
  window.Run(&TForm1::SpeedButton3Click);
  if (Unit1.RepeatOn != 1 || Unit1.PlayStarted != 1) {
    std::printf("repeat or play did not take\n");
    return 1;
  }

  LapCount count{.length = Unit1.MediaLength};
  const milliseconds stuckAfter = HangGuard(count.length);
  std::printf("playing a %d ms file with repeat on for %.0f minutes\n", count.length, minutes);
  const auto start = Clock::now();
  ProcessFigures first{};
  double nextReport = 0;
  bool stuck = false;
  while (MinutesSince(start) < minutes) {
    // The window's own ticks run here too, once a second; ours come more often, as a faster
    // timer would, so that an end between two of its ticks is still seen.
    SoakWindow::ProcessEvents(milliseconds(50));
    count.See(Unit1.MediaPosition);
    window.Run(&TForm1::Timer2Timer);
    count.See(Unit1.MediaPosition);
    if (count.laps == 1 && first.threads == 0) first = ProcessFigures::Now();
    if (Clock::now() - count.lastEnd > stuckAfter) {
      std::printf("no end for %lld ms at position %d\n", static_cast<long long>(stuckAfter.count()),
                  Unit1.MediaPosition);
      stuck = true;
      break;
    }
    if (MinutesSince(start) >= nextReport) {
      std::printf("%6.1f min: %ld ends, %s\n", MinutesSince(start), count.ends,
                  ProcessFigures::Now().Text().c_str());
      std::fflush(stdout);
      nextReport += 10;
    }
  }
  const ProcessFigures last = ProcessFigures::Now();
  window.Run(&TForm1::SpeedButton2Click);
  std::printf(
      "played %.1f min: %ld ends seen, %ld laps, %ld falls back without an end, %ld "
      "readings past the length, %zu error boxes\n",
      MinutesSince(start), count.ends, count.laps, count.missedEnds, count.pastLength,
      window.ErrorBoxes());
  std::printf("after the first lap: %s\nat the end:          %s\n", first.Text().c_str(),
              last.Text().c_str());
  return stuck || count.missedEnds != 0 || count.pastLength != 0 || count.ends == 0 ||
         window.ErrorBoxes() != 0;
}

int Opens(int cycles, std::vector<std::string> names) {
  if (names.empty())
    for (const MediaType& type : MediaTypes())
      if (type.notPlayable.empty()) names.push_back(type.name);
  TempDir dir("torvel-soak");
  SoakWindow window;
  const ProcessFigures before = ProcessFigures::Now();
  int failed = 0;
  std::printf("%-20s %6s %6s %8s  %-40s %s\n", "type", "cycles", "failed", "ms/cycle",
              "after 10 cycles", "at the end");
  for (const std::string& name : names) {
    const std::string path =
        MakeFixture(name, dir.Path(), 1, name + MediaTypeNamed(name).extension);
    ProcessFigures warm{};
    int failures = 0;
    std::string firstError;
    const auto start = Clock::now();
    for (int i = 0; i < cycles; ++i) {
      const std::string error = window.Open(path);
      if (!error.empty() || Unit1.MediaLength <= 0) {
        if (failures++ == 0) firstError = error.empty() ? "length 0" : error;
      }
      window.Run(&TForm1::SpeedButton2Click);
      SoakWindow::ProcessEvents(milliseconds(0));
      if (i == 9) warm = ProcessFigures::Now();
    }
    const double msPerCycle =
        std::chrono::duration<double, std::milli>(Clock::now() - start).count() / cycles;
    std::printf("%-20s %6d %6d %8.1f  %-40s %s\n", name.c_str(), cycles, failures, msPerCycle,
                warm.Text().c_str(), ProcessFigures::Now().Text().c_str());
    if (failures) std::printf("  first failure: %s\n", firstError.c_str());
    std::fflush(stdout);
    failed += failures;
  }
  std::printf("before the first open: %s\nat the end:            %s\n", before.Text().c_str(),
              ProcessFigures::Now().Text().c_str());
  return failed != 0;
}

}  // namespace

int main(int argc, char** argv) {
  // As the player sets its heap up, so that the figures are the player's.
  ShareOneMallocArena();
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "play") return Play(argc > 2 ? std::atof(argv[2]) : 60);
  if (mode == "opens")
    return Opens(
        argc > 2 ? std::atoi(argv[2]) : 1000,
        argc > 3 ? std::vector<std::string>(argv + 3, argv + argc) : std::vector<std::string>());
  std::fprintf(stderr, "usage: %s play [MINUTES] | opens [CYCLES] [TYPE...]\n", argv[0]);
  return 2;
}
