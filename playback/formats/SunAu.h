#pragma once

#include "playback/formats/MediaFormat.h"

// Sun audio (.au .snd), through GStreamer's parser: after a plain seek it ends short of its
// duration, so a seek names that duration as its stop. Elsewhere a stop would cut playback short
// where the container underestimates.
class SunAu final : public MediaFormat {
 public:
  SeekHints Seeks(bool direct) const override {
    SeekHints hints = MediaFormat::Seeks(direct);
    hints.stopAtDuration = true;
    return hints;
  }
};

inline const SunAu kSunAu{};
