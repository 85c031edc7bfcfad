// The marquee's name taken from any path bytes: the file-name part and its characters.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/FuzzCheck.h"
#include "playback/MediaName.h"
#include "playback/ModuleState.h"
#include "playback/Utf8.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view path(reinterpret_cast<const char*>(data), size);
  const std::string name = FileNamePart(path);
  Require(name.find('/') == std::string::npos, "a file name holds no '/'");
  Require(path.ends_with(name), "the file name ends the path");
  Require(name.size() == path.size() || path[path.size() - name.size() - 1] == '/',
          "the file name starts after a '/' or with the path");

  HoldMarqueeName(name);
  const std::u32string characters = DecodeUtf8(name);
  Require(Unit1.NameLength == static_cast<std::int32_t>(characters.size()),
          "the length counts the name's characters");
  Require(Unit1.NameBuffer.size() >= std::max<std::size_t>(100, characters.size() + 1),
          "the buffer holds the name and its zero");
  Require(std::equal(characters.begin(), characters.end(), Unit1.NameBuffer.begin()),
          "the buffer holds the name's characters");
  Require(Unit1.NameBuffer[characters.size()] == U'\0', "a zero follows the name");
  return 0;
}
