#include "playback/formats/SampleTime.h"

#include <limits>

namespace {
constexpr std::int64_t kNsPerSecond = 1'000'000'000;
}

std::int64_t SamplesToNanoseconds(std::int64_t samples, int sampleRate) {
  // Whole seconds and the samples left over apart: each product stays far inside 64 bits.
  const std::int64_t seconds = samples / sampleRate;
  const std::int64_t rest = samples % sampleRate;
  if (seconds > (std::numeric_limits<std::int64_t>::max() - kNsPerSecond) / kNsPerSecond)
    return std::numeric_limits<std::int64_t>::max();
  return seconds * kNsPerSecond + rest * kNsPerSecond / sampleRate;
}
