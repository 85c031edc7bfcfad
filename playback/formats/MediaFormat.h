#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "playback/formats/MediaFile.h"
#include "playback/formats/SampleLayout.h"

// Where a file's exact length is taken from.
enum class LengthSource {
  Bytes,      // the format's own reading of the file's bytes
  Container,  // the duration the media layer gives once the file has prerolled
  Parse,      // the media layer's parse of the whole file, stream by stream
};

// How a seek in the file is to be asked of the media layer.
struct SeekHints {
  bool stopAtDuration = false;  // with an explicit stop at the container's duration
  bool accurate = true;         // decoded from the key point before the target up to it
};

// What the player knows of one kind of file, as the answers to the same questions. The answers
// here are those for a file the media layer handles well by itself. `direct`: the file's samples
// are played directly, past the container's parser (DirectSamples had a layout).
class MediaFormat {
 public:
  virtual ~MediaFormat() = default;

  // Why the file is not played, in the device's words; null when it may be. `held`: what the
  // parser gets of the file behind tag readers in front of it, when there are such.
  virtual const char* Refusal(MediaFile&, std::optional<std::size_t> /*held*/) const {
    return nullptr;
  }
  // Where its samples lie, when they are to be played directly.
  virtual std::optional<SampleLayout> DirectSamples(MediaFile&) const { return std::nullopt; }
  // Its exact playing time in nanoseconds, from its bytes alone.
  virtual std::optional<std::int64_t> ExactLength(MediaFile&) const { return std::nullopt; }
  // Where its exact length comes from, the first that tells.
  virtual std::vector<LengthSource> LengthSources(bool /*direct*/) const {
    return {LengthSource::Container, LengthSource::Parse};
  }
  // A plain seek over samples played directly is exact already, and an accurate one would read
  // every byte from the parser's last index entry on.
  virtual SeekHints Seeks(bool direct) const { return {.accurate = !direct}; }
};

// Any file none of the other formats describes.
inline const MediaFormat kAnyFormat{};
