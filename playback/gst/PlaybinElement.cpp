#include "playback/gst/Playbin.h"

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

ElementPtr MakePlaybin(const std::string& path, const GstBackendOptions& options,
                       std::string& why) {
  GError* rawError = nullptr;
  GCharPtr uri(gst_filename_to_uri(path.c_str(), &rawError));
  ErrorPtr error(rawError);
  if (!uri) {
    why = error && error->message ? error->message : "";
    return nullptr;
  }
  ElementPtr playbin = OwnElement(gst_element_factory_make("playbin", nullptr));
  if (!playbin) {
    why = "Your GStreamer installation is missing a plug-in.";
    return nullptr;
  }
  g_object_set(playbin.get(), "uri", uri.get(), nullptr);
  if (options.fakeAudio) g_object_set(playbin.get(), "audio-sink", RealTimeFakeSink(), nullptr);
  if (options.fakeVideo || !HasDisplay())
    g_object_set(playbin.get(), "video-sink", RealTimeFakeSink(), nullptr);
  return playbin;
}
