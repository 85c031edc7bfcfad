// The RIFF header walk that finds where a long WAV's samples lie, over any bytes.
#include <cstddef>
#include <cstdint>

#include "fuzz/FuzzCheck.h"
#include "playback/formats/Wav.h"

namespace {

void Check(const std::uint8_t* data, std::size_t size, std::uint64_t fileSize) {
  const auto layout = ParseWavLayout(data, size, fileSize);
  if (!layout) return;
  Require(layout->rate > 0 && layout->channels > 0 && layout->frameBytes > 0,
          "a layout that plays has a rate, channels and a frame size");
  Require(layout->format && layout->pcmFormat, "a layout names its format");
  Require(layout->dataOffset <= fileSize && layout->dataBytes <= fileSize - layout->dataOffset,
          "the samples lie within the file");
  Require(layout->dataBytes % static_cast<std::uint64_t>(layout->frameBytes) == 0,
          "only whole frames play");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The header as read from a file of just those bytes, and from one of the largest a WAV holds.
  Check(data, size, size);
  Check(data, size, std::uint64_t{size} + 0xFFFF'FFFFull);
  return 0;
}
