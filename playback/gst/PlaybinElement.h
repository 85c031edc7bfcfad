#pragma once

#include <gst/gst.h>

#include "playback/gst/GstBackendOptions.h"
#include "playback/gst/GstHandles.h"

// A playbin for one local file's URI, with its sinks chosen: the desktop's own, or fake ones.
// Without a display the picture of a video file goes to a fake sink, since the automatic choice
// then crashes or fails. Null when playbin is missing.
ElementPtr MakePlaybinElement(const gchar* uri, const GstBackendOptions& options);
