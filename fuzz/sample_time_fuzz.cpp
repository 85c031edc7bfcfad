// The sample count to nanoseconds conversion behind every exact length, over any count and rate.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>

#include "fuzz/FuzzCheck.h"
#include "playback/formats/SampleTime.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::uint64_t rawSamples = 0;
  std::uint32_t rawRate = 0;
  if (size < sizeof rawSamples + sizeof rawRate) return 0;
  std::memcpy(&rawSamples, data, sizeof rawSamples);
  std::memcpy(&rawRate, data + sizeof rawSamples, sizeof rawRate);
  // Counts are never negative and rates always positive: the scans count frames of a known rate.
  const auto samples = static_cast<std::int64_t>(rawSamples >> 1);
  const auto rate = static_cast<int>(rawRate % std::numeric_limits<int>::max()) + 1;

  const std::int64_t ns = SamplesToNanoseconds(samples, rate);
  const __int128 exact = static_cast<__int128>(samples) * 1'000'000'000 / rate;
  constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
  // Below the last second that 64 bits can hold the result is exact; from there on it may stand
  // at the greatest count instead.
  if (exact <= kMax - 1'000'000'000)
    Require(ns == exact, "the truncated product, exactly");
  else
    Require(ns == kMax || ns == exact, "the greatest count once nanoseconds run out");
  return 0;
}
