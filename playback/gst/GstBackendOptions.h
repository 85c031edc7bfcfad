#pragma once

#include <functional>
#include <string>

#include "playback/gst/Patience.h"

typedef struct _GstElement GstElement;  // as GStreamer declares it, without its headers

// What the program is called where a sound server's mixer lists its stream.
struct SoundIdentity {
  std::string application;  // the name the desktop knows it by
  std::string icon;         // the installed icon's name
  std::string id;           // the desktop entry's id
};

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
  SoundIdentity sound{};
};
