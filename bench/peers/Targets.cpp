#include "bench/peers/Targets.h"

#include <cstdio>
#include <optional>
#include <string>

#include "bench/Stopwatch.h"
#include "bench/peers/Peers.h"

namespace {

enum class Held {
  Ratio,   // ours / the reference ≤ limit
  Excess,  // ours − the reference ≤ limit
  Below,   // ours ≤ limit; no reference
};

struct Target {
  const char* what;
  Figure figure;
  Held held;
  double limit;
  const char* peer = nullptr;  // the reference's player; none: ours
  Figure against = kFigureCount;
};

// What the window's own timers cost while a file plays: the marquee every 240 ms, the animation
// every 300 ms, the progress once a second.
constexpr double kTicksPerSecond = 1000.0 / 240 + 1000.0 / 300 + 1;

const Target kTargets[] = {
    {"start-up ≤ 0.6 × Audacious GTK", kStartupMs, Held::Ratio, 0.6, "Audacious 4.2 GTK skinned",
     kStartupMs},
    {"idle private dirty + swap ≤ 0.9 × Audacious GTK", kIdlePrivateMb, Held::Ratio, 0.9,
     "Audacious 4.2 GTK skinned", kIdlePrivateMb},
    {"nothing loaded: wake-ups below loaded's", kIdleWakeups, Held::Ratio, 1.0, nullptr,
     kLoadedWakeups},
    {"loaded: wake-ups ≤ 15/s", kLoadedWakeups, Held::Below, 15},
    {"loaded: CPU ≤ 0.1 %", kLoadedCpu, Held::Below, 0.1},
    {"playing CPU ≤ 1.0 × gst-play", kPlayingCpu, Held::Ratio, 1.0, kBareDecoder, kPlayingCpu},
    {"playing private dirty + swap ≤ Audacious GTK", kPlayingPrivateMb, Held::Ratio, 1.0,
     "Audacious 4.2 GTK skinned", kPlayingPrivateMb},
    {"playing wake-ups ≤ gst-play's + 8.5 ticks/s", kPlayingWakeups, Held::Excess, kTicksPerSecond,
     kBareDecoder, kPlayingWakeups},
};

const PlayerRounds* Find(const std::vector<PlayerRounds>& players, const char* name) {
  if (!name) return &players.front();
  for (const PlayerRounds& p : players)
    if (p.name == name) return &p;
  return nullptr;
}

std::optional<double> Value(const Target& t, const Figures& ours, const Figures* reference) {
  const std::optional<double> v = ours[t.figure];
  if (!v) return std::nullopt;
  if (t.held == Held::Below) return v;
  const std::optional<double> r = reference ? (*reference)[t.against] : std::nullopt;
  if (!r) return std::nullopt;
  if (t.held == Held::Excess) return *v - *r;
  if (*r <= 0) return std::nullopt;
  return *v / *r;
}

std::string Number(double v) {
  char text[24];
  std::snprintf(text, sizeof text, "%.2f", v);
  return text;
}

}  // namespace

void PrintTargets(const std::vector<PlayerRounds>& players) {
  const PlayerRounds& ours = players.front();
  std::printf("\n%s's targets, per round and their median\n\n", ours.name.c_str());
  std::printf("| target | per round | median | met |\n| --- | --- | ---: | --- |\n");
  for (const Target& t : kTargets) {
    const PlayerRounds* reference = Find(players, t.peer);
    std::string rounds;
    std::vector<double> values;
    for (std::size_t r = 0; r < ours.rounds.size(); ++r) {
      const auto v = Value(t, ours.rounds[r], reference ? &reference->rounds[r] : nullptr);
      rounds += (r ? " " : "") + (v ? Number(*v) : std::string("—"));
      if (v) values.push_back(*v);
    }
    const bool known = !values.empty();
    const double median = known ? Median(values) : 0;
    std::printf("| %s | %s | %s | %s |\n", t.what, rounds.c_str(),
                known ? Number(median).c_str() : "—",
                !known              ? "—"
                : median <= t.limit ? "yes"
                                    : "no");
  }
}
