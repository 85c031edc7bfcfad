#pragma once

#include <memory>

#include "playback/MediaBackend.h"

// The media layer of the desktop: GStreamer playbin. GStreamer is initialised by the first back
// end made, not at start-up.
std::unique_ptr<MediaBackend> MakeGstBackend();
