#pragma once

#include <cstdint>

// Where a file's uncompressed (or G.711) samples lie and how they are laid out, as its header
// says: enough to play them past the container's own parser.
struct SampleLayout {
  const char* format;     // rawaudioparse's name for it: "pcm", "alaw" or "mulaw"
  const char* pcmFormat;  // GStreamer's name of the sample format, for "pcm"
  int rate;
  int channels;
  int frameBytes;
  std::uint64_t dataOffset;  // of the first sample, from the start of the file
  std::uint64_t dataBytes;   // as far as the file really holds them, in whole frames
};
