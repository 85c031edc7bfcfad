#include "tests/support/DecodedAudio.h"

#include "playback/formats/SampleTime.h"

std::function<GstElement*()> DecodedAudio::Sink() {
  return [this] {
    // One channel of 16 bits: the bytes count the samples.
    GstElement* bin = gst_parse_bin_from_description(
        "audioconvert ! audio/x-raw,format=S16LE,channels=1 ! "
        "fakesink name=counted sync=false signal-handoffs=true",
        TRUE, nullptr);
    GstElement* sink = gst_bin_get_by_name(GST_BIN(bin), "counted");
    g_signal_connect(sink, "handoff", G_CALLBACK(OnBuffer), this);
    gst_object_unref(sink);
    return bin;
  };
}

void DecodedAudio::OnBuffer(GstElement*, GstBuffer* buffer, GstPad* pad, gpointer self) {
  auto* d = static_cast<DecodedAudio*>(self);
  std::lock_guard guard(d->lock_);
  d->samples_ += static_cast<std::int64_t>(gst_buffer_get_size(buffer) / 2);
  if (GstCaps* caps = gst_pad_get_current_caps(pad)) {
    gst_structure_get_int(gst_caps_get_structure(caps, 0), "rate", &d->rate_);
    gst_caps_unref(caps);
  }
}

void DecodedAudio::Restart() {
  std::lock_guard guard(lock_);
  samples_ = 0;
}

std::optional<std::int64_t> DecodedAudio::Nanoseconds() {
  std::lock_guard guard(lock_);
  if (samples_ == 0 || rate_ <= 0) return std::nullopt;
  return SamplesToNanoseconds(samples_, rate_);
}
