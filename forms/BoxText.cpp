#include "forms/BoxText.h"

#include <algorithm>

namespace {

constexpr std::string_view kEllipsis = "\xE2\x80\xA6";
constexpr std::string_view kZeroWidthSpace = "\xE2\x80\x8B";

bool Continues(char c) {
  return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

}  // namespace

std::string ShortenedInTheMiddle(std::string_view text, std::size_t most) {
  const auto characters = static_cast<std::size_t>(
      std::count_if(text.begin(), text.end(), [](char c) { return !Continues(c); }));
  if (characters <= most) return std::string(text);
  if (most == 0) return {};
  const std::size_t kept = most - 1;  // the ellipsis is one of them
  std::size_t headEnd = 0;            // after the first kept - kept / 2 characters
  for (std::size_t n = kept - kept / 2 + 1; headEnd < text.size(); ++headEnd)
    if (!Continues(text[headEnd]) && --n == 0) break;
  std::size_t tailStart = text.size();  // at the last kept / 2 characters
  for (std::size_t n = kept / 2; n > 0 && tailStart > 0;)
    if (!Continues(text[--tailStart])) --n;
  std::string shortened(text.substr(0, headEnd));
  shortened += kEllipsis;
  shortened += text.substr(tailStart);
  return shortened;
}

std::string BreakableLongWords(std::string_view text, std::size_t longest) {
  std::string breakable;
  std::size_t run = 0;  // characters since the last space
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (!Continues(text[i])) {
      if (text[i] == ' ' || text[i] == '\n') {
        run = 0;
      } else if (run++ == longest) {
        breakable += kZeroWidthSpace;
        run = 1;
      }
    }
    breakable += text[i];
  }
  return breakable;
}
