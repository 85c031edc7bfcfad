#include "playback/gst/PlaybinElement.h"

#include <cstdlib>

namespace {

GstElement* RealTimeFakeSink() {
  GstElement* sink = gst_element_factory_make("fakesink", nullptr);
  if (sink) g_object_set(sink, "sync", TRUE, nullptr);
  return sink;
}

bool HasDisplay() {
  auto set = [](const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
  };
  return set("DISPLAY") || set("WAYLAND_DISPLAY");
}

}  // namespace

ElementPtr MakePlaybinElement(const gchar* uri, const GstBackendOptions& options) {
  ElementPtr playbin = OwnElement(gst_element_factory_make("playbin", nullptr));
  if (!playbin) return nullptr;
  g_object_set(playbin.get(), "uri", uri, nullptr);
  if (options.audioSink)
    g_object_set(playbin.get(), "audio-sink", options.audioSink(), nullptr);
  else if (options.fakeAudio)
    g_object_set(playbin.get(), "audio-sink", RealTimeFakeSink(), nullptr);
  if (options.fakeVideo || !HasDisplay())
    g_object_set(playbin.get(), "video-sink", RealTimeFakeSink(), nullptr);
  return playbin;
}
