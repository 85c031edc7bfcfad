#include "tests/support/PlayRun.h"

#include <algorithm>
#include <thread>

PlayRun PlayToEnd(TMediaPlayer& player, std::chrono::milliseconds deadline) {
  using Clock = std::chrono::steady_clock;
  const std::int32_t length = player.TrackLength(1);
  PlayRun run;
  const std::int32_t from = player.Position();
  const auto start = Clock::now();
  player.Play();
  std::int32_t previous = -1;
  while (Clock::now() - start < deadline) {
    const std::int32_t position = player.Position();
    if (run.first < 0) run.first = position;
    if (position < previous) run.neverWentBack = false;
    previous = position;
    if (position == length) {
      run.reachedEnd = true;
      break;
    }
    run.lastBefore = position;
    const auto since = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
    run.ahead = std::max(run.ahead, position - from - static_cast<std::int32_t>(since.count()));
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  run.took = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
  return run;
}

MediaMode WaitWhilePlaying(MediaBackend& backend) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(2);
  while (backend.Mode() == MediaMode::Playing && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  return backend.Mode();
}
