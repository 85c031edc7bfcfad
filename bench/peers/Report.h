#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "bench/peers/ProcStats.h"

enum Figure {
  kStartupMs,
  kIdleRssMb,
  kIdlePssMb,
  kIdlePrivateMb,  // private dirty + swap: what memory really costs
  kIdleCpu,
  kIdleWakeups,
  kLoadedCpu,  // a file open, not playing
  kLoadedWakeups,
  kPlayingCpu,
  kPlayingRssMb,
  kPlayingPssMb,
  kPlayingPrivateMb,
  kPlayingWakeups,
  kFigureCount
};
// One round of one player; empty where it has no such figure or failed to give it.
using Figures = std::array<std::optional<double>, kFigureCount>;

struct PlayerRounds {
  std::string name;
  std::vector<Figures> rounds;
  bool floor = false;  // left out of the best peer
};

// Medians, then per round ratios of ours (the first) to the best peer of that round, and of each
// peer to ours. Lower is better in every column.
void PrintTable(const std::vector<PlayerRounds>& players);

// Wake-ups per second and CPU of each thread name (time on a CPU from schedstat, finer than the
// clock ticks of the table), median over rounds.
using ThreadRounds = std::map<std::string, ThreadFigures>;
void PrintThreads(const std::string& title, const std::vector<ThreadRounds>& rounds);

// Loaded CPU of ours and the floors, summed over threads from schedstat, per round and median:
// the table's clock ticks resolve 0.05 % of a core in a 20 s window, about what the floors lie
// apart.
void PrintLoadedRunTime(const std::vector<std::pair<std::string, std::vector<double>>>& players);
