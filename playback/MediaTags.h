#pragma once

#include <cstdint>
#include <string>

// What a medium says of itself in its tags; empty (0 for the track) where it says nothing.
struct MediaTags {
  std::string title;
  std::string artist;
  std::string album;
  std::int32_t track = 0;

  bool operator==(const MediaTags&) const = default;
};
