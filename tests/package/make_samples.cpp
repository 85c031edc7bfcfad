#include <cstdio>
#include <exception>

#include "tests/support/MediaFixtures.h"

// Writes <name><extension> into the folder given, two seconds of each playable type.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
    return 2;
  }
  try {
    for (const MediaType& type : MediaTypes())
      if (type.notPlayable.empty())
        std::puts(MakeFixture(type.name, argv[1], 2, type.name + type.extension).c_str());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return 0;
}
