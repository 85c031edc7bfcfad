#include "bench/soak/ProcessFigures.h"

#include "tests/media/ProcessCounts.h"

ProcessFigures ProcessFigures::Now() {
  return {ResidentBytes() / 1024, OpenDescriptors(), Threads()};
}

std::string ProcessFigures::Text() const {
  return "rss " + std::to_string(residentKiB) + " KiB, " + std::to_string(descriptors) + " fds, " +
         std::to_string(threads) + " threads";
}
