// Open latency per file type: how long Open takes (preroll plus the exact-length scan) for a
// 2-second sample of each type, median and worst of several opens after a first one that loads
// the plugins.
#include <cstdio>

#include "bench/Stopwatch.h"
#include "playback/MediaPlayer.h"
#include "tests/support/FakeSinks.h"
#include "tests/support/MediaFixtures.h"
#include "tests/support/TempDir.h"

int main() {
  constexpr int kOpens = 10;
  TempDir dir;
  TMediaPlayer player(FakeSinkBackend());
  std::printf("%-22s %8s %10s %10s %10s\n", "type", "length", "first ms", "median ms", "max ms");
  for (const MediaType& type : MediaTypes()) {
    if (!type.notPlayable.empty()) {
      std::printf("%-22s not playable here: %s\n", type.name.c_str(), type.notPlayable.c_str());
      continue;
    }
    player.FileName = MakeFixture(type.name, dir.Path(), 2, type.name + type.extension);
    const double first = TimeMs([&] { player.Open(); });
    const int length = player.TrackLength(1);
    std::vector<double> times;
    for (int i = 0; i < kOpens; ++i) times.push_back(TimeMs([&] { player.Open(); }));
    player.Close();
    std::printf("%-22s %8d %10.1f %10.1f %10.1f\n", type.name.c_str(), length, first, Median(times),
                *std::max_element(times.begin(), times.end()));
  }
}
