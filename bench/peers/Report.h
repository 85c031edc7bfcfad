#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

enum Figure {
  kStartupMs,
  kIdleRssMb,
  kIdleCpu,
  kIdleWakeups,
  kLoadedCpu,  // a file open, not playing
  kLoadedWakeups,
  kPlayingCpu,
  kPlayingRssMb,
  kPlayingWakeups,
  kFigureCount
};
// One round of one player; empty where it has no such figure or failed to give it.
using Figures = std::array<std::optional<double>, kFigureCount>;

struct PlayerRounds {
  std::string name;
  std::vector<Figures> rounds;
};

// Medians, then per round ratios of ours (the first) to the best peer of that round, and of each
// peer to ours. Lower is better in every column.
void PrintTable(const std::vector<PlayerRounds>& players);

// Wake-ups per second of each thread name, median over rounds.
void PrintThreads(const std::string& title,
                  const std::vector<std::map<std::string, double>>& rounds);
