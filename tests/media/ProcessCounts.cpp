#include "tests/media/ProcessCounts.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace {

std::size_t Entries(const char* dir) {
  std::size_t n = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir)) ++n;
  return n;
}

}  // namespace

std::size_t OpenDescriptors() {
  return Entries("/proc/self/fd");
}

std::size_t Threads() {
  return Entries("/proc/self/task");
}

std::size_t ResidentBytes() {
  std::ifstream statm("/proc/self/statm");
  std::size_t total = 0, resident = 0;
  statm >> total >> resident;
  return resident * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}
