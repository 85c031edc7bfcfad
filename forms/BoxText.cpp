#include "forms/BoxText.h"

#include <vector>

namespace {

constexpr std::string_view kEllipsis = "\xE2\x80\xA6";
constexpr std::string_view kZeroWidthSpace = "\xE2\x80\x8B";

bool Continues(char c) {
  return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

}  // namespace

std::string ShortenedInTheMiddle(std::string_view text, std::size_t most) {
  std::vector<std::size_t> starts;  // where each character begins
  for (std::size_t i = 0; i < text.size(); ++i)
    if (!Continues(text[i])) starts.push_back(i);
  if (starts.size() <= most) return std::string(text);
  if (most == 0) return {};
  const std::size_t kept = most - 1;  // the ellipsis is one of them
  const std::size_t head = kept - kept / 2;
  const std::size_t tail = kept / 2;
  std::string shortened(text.substr(0, starts[head]));
  shortened += kEllipsis;
  shortened += text.substr(tail == 0 ? text.size() : starts[starts.size() - tail]);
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
