#pragma once

#include <chrono>
#include <cstdint>

#include "playback/MediaBackend.h"
#include "playback/MediaPlayer.h"

// What a player showed while it played on until its position reached the length (or the
// deadline passed), read every few milliseconds as the window's progress tick would.
struct PlayRun {
  bool reachedEnd = false;
  bool neverWentBack = true;     // each reading at least the one before
  std::int32_t first = -1;       // the first reading after Play
  std::int32_t lastBefore = -1;  // the last reading below the length
  // The most a reading ran ahead of the time since Play, from where playing started. A busy
  // machine only makes readings lag; one ahead counts from the wrong origin.
  std::int32_t ahead = 0;
  std::chrono::milliseconds took{0};
};

PlayRun PlayToEnd(TMediaPlayer& player, std::chrono::milliseconds deadline);

// A deadline for playing `length` milliseconds that only a hang misses: playing runs in real
// time, but a busy machine under a sanitizer may deliver the end late.
inline std::chrono::milliseconds HangGuard(std::int32_t length) {
  return std::chrono::milliseconds(3 * length) + std::chrono::seconds(60);
}

// Waits while backend plays on a sink that takes what is decoded as fast as it comes, as long as
// only a hang would keep it playing: the mode it is in then.
MediaMode WaitWhilePlaying(MediaBackend& backend);
