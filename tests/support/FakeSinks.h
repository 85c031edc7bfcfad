#pragma once

#include <chrono>

#include "playback/MediaBackend.h"
#include "playback/gst/GstBackend.h"

// As long as the media layer may need under a sanitizer on a machine with every core busy (a MIDI
// soundfont then loads for more than the player's own stall limit); giving up is tested apart,
// with limits of its own.
inline const Patience kTestPatience{.stall = std::chrono::seconds(60),
                                    .ceiling = std::chrono::seconds(300)};

// The real media layer on sinks that keep real time but neither sound nor show anything, so
// tests and benchmarks play the same on any machine.
inline MediaBackendFactory FakeSinkBackend() {
  return GstBackendFactory({.fakeAudio = true, .fakeVideo = true, .patience = kTestPatience});
}
