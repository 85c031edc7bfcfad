#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "playback/ModuleState.h"

// Compact notation for the label's texts, tick by tick.

// `blanks` spaces, then the name.
inline std::string Lead(int blanks, std::string_view name) {
  return std::string(blanks, ' ') + std::string(name);
}

// A whole lead-in: 31 blanks before the name, then 30, ..., down to one.
inline std::vector<std::string> LeadIn(std::string_view name) {
  std::vector<std::string> texts;
  for (int blanks = 31; blanks >= 1; --blanks) texts.push_back(Lead(blanks, name));
  return texts;
}

// Sequences joined in order.
inline std::vector<std::string> Then(std::initializer_list<std::vector<std::string>> parts) {
  std::vector<std::string> texts;
  for (const auto& part : parts) texts.insert(texts.end(), part.begin(), part.end());
  return texts;
}

// Puts a name where the open command leaves it: its characters, then a zero, in a buffer of at
// least 100 (exactly one more than the name when that is longer).
inline void StageName(std::u32string_view name) {
  Unit1.NameLength = static_cast<std::int32_t>(name.size());
  Unit1.NameBuffer.assign(std::max<std::size_t>(100, name.size() + 1), U'\0');
  std::copy(name.begin(), name.end(), Unit1.NameBuffer.begin());
}
