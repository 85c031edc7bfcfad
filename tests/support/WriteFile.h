#pragma once

#include <string>

// Writes bytes to path, replacing what was there; throws when it cannot.
void WriteFile(const std::string& path, const std::string& bytes);
