#pragma once

#include <optional>
#include <string>
#include <string_view>

// Why the system would refuse path before looking for the file, in its own words: the whole path
// does not fit PATH_MAX with its terminating zero, or one name in it is longer than NAME_MAX.
// nullopt when it fits.
std::optional<std::string> PathTooLong(std::string_view path);
