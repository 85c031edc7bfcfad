#pragma once

#include <cstddef>

// What this process holds right now, read from /proc.
std::size_t OpenDescriptors();
std::size_t Threads();
std::size_t ResidentBytes();
