#pragma once

#include <string>
#include <vector>

// Runs a program with these arguments (no shell between), its output discarded; true when it
// exits with 0.
bool RunTool(const std::vector<std::string>& argv);
