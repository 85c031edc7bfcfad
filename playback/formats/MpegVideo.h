#pragma once

#include "playback/formats/MediaFormat.h"

// MPEG program streams (.mpg .mpeg .vob) and video elementary streams (.m1v): the duration is
// missing or an estimate, so the length is GStreamer's parse of the whole file, else that
// estimate.
class MpegVideo final : public MediaFormat {
 public:
  std::vector<LengthSource> LengthSources(bool) const override {
    return {LengthSource::Parse, LengthSource::Container};
  }
};

inline const MpegVideo kMpegVideo{};
