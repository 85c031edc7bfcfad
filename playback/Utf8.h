#pragma once

#include <string>
#include <string_view>

// File names are bytes, usually UTF-8. Each byte that is not part of a valid sequence counts as
// one character of its own (shown as U+FFFD), so every byte string splits into characters.
std::u32string DecodeUtf8(std::string_view bytes);
std::string EncodeUtf8(std::u32string_view text);
