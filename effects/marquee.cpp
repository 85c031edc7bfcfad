#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

#include "playback/ModuleState.h"
#include "playback/Utf8.h"
#include "ui/Form1.h"

namespace {

// Blanks before the name on the first tick of a lead-in; each further tick shows one fewer.
constexpr std::int32_t kLeadInBlanks = 31;

// The name's characters ahead of its end mark, never more than the buffer holds.
std::u32string_view Name() {
  const auto held = static_cast<std::int32_t>(Unit1.NameBuffer.size()) - 1;
  const auto length = std::clamp(Unit1.NameLength, 0, std::max(held, 0));
  return {Unit1.NameBuffer.data(), static_cast<std::size_t>(length)};
}

// The whole name behind B + 1 blanks; after the last of them (B = 0) the slide begins.
std::u32string LeadInText() {
  std::u32string text(static_cast<std::size_t>(Unit1.MarqueeBlanks) + 1, U' ');
  text += Name();
  if (Unit1.MarqueeBlanks == 0) {
    Unit1.MarqueeLeadIn = 0;
    ++Unit1.MarqueeStart;
  } else {
    --Unit1.MarqueeBlanks;
  }
  return text;
}

// The name from MarqueeStart on; from -1, the place before the name, it is empty.
std::u32string SlideText() {
  const std::int32_t from = Unit1.MarqueeStart++;
  if (from < 0) return {};
  const std::u32string_view name = Name();
  return std::u32string(name.substr(std::min(static_cast<std::size_t>(from), name.size())));
}

}  // namespace

void TForm1::Timer1Timer(TObject*) {
  // A start at or past the end composes nothing: it happens only when a shorter name was opened
  // while the marquee ran, and such a pass ends right here rather than sliding on forever.
  if (Unit1.MarqueeStart < Unit1.NameLength) {
    const std::u32string text = Unit1.MarqueeLeadIn == 1 ? LeadInText() : SlideText();
    Unit1.MarqueePos = Unit1.NameLength;
    Label1->SetCaption(EncodeUtf8(text));
  }
  if (Unit1.MarqueeStart >= Unit1.NameLength) {
    Unit1.MarqueeStart = -1;
    Unit1.MarqueeLeadIn = 1;
    Unit1.MarqueeBlanks = kLeadInBlanks - 1;
  }
}
