#pragma once

#include <cstdint>

// The playing time of `samples` at `sampleRate`, in nanoseconds, truncated. Well defined for any
// count: a stream past 292 years gives INT64_MAX.
std::int64_t SamplesToNanoseconds(std::int64_t samples, int sampleRate);
