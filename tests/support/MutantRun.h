#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "playback/MediaPlayer.h"
#include "playback/gst/Patience.h"

// What one damaged file did on the device: opened, played briefly, sought, stopped and closed,
// or refused. Problems are what must never happen: a step that outlasts the open bound, a
// failure without the media layer's words, a device left open, a position past the length.
struct MutantOutcome {
  bool opened = false;
  std::string error;  // the first failure's text, open or later
  std::vector<std::string> problems;
};

// The longest any one step may take when nothing hangs: the bound's ceiling, and as long again
// for a busy machine to get the step back to its caller.
inline std::chrono::milliseconds StepBound(const Patience& patience) {
  return 2 * patience.ceiling;
}

MutantOutcome RunMutant(TMediaPlayer& player, const std::string& path, const Patience& patience);
