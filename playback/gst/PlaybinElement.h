#pragma once

#include <string>

#include "playback/gst/GstBackend.h"
#include "playback/gst/GstHandles.h"

// A playbin for one local file (a URI made by gst_filename_to_uri), with its sinks chosen: the
// desktop's own, or fake ones. Without a display the picture of a video file goes to a fake
// sink, since the automatic choice then crashes or fails. Null, with why, when the name cannot
// be made a URI or playbin is missing.
ElementPtr MakePlaybin(const std::string& path, const GstBackendOptions& options, std::string& why);
