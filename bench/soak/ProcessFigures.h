#pragma once

#include <cstddef>
#include <string>

// What the process holds at one moment: resident memory, open descriptors, threads.
struct ProcessFigures {
  std::size_t residentKiB = 0;
  std::size_t descriptors = 0;
  std::size_t threads = 0;

  static ProcessFigures Now();
  // "rss 41236 KiB, 12 fds, 9 threads"
  std::string Text() const;
};
