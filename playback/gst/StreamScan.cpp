#include "playback/gst/StreamScan.h"

#include <algorithm>
#include <limits>
#include <mutex>

#include "playback/gst/GstHandles.h"
#include "playback/gst/JoiningTaskPool.h"

namespace {

// Buffer times seen so far, from every stream's thread.
struct Span {
  ProgressMeter progress;
  std::mutex lock;
  std::int64_t first = std::numeric_limits<std::int64_t>::max();
  std::int64_t last = std::numeric_limits<std::int64_t>::min();
};

GstPadProbeReturn OnBuffer(GstPad*, GstPadProbeInfo* info, gpointer data) {
  GstBuffer* buffer = GST_PAD_PROBE_INFO_BUFFER(info);
  GstClockTime start =
      GST_BUFFER_PTS_IS_VALID(buffer) ? GST_BUFFER_PTS(buffer) : GST_BUFFER_DTS(buffer);
  if (!GST_CLOCK_TIME_IS_VALID(start)) return GST_PAD_PROBE_OK;
  const GstClockTime length =
      GST_BUFFER_DURATION_IS_VALID(buffer) ? GST_BUFFER_DURATION(buffer) : 0;
  auto* span = static_cast<Span*>(data);
  span->progress.Tick();
  std::lock_guard guard(span->lock);
  span->first = std::min(span->first, static_cast<std::int64_t>(start));
  span->last = std::max(span->last, static_cast<std::int64_t>(start + length));
  return GST_PAD_PROBE_OK;
}

// Each parsed stream ends in a sink of its own that takes buffers as fast as they come. The sinks
// do not preroll: one demuxer thread feeds them all, and a sink waiting in preroll for its first
// buffer would stall the others (a VOB's audio comes long after its first pictures).
void OnPadAdded(GstElement* parser, GstPad* pad, gpointer data) {
  GstElement* sink = gst_element_factory_make("fakesink", nullptr);
  if (!sink) return;
  g_object_set(sink, "sync", FALSE, "async", FALSE, nullptr);
  GstBin* pipeline = GST_BIN(GST_ELEMENT_PARENT(parser));
  gst_bin_add(pipeline, sink);
  PadPtr sinkPad(gst_element_get_static_pad(sink, "sink"));
  gst_pad_add_probe(pad, GST_PAD_PROBE_TYPE_BUFFER, OnBuffer, data, nullptr);
  gst_pad_link(pad, sinkPad.get());
  gst_element_sync_state_with_parent(sink);
}

// Waits for the end of the stream; false on an error or when the scan is given up.
bool RunToEnd(GstElement* pipeline, ProgressMeter& progress, const Patience& patience) {
  BusPtr bus(gst_element_get_bus(pipeline));
  UseJoiningTaskPool(bus.get());
  if (gst_element_set_state(pipeline, GST_STATE_PLAYING) == GST_STATE_CHANGE_FAILURE) return false;
  bool ended = false;
  const WaitEnd end = WaitWhileMoving(patience, progress, [&] {
    MessagePtr message(gst_bus_timed_pop(bus.get(), kWaitSliceNs));
    if (!message) return false;
    progress.Tick();
    if (GST_MESSAGE_TYPE(message.get()) == GST_MESSAGE_EOS) ended = true;
    return ended || GST_MESSAGE_TYPE(message.get()) == GST_MESSAGE_ERROR;
  });
  return end == WaitEnd::Done && ended;
}

}  // namespace

std::optional<std::int64_t> ScanStreamLength(const std::string& path, const Patience& patience) {
  ElementPtr pipeline = OwnElement(gst_pipeline_new(nullptr));
  GstElement* source = gst_element_factory_make("filesrc", nullptr);
  GstElement* parser = gst_element_factory_make("parsebin", nullptr);
  if (!pipeline || !source || !parser) {
    if (source) gst_object_unref(gst_object_ref_sink(source));
    if (parser) gst_object_unref(gst_object_ref_sink(parser));
    return std::nullopt;
  }
  g_object_set(source, "location", path.c_str(), nullptr);
  gst_bin_add_many(GST_BIN(pipeline.get()), source, parser, nullptr);
  gst_element_link(source, parser);

  Span span;
  g_signal_connect(parser, "pad-added", G_CALLBACK(OnPadAdded), &span);
  const bool ended = RunToEnd(pipeline.get(), span.progress, patience);
  // The streaming threads are joined here, before span goes out of scope.
  gst_element_set_state(pipeline.get(), GST_STATE_NULL);
  if (!ended || span.last <= span.first) return std::nullopt;
  return span.last - span.first;
}
