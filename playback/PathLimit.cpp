#include "playback/PathLimit.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>

std::optional<std::string> PathTooLong(std::string_view path) {
  bool fits = path.size() < PATH_MAX;
  for (std::size_t start = 0; fits && start < path.size();) {
    const std::size_t slash = std::min(path.find('/', start), path.size());
    fits = slash - start <= NAME_MAX;
    start = slash + 1;
  }
  if (fits) return std::nullopt;
  char buffer[256];
  return std::string(strerror_r(ENAMETOOLONG, buffer, sizeof buffer));
}
