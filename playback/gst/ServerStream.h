#pragma once

#include <gst/gst.h>

#include <mutex>
#include <string>

#include "playback/gst/GstBackendOptions.h"
#include "playback/gst/GstHandles.h"

// The stream the audio sink keeps on a sound server (PulseAudio, or PipeWire through its
// PulseAudio server): the names a mixer shows for it, and a new stream where the one it has
// cannot sound. Only pulsesink keeps such a stream; with any other sink this does nothing.
class ServerStream {
 public:
  explicit ServerStream(SoundIdentity identity) : identity_(std::move(identity)) {}
  // Before the pipeline first changes state: names every server sink it makes, from the
  // streaming threads. This object must outlive them.
  void Attach(GstElement* pipeline, std::string fileName);

  // The server sink, once the pipeline has made one.
  ElementPtr Sink() const;
  // Whether the message comes from the server sink (or from inside it).
  bool Sent(GstMessage* message) const;
  // Takes the sink alone down to NULL and back to PAUSED: a new connection and a new stream,
  // named as a stream of video or of music. False when no server took it; the pipeline then
  // needs a flushing seek to preroll the sink again.
  bool Remake(bool video);

 private:
  static void OnElementAdded(GstBin*, GstBin*, GstElement* element, gpointer self);
  static GstPadProbeReturn OnTagEvent(GstPad*, GstPadProbeInfo* info, gpointer self);
  static GstPadProbeReturn OnFirstBuffer(GstPad* pad, GstPadProbeInfo*, gpointer self);
  void Name(GstElement* sink, const char* role);
  GstTagList* Named(const GstTagList* tags);

  const SoundIdentity identity_;
  GstElement* pipeline_ = nullptr;
  std::mutex lock_;
  std::string fileName_;
  std::string title_;  // the medium's own, once a tag has named it
  bool tagged_ = false;
};
