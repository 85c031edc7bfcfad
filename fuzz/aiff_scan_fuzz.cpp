// The AIFF header walk behind the exact length of AIFF and AIFF-C files, over any bytes.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/FuzzCheck.h"
#include "playback/gst/AiffScan.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view head(reinterpret_cast<const char*>(data), size);
  const auto whole = AiffLength(head, size);
  if (!whole) return 0;
  // Every frame is at least one byte played at no less than 1 Hz.
  Require(*whole >= 0 && *whole <= static_cast<std::int64_t>(size) * 1'000'000'000,
          "no longer than the bytes can play");
  // More bytes after the head can only let more of the samples play.
  const auto longer = AiffLength(head, std::uint64_t{size} * 2 + 4096);
  Require(longer && *longer >= *whole, "a longer file plays no less");
  return 0;
}
