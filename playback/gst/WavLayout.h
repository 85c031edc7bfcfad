#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

// Where a WAV file's samples lie and how they are laid out, as its RIFF header says.
struct WavLayout {
  const char* format;     // rawaudioparse's name for it: "pcm", "alaw" or "mulaw"
  const char* pcmFormat;  // GStreamer's name of the sample format, for "pcm"
  int rate;
  int channels;
  int frameBytes;
  std::uint64_t dataOffset;  // of the first sample, from the start of the file
  std::uint64_t dataBytes;   // as far as the file really holds them
};

// The layout of uncompressed or G.711 audio in a RIFF WAVE header; nothing for anything else.
// header holds the file's first bytes, fileSize the size of the whole file.
std::optional<WavLayout> ParseWavLayout(const unsigned char* header, std::size_t size,
                                        std::uint64_t fileSize);

// GStreamer's WAV parser clips a data chunk longer than this and then walks the rest of the file
// as empty chunks, eight bytes at a time: a WAV of some gigabytes never opens.
inline constexpr std::uint64_t kLongestWavData = 0x7FFF'FFFF;

// The layout of a WAV at path whose samples are too many for GStreamer's parser.
std::optional<WavLayout> LargeWavLayout(const std::string& path);
