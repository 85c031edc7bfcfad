#include "bench/peers/Report.h"

#include <algorithm>
#include <cstdio>
#include <set>

#include "bench/Stopwatch.h"

namespace {

const char* const kHeadings[kFigureCount] = {
    "start-up ms",        "idle RSS MB",     "idle PSS MB",    "idle private dirty + swap MB",
    "idle CPU %",         "idle wake-ups/s", "loaded CPU %",   "loaded wake-ups/s",
    "playing CPU %",      "playing RSS MB",  "playing PSS MB", "playing private dirty + swap MB",
    "playing wake-ups/s",
};

std::string Format(Figure f, double v) {
  char text[32];
  const char* format = f == kStartupMs || f == kIdleWakeups || f == kPlayingWakeups ? "%.0f"
                       : f == kIdleCpu || f == kLoadedCpu || f == kPlayingCpu       ? "%.2f"
                                                                                    : "%.1f";
  std::snprintf(text, sizeof text, format, v);
  return text;
}

std::optional<double> MedianOf(const PlayerRounds& p, Figure f) {
  std::vector<double> values;
  for (const Figures& round : p.rounds)
    if (round[f]) values.push_back(*round[f]);
  if (values.empty()) return std::nullopt;
  return Median(values);
}

std::string Ratio(std::optional<double> a, std::optional<double> b) {
  if (!a || !b || *b <= 0) return "—";
  char text[16];
  std::snprintf(text, sizeof text, "%.2f", *a / *b);
  return text;
}

void Row(const std::string& label, const std::vector<std::string>& cells) {
  std::printf("| %s |", label.c_str());
  for (const auto& c : cells) std::printf(" %s |", c.c_str());
  std::printf("\n");
}

}  // namespace

void PrintTable(const std::vector<PlayerRounds>& players) {
  const PlayerRounds& ours = players.front();
  const std::size_t rounds = ours.rounds.size();
  std::vector<std::string> headings(std::begin(kHeadings), std::end(kHeadings));
  Row("player", headings);
  Row("---", std::vector<std::string>(kFigureCount, "---:"));
  for (const PlayerRounds& p : players) {
    std::vector<std::string> cells;
    for (int f = 0; f < kFigureCount; ++f) {
      const auto m = MedianOf(p, static_cast<Figure>(f));
      cells.push_back(m ? Format(static_cast<Figure>(f), *m) : "—");
    }
    Row(p.name, cells);
  }

  std::vector<std::string> best, oursToBest;
  for (int f = 0; f < kFigureCount; ++f) {
    const PlayerRounds* bestMedian = nullptr;
    for (std::size_t i = 1; i < players.size(); ++i) {
      if (players[i].floor) continue;
      const auto m = MedianOf(players[i], static_cast<Figure>(f));
      if (m && (!bestMedian || *m < *MedianOf(*bestMedian, static_cast<Figure>(f))))
        bestMedian = &players[i];
    }
    best.push_back(bestMedian ? bestMedian->name : "—");
    // The best peer of each round, so that the machine's load in that round falls on both.
    std::string ratios;
    for (std::size_t r = 0; r < rounds; ++r) {
      std::optional<double> low;
      for (std::size_t i = 1; i < players.size(); ++i) {
        if (players[i].floor) continue;
        const auto& v = players[i].rounds[r][f];
        if (v && (!low || *v < *low)) low = v;
      }
      ratios += (r ? " " : "") + Ratio(ours.rounds[r][f], low);
    }
    oursToBest.push_back(ratios);
  }
  Row("best peer (by median)", best);
  Row(ours.name + " / best peer, per round", oursToBest);
  for (std::size_t i = 1; i < players.size(); ++i) {
    std::vector<std::string> cells;
    for (int f = 0; f < kFigureCount; ++f) {
      std::string ratios;
      for (std::size_t r = 0; r < rounds; ++r)
        ratios += (r ? " " : "") + Ratio(players[i].rounds[r][f], ours.rounds[r][f]);
      cells.push_back(ratios);
    }
    Row(players[i].name + " / " + ours.name + ", per round", cells);
  }
}

void PrintThreads(const std::string& title, const std::vector<ThreadRounds>& rounds) {
  std::set<std::string> names;
  for (const auto& round : rounds)
    for (const auto& [name, figures] : round) names.insert(name);
  struct Line {
    double wakeups, cpu;
    std::string name;
  };
  std::vector<Line> lines;
  for (const auto& name : names) {
    std::vector<double> wakeups, cpu;
    for (const auto& round : rounds) {
      const auto it = round.find(name);
      wakeups.push_back(it == round.end() ? 0 : it->second.wakeupsPerSecond);
      cpu.push_back(it == round.end() ? 0 : it->second.cpuPercent);
    }
    lines.push_back({Median(wakeups), Median(cpu), name});
  }
  std::sort(lines.begin(), lines.end(), [](const Line& a, const Line& b) {
    return a.wakeups != b.wakeups ? a.wakeups > b.wakeups : a.cpu > b.cpu;
  });
  std::printf("\n%s\n\n| thread | wake-ups/s | CPU %% |\n| --- | ---: | ---: |\n", title.c_str());
  for (const Line& l : lines)
    std::printf("| %s | %.1f | %.3f |\n", l.name.c_str(), l.wakeups, l.cpu);
}

void PrintLoadedRunTime(const std::vector<std::pair<std::string, std::vector<double>>>& players) {
  if (players.empty()) return;
  std::printf("\nloaded CPU %% from every thread's schedstat, per round and median\n\n");
  Row("player", {"per round", "median"});
  Row("---", {"---", "---:"});
  const auto fixed3 = [](double v) {
    char text[16];
    std::snprintf(text, sizeof text, "%.3f", v);
    return std::string(text);
  };
  for (const auto& [name, rounds] : players) {
    std::string perRound;
    for (double v : rounds) perRound += (perRound.empty() ? "" : " ") + fixed3(v);
    Row(name, {perRound, fixed3(Median(rounds))});
  }
}
