#pragma once

#include <gst/gst.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "playback/formats/MediaFormat.h"
#include "playback/gst/Patience.h"

// The format's own reading of the file's length (LengthSource::Bytes); `end` says how the wait
// for it ended.
using BytesLength = std::function<std::optional<std::int64_t>(WaitEnd& end)>;

// The length of the whole file at path in nanoseconds, for a prerolled pipeline: from the first
// of the format's sources that tells (its own bytes, the container's duration, a parse of the
// file); 0 when none does. `direct`: the file's samples are played directly. A wait for the
// bytes that was given up ends the search there: `end` says so.
std::int64_t ExactLengthNs(GstElement* pipeline, const MediaFormat& format, bool direct,
                           const std::string& path, const BytesLength& bytes,
                           const Patience& patience, WaitEnd& end);
