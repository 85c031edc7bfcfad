// The decoding of file-name bytes into the characters the marquee slides, over any bytes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/FuzzCheck.h"
#include "playback/Utf8.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::u32string text = DecodeUtf8(bytes);
  Require(text.size() <= bytes.size(), "no more characters than bytes");

  // Each character is either the encoding of its own bytes, or a replacement for one byte that
  // begins no valid sequence: walking both together must use up the bytes exactly.
  std::size_t at = 0;
  for (char32_t c : text) {
    const std::string spelt = EncodeUtf8(std::u32string_view(&c, 1));
    if (bytes.substr(at, spelt.size()) == spelt) {
      at += spelt.size();
      continue;
    }
    Require(c == U'\uFFFD', "a character that is not its bytes is a replacement");
    at += 1;
  }
  Require(at == bytes.size(), "the characters account for every byte");

  // What decodes without a replacement is valid, and encodes back to itself.
  if (text.find(U'\uFFFD') == std::u32string::npos)
    Require(EncodeUtf8(text) == bytes, "valid UTF-8 encodes back to its own bytes");
  return 0;
}
