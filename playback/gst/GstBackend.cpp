#include "playback/gst/GstBackend.h"

#include "playback/gst/Playbin.h"

std::unique_ptr<MediaBackend> MakeGstBackend() {
  return std::make_unique<Playbin>(GstBackendOptions{});
}

MediaBackendFactory GstBackendFactory(GstBackendOptions options) {
  return [options] { return std::make_unique<Playbin>(options); };
}
