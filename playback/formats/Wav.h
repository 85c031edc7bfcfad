#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "playback/formats/MediaFormat.h"
#include "playback/formats/SampleLayout.h"

// The layout of uncompressed or G.711 audio in a RIFF WAVE header; nothing for anything else.
// header holds the file's first bytes, fileSize the size of the whole file.
std::optional<SampleLayout> ParseWavLayout(const unsigned char* header, std::size_t size,
                                           std::uint64_t fileSize);

// GStreamer's WAV parser clips a data chunk longer than this and then walks the rest of the file
// as empty chunks, eight bytes at a time: a WAV of some gigabytes never opens.
inline constexpr std::uint64_t kLongestWavData = 0x7FFF'FFFF;

// RIFF WAVE. GStreamer's parser plays it, unless its samples are too many for that parser: those
// are played directly.
class Wav final : public MediaFormat {
 public:
  std::optional<SampleLayout> DirectSamples(MediaFile& file) const override;
};

inline const Wav kWav{};
