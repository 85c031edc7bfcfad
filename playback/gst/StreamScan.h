#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "playback/gst/Patience.h"

// The playing time of any file GStreamer can parse, in nanoseconds: the file is parsed (not
// decoded) to its end, and the span from the earliest buffer's start to the latest one's end is
// taken over all streams. For containers whose duration is missing or estimated (MPEG video
// elementary streams, MPEG program streams). Nothing when the scan fails or is given up.
std::optional<std::int64_t> ScanStreamLength(const std::string& path, const Patience& patience);
