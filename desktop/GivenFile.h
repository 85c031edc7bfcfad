#pragma once

#include <optional>
#include <string>

// The file named on the command line, as a file manager's "open with" gives it: the first
// argument, a path or a file: URI, made absolute against the working directory. nullopt without
// one, or for a URI of another scheme.
std::optional<std::string> GivenFile(int argc, char** argv);
