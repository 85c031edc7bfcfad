#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// text as a box shows it in at most `most` characters: a longer one loses its middle to an
// ellipsis, so that the start of a message and the end of a long name in it stay. UTF-8, cut
// between characters only.
std::string ShortenedInTheMiddle(std::string_view text, std::size_t most);

// text with a zero-width space after every `longest` characters of a word, so that a long name
// wraps within the box's width rather than widening it.
std::string BreakableLongWords(std::string_view text, std::size_t longest);
