#include "playback/MediaName.h"

#include <algorithm>
#include <cstdint>

#include "playback/ModuleState.h"
#include "playback/Utf8.h"

namespace {
constexpr std::size_t kMinNameBuffer = 100;
}

std::string FileNamePart(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

void HoldMarqueeName(std::string_view name) {
  // Whole characters, never part of one: the marquee slides by characters.
  const std::u32string characters = DecodeUtf8(name);
  Unit1.NameLength = static_cast<std::int32_t>(characters.size());
  Unit1.NameBuffer.resize(std::max(kMinNameBuffer, characters.size() + 1), U'\0');
  std::copy(characters.begin(), characters.end(), Unit1.NameBuffer.begin());
  Unit1.NameBuffer[characters.size()] = U'\0';
}
