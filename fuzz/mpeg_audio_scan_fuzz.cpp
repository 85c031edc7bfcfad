// The MP3 frame walk behind the exact length, over any bytes.
#include <cstddef>
#include <cstdint>

#include "fuzz/FuzzCheck.h"
#include "playback/formats/MpegAudio.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto ns = MpegAudioLength(data, size);
  // A file is read in pieces; where they end must change nothing, down to a byte at a time.
  MemoryBytes bytes(data, size);
  const std::size_t piece = size == 0 ? 1 : 1 + data[0] % 3000;
  Require(MpegAudioLength(bytes, piece) == ns, "the same length whatever the pieces read");
  if (!ns) return 0;
  // Frames never overlap: each one is at least 24 bytes and plays at most 1152 samples at no
  // less than 8 kHz, so no file can last longer than that many frames would.
  const std::int64_t longest = static_cast<std::int64_t>(size / 24) * 144'000'000;
  Require(*ns > 0, "a length found is positive");
  Require(*ns <= longest, "no more frames counted than the bytes can hold");
  return 0;
}
