#pragma once

#include <gst/gst.h>

#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>

// An audio sink for the media layer that takes what is decoded as fast as it comes and counts
// it, to the sample: how much of a medium really played, whatever the machine's speed.
class DecodedAudio {
 public:
  // Makes the sink (GstBackendOptions::audioSink); this object outlives the pipeline.
  std::function<GstElement*()> Sink();
  // Forgets what came so far.
  void Restart();
  // What came since the start or the last restart; nothing when nothing did.
  std::optional<std::int64_t> Nanoseconds();

 private:
  static void OnBuffer(GstElement*, GstBuffer* buffer, GstPad* pad, gpointer self);

  std::mutex lock_;
  std::int64_t samples_ = 0;
  int rate_ = 0;
};
