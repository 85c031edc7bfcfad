#pragma once

#include <gst/gst.h>

#include <cstdint>

#include "playback/formats/MediaFile.h"
#include "playback/formats/MediaFormat.h"
#include "playback/gst/Patience.h"

// The length of the whole file in nanoseconds, for a prerolled pipeline: from the first of the
// format's sources that tells (its own bytes, the container's duration, a parse of the file);
// 0 when none does. `direct`: the file's samples are played directly.
std::int64_t ExactLengthNs(GstElement* pipeline, const MediaFormat& format, bool direct,
                           MediaFile& file, const Patience& patience);
