#include "desktop/GivenFile.h"

#include <unistd.h>

#include <cerrno>

#include <string_view>

#include "forms/FileUri.h"

namespace {

bool LooksLikeUri(std::string_view text) {
  const std::size_t colon = text.find("://");
  if (colon == std::string_view::npos || colon == 0) return false;
  for (const char c : text.substr(0, colon))
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '+' ||
          c == '-' || c == '.'))
      return false;
  return true;
}

std::string WorkingDirectory() {
  std::string dir(4096, '\0');
  while (!getcwd(dir.data(), dir.size())) {
    if (errno != ERANGE) return "/";
    dir.resize(dir.size() * 2);
  }
  dir.resize(dir.find('\0'));
  return dir;
}

}  // namespace

std::optional<std::string> GivenFile(std::string_view given) {
  if (given.empty()) return std::nullopt;
  if (auto path = LocalFileOfUri(given)) return path;
  if (LooksLikeUri(given)) return std::nullopt;
  if (given.front() == '/') return std::string(given);
  std::string dir = WorkingDirectory();
  if (dir.back() != '/') dir += '/';
  return dir + std::string(given);
}
