#pragma once

#include <optional>
#include <string>
#include <string_view>

// The file named on the command line, as a file manager's "open with" gives it: a path or a
// file: URI, made absolute against the working directory. nullopt for an empty argument, or for a
// URI of another scheme.
std::optional<std::string> GivenFile(std::string_view given);
