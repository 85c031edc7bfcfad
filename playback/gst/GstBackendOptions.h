#pragma once

#include <functional>

#include "playback/gst/Patience.h"

typedef struct _GstElement GstElement;  // as GStreamer declares it, without its headers

struct GstBackendOptions {
  // Sinks that keep real time but play nothing / show nothing: for tests and benchmarks,
  // whatever sound card or display the machine has.
  bool fakeAudio = false;
  bool fakeVideo = false;
  // How long opens, pauses and seeks wait on GStreamer, and what runs meanwhile.
  Patience patience{};
  // For tests that stage what a sink does: makes the audio sink (a new, floating element) in
  // place of the fake or the desktop's one.
  std::function<GstElement*()> audioSink = nullptr;
};
