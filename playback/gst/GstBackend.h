#pragma once

#include <memory>

#include "playback/MediaBackend.h"
#include "playback/gst/GstBackendOptions.h"

// The media layer of the desktop: GStreamer playbin. GStreamer is initialised by the first back
// end made, not at start-up.
MediaBackendFactory GstBackendFactory(GstBackendOptions options);

std::unique_ptr<MediaBackend> MakeGstBackend();
