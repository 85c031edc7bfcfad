#pragma once

#include <memory>

#include "playback/MediaBackend.h"

// The media layer of the desktop: GStreamer playbin. GStreamer is initialised by the first back
// end made, not at start-up.
std::unique_ptr<MediaBackend> MakeGstBackend();

struct GstBackendOptions {
  // Sinks that keep real time but play nothing / show nothing: for tests and benchmarks,
  // whatever sound card or display the machine has.
  bool fakeAudio = false;
  bool fakeVideo = false;
};

MediaBackendFactory GstBackendFactory(GstBackendOptions options);
