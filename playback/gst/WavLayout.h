#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "playback/gst/SampleLayout.h"

// The layout of uncompressed or G.711 audio in a RIFF WAVE header; nothing for anything else.
// header holds the file's first bytes, fileSize the size of the whole file.
std::optional<SampleLayout> ParseWavLayout(const unsigned char* header, std::size_t size,
                                           std::uint64_t fileSize);

// GStreamer's WAV parser clips a data chunk longer than this and then walks the rest of the file
// as empty chunks, eight bytes at a time: a WAV of some gigabytes never opens.
inline constexpr std::uint64_t kLongestWavData = 0x7FFF'FFFF;

// The layout of a WAV at path whose samples are too many for GStreamer's parser.
std::optional<SampleLayout> LargeWavLayout(const std::string& path);
