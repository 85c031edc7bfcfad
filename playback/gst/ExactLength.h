#pragma once

#include <gst/gst.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "playback/formats/MediaFormat.h"
#include "playback/gst/Patience.h"

// The format's own reading of the file's length (LengthSource::Bytes); `failure` gets the words of
// an open that is to fail instead (the wait for it was given up, or the medium failed a read).
using BytesLength = std::function<std::optional<std::int64_t>(std::optional<std::string>& failure)>;

// The length of the whole file at path in nanoseconds, for a prerolled pipeline: from the first
// of the format's sources that tells (its own bytes, the container's duration, a parse of the
// file); 0 when none does. `direct`: the file's samples are played directly. Bytes that failed
// the open end the search there, with `failure` set.
std::int64_t ExactLengthNs(GstElement* pipeline, const MediaFormat& format, bool direct,
                           const std::string& path, const BytesLength& bytes,
                           const Patience& patience, std::optional<std::string>& failure);
