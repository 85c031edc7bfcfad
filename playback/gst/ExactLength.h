#pragma once

#include <gst/gst.h>

#include <cstdint>
#include <string>

#include "playback/gst/Patience.h"
#include "playback/gst/StreamWatch.h"

// The length of the whole file in nanoseconds, for a prerolled playbin: the container's
// duration where it is exact, a scan of the file where it is missing or estimated; 0 when
// neither tells.
std::int64_t ExactLengthNs(GstElement* playbin, StreamKind kind, const std::string& path,
                           const Patience& patience);
