#pragma once

#include <cstdio>
#include <cstdlib>

// A property every input must keep; libFuzzer takes the abort as a finding and keeps the input.
inline void Require(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "property broken: %s\n", what);
  std::abort();
}
