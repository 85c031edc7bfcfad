#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "playback/formats/MediaFormat.h"
#include "playback/formats/SampleLayout.h"

// The playing time of an AIFF or AIFF-C file of uncompressed samples, in nanoseconds, from its
// COMM chunk and the sample bytes the file really holds (head: its first bytes; fileSize: its
// whole size): a cut file, or one whose header claims more frames than follow, plays only what
// is there. libav's AIFF demuxer never returns from a seek just past the last byte, so seeks must
// stay within that. Nothing for other files, for compressed AIFF-C, or when the chunks before the
// samples do not fit in the first MiB.
std::optional<std::int64_t> AiffLength(std::string_view head, std::uint64_t fileSize);

// The layout of the samples of an AIFF or AIFF-C file of PCM that holds fewer of them than its
// COMM chunk counts: libav's demuxer never ends such a file. Nothing for a whole file, which that
// demuxer plays well, and for samples rawaudioparse cannot name.
std::optional<SampleLayout> CutAiffLayout(std::string_view head, std::uint64_t fileSize);

// AIFF and AIFF-C, through libav's demuxer (GStreamer's own parser hangs on repeated opens, see
// playback/gst/GstRuntime.cpp): its duration is the header's, whatever bytes follow, so the
// length is the header's frames as far as the file holds them; a cut file is played directly.
class Aiff final : public MediaFormat {
 public:
  std::optional<SampleLayout> DirectSamples(MediaFile& file) const override;
  std::optional<std::int64_t> ExactLength(MediaFile& file) const override;
  std::vector<LengthSource> LengthSources(bool direct) const override;
};

inline const Aiff kAiff{};
