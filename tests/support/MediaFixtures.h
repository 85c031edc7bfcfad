#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "playback/MediaTags.h"

// One kind of file the open dialog offers, and how to make a sample of it on this machine.
struct MediaType {
  std::string name;       // a test name: the extension, or what sets this sample apart
  std::string extension;  // with its dot
  // Writes a sample of `seconds` to path; false when the tools failed.
  std::function<bool(const std::string& path, int seconds)> make;
  // Why the type cannot be played here; empty when it can.
  std::string notPlayable = {};
};

// Test output names a type by its name.
inline void PrintTo(const MediaType& type, std::ostream* out) {
  *out << type.name;
}

// Every type of the dialog's filter, some in several variants.
const std::vector<MediaType>& MediaTypes();
const MediaType& MediaTypeNamed(const std::string& name);

// Makes a sample of the named type in dir, named "sample<ext>" unless a file name is given;
// returns its path. Throws when the tools fail.
std::string MakeFixture(const std::string& typeName, const std::string& dir, int seconds,
                        const std::string& fileName = {});

// Makes a tone of `seconds` in the format of the extension (".mp3" or ".ogg") at path, carrying
// these tags (those left empty or 0 are not written). Throws when the tools fail.
void MakeTaggedFixture(const std::string& path, int seconds, const MediaTags& tags);
