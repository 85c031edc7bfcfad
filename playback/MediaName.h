#pragma once

#include <string>
#include <string_view>

// The file-name part of a path: everything after its last '/', or the whole path without one.
// On Linux '\' and ':' are ordinary characters of a file name.
std::string FileNamePart(std::string_view path);

// Puts the name's characters into Unit1's NameBuffer, followed by one zero, and their count into
// NameLength. The buffer grows to hold a long name whole, so the marquee never runs short of it.
void HoldMarqueeName(std::string_view name);
