// The AIFF header walk behind the exact length of AIFF and AIFF-C files and the samples of a cut
// one, over any bytes.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/FuzzCheck.h"
#include "playback/formats/Aiff.h"
#include "playback/formats/SampleTime.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view head(reinterpret_cast<const char*>(data), size);
  const auto whole = AiffLength(head, size);
  const auto cut = CutAiffLayout(head, size);
  if (!whole) {
    Require(!cut, "no samples to play without a length");
    return 0;
  }
  if (cut) {
    // The samples played past the demuxer are whole frames the file holds, as long as the length.
    Require(cut->frameBytes > 0 && cut->dataBytes > 0 && cut->dataBytes % cut->frameBytes == 0 &&
                cut->dataOffset + cut->dataBytes <= size,
            "whole frames within the file");
    Require(SamplesToNanoseconds(static_cast<std::int64_t>(cut->dataBytes / cut->frameBytes),
                                 cut->rate) == *whole,
            "as long as the length");
  }
  // Every frame is at least one byte played at no less than 1 Hz.
  Require(*whole >= 0 && *whole <= static_cast<std::int64_t>(size) * 1'000'000'000,
          "no longer than the bytes can play");
  // More bytes after the head can only let more of the samples play.
  const auto longer = AiffLength(head, std::uint64_t{size} * 2 + 4096);
  Require(longer && *longer >= *whole, "a longer file plays no less");
  return 0;
}
