#pragma once

#include <cstdint>
#include <string>

#include "playback/gst/GstHandles.h"

// A source that reads bytes [offset, offset + size) of a local file as if they were a whole
// stream: seekable, with that size, in push or pull mode. It tells the stream's duration at the
// given constant rate, which the parser after it would only estimate once data has flowed.
ElementPtr MakeFileSpanSource(const std::string& path, std::uint64_t offset, std::uint64_t size,
                              std::uint64_t bytesPerSecond);
