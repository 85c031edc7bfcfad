#pragma once

#include "playback/MediaBackend.h"
#include "playback/gst/GstBackend.h"

// The real media layer on sinks that keep real time but neither sound nor show anything, so
// tests and benchmarks play the same on any machine.
inline MediaBackendFactory FakeSinkBackend() {
  return GstBackendFactory({.fakeAudio = true, .fakeVideo = true});
}
