#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "playback/formats/ByteSource.h"
#include "playback/formats/MediaFormat.h"

// The exact playing time of an MPEG audio elementary file (.mp3 .mp2 .mpa), in nanoseconds, from
// its frame headers alone: the container holds no duration unless a Xing/Info header is there,
// and a bitrate estimate is wrong for VBR. What LAME's tag says its encoder added before and
// after the sound is not counted, as it does not play. Nothing when the file holds no run of
// valid frames; free-format streams (no bitrate, so no frame lengths) are among those.
std::optional<std::int64_t> ScanMpegAudioLength(const std::string& path);

// The same over the file's bytes already in memory.
std::optional<std::int64_t> MpegAudioLength(const unsigned char* data, std::size_t size);

// The walk behind both, over any source, read in pieces of at most largestPiece bytes. Nothing
// also when a read fails: the file cannot be measured whole. A megabyte, as FUSE takes at most
// that in one request (bench_slow_open: four megabytes cost as many round trips).
inline constexpr std::size_t kScanPieceBytes = 1024 * 1024;
std::optional<std::int64_t> MpegAudioLength(ByteSource& source,
                                            std::size_t largestPiece = kScanPieceBytes);

// MPEG audio elementary streams (.mp3 .mp2 .mpa): the container holds no duration, or an estimate,
// so the length is the frames' own, else GStreamer's parse of the file.
class MpegAudio final : public MediaFormat {
 public:
  std::optional<std::int64_t> ExactLength(MediaFile& file) const override;
  std::vector<LengthSource> LengthSources(bool direct) const override;
};

inline const MpegAudio kMpegAudio{};
