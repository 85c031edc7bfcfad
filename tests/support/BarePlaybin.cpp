#include "tests/support/BarePlaybin.h"

namespace {

GstElement* RealTimeFakeSink() {
  GstElement* sink = gst_element_factory_make("fakesink", nullptr);
  g_object_set(sink, "sync", TRUE, nullptr);
  return sink;
}

}  // namespace

BarePlaybin::BarePlaybin(const std::string& path) {
  gst_init(nullptr, nullptr);
  gchar* uri = gst_filename_to_uri(path.c_str(), nullptr);
  playbin_ = GST_ELEMENT(gst_object_ref_sink(gst_element_factory_make("playbin", nullptr)));
  g_object_set(playbin_, "uri", uri, "audio-sink", RealTimeFakeSink(), "video-sink",
               RealTimeFakeSink(), nullptr);
  g_free(uri);
}

BarePlaybin::~BarePlaybin() {
  gst_element_set_state(playbin_, GST_STATE_NULL);
  gst_object_unref(playbin_);
}

bool BarePlaybin::Preroll() {
  gst_element_set_state(playbin_, GST_STATE_PAUSED);
  return gst_element_get_state(playbin_, nullptr, nullptr, 5 * GST_SECOND) ==
         GST_STATE_CHANGE_SUCCESS;
}

void BarePlaybin::Play() {
  gst_element_set_state(playbin_, GST_STATE_PLAYING);
}

gint64 BarePlaybin::Position() {
  gint64 ns = -1;
  gst_element_query_position(playbin_, GST_FORMAT_TIME, &ns);
  return ns;
}

bool BarePlaybin::WaitForEnd(GstClockTime timeout) {
  GstBus* bus = gst_element_get_bus(playbin_);
  GstMessage* message = gst_bus_timed_pop_filtered(
      bus, timeout, static_cast<GstMessageType>(GST_MESSAGE_EOS | GST_MESSAGE_ERROR));
  const bool ended = message && GST_MESSAGE_TYPE(message) == GST_MESSAGE_EOS;
  if (message) gst_message_unref(message);
  gst_object_unref(bus);
  return ended;
}
