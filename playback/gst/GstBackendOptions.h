#pragma once

#include "playback/gst/Patience.h"

struct GstBackendOptions {
  // Sinks that keep real time but play nothing / show nothing: for tests and benchmarks,
  // whatever sound card or display the machine has.
  bool fakeAudio = false;
  bool fakeVideo = false;
  // How long opens, pauses and seeks wait on GStreamer, and what runs meanwhile.
  Patience patience{};
};
