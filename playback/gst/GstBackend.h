#pragma once

#include <memory>

#include "playback/MediaBackend.h"
#include "playback/gst/Patience.h"

struct GstBackendOptions {
  // Sinks that keep real time but play nothing / show nothing: for tests and benchmarks,
  // whatever sound card or display the machine has.
  bool fakeAudio = false;
  bool fakeVideo = false;
  // How long opens, pauses and seeks wait on GStreamer, and what runs meanwhile.
  Patience patience{};
};

// The media layer of the desktop: GStreamer playbin. GStreamer is initialised by the first back
// end made, not at start-up.
MediaBackendFactory GstBackendFactory(GstBackendOptions options);

std::unique_ptr<MediaBackend> MakeGstBackend();
