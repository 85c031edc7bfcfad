#include "playback/formats/Aiff.h"

#include <algorithm>

#include "playback/formats/SampleTime.h"

namespace {

constexpr std::size_t kHeadBytes = 1 << 20;

std::uint32_t Be(std::string_view b, std::size_t at, int width) {
  std::uint32_t v = 0;
  for (int k = 0; k < width; ++k) v = (v << 8) | static_cast<unsigned char>(b[at + k]);
  return v;
}

// The 80-bit IEEE extended sample rate, as a whole number of hertz; 0 when it is none.
int Rate(std::string_view b, std::size_t at) {
  const int exponent = static_cast<int>(Be(b, at, 2) & 0x7FFF) - 16383;
  const std::uint64_t mantissa = (std::uint64_t{Be(b, at + 2, 4)} << 32) | Be(b, at + 6, 4);
  if (exponent < 0 || exponent > 23) return 0;  // below 1 Hz or above 16 MHz
  return static_cast<int>(mantissa >> (63 - exponent));
}

// Bytes of one frame of samples for each uncompressed kind AIFF-C names; 0 for compressed ones.
std::uint64_t FrameBytes(std::string_view compression, std::uint32_t channels, std::uint32_t bits) {
  if (compression == "NONE" || compression == "twos" || compression == "sowt" ||
      compression == "raw ")
    return channels * ((bits + 7) / 8);
  if (compression == "fl32" || compression == "FL32") return channels * 4;
  if (compression == "fl64" || compression == "FL64") return channels * 8;
  if (compression == "ulaw" || compression == "ULAW" || compression == "alaw" ||
      compression == "ALAW")
    return channels;
  return 0;
}

// rawaudioparse's name for the samples; null for those it cannot read or that are compressed.
const char* PcmFormat(std::string_view compression, std::uint32_t bits) {
  const std::uint32_t bytes = (bits + 7) / 8;
  const bool whole = bytes >= 1 && bytes <= 4;
  if (whole && (compression == "NONE" || compression == "twos")) {
    const char* names[] = {"s8", "s16be", "s24be", "s32be"};
    return names[bytes - 1];
  }
  if (whole && compression == "sowt") {
    const char* names[] = {"s8", "s16le", "s24le", "s32le"};
    return names[bytes - 1];
  }
  if (compression == "fl32" || compression == "FL32") return "f32be";
  if (compression == "fl64" || compression == "FL64") return "f64be";
  return nullptr;
}

// What the COMM and SSND chunks say, and what of it the file holds.
struct AiffHeader {
  std::uint64_t frames = 0;  // as COMM counts them
  std::uint64_t frameBytes = 0;
  std::uint64_t playedFrames = 0;  // as far as both SSND and the file hold them
  std::uint64_t dataOffset = 0;
  int rate = 0;
  int channels = 0;
  const char* pcmFormat = nullptr;
};

std::optional<AiffHeader> ReadAiff(std::string_view head, std::uint64_t fileSize) {
  if (head.size() < 12 || head.substr(0, 4) != "FORM") return std::nullopt;
  const bool aifc = head.substr(8, 4) == "AIFC";
  if (!aifc && head.substr(8, 4) != "AIFF") return std::nullopt;

  std::optional<AiffHeader> aiff;
  for (std::uint64_t at = 12; at + 8 <= head.size();) {
    const std::string_view id = head.substr(at, 4);
    const std::uint64_t size = Be(head, at + 4, 4);
    const std::uint64_t body = at + 8;
    if (id == "COMM" && size >= 18 && body + 18 <= head.size()) {
      const std::uint32_t channels = Be(head, body, 2);
      const std::uint32_t bits = Be(head, body + 6, 2);
      std::string_view compression = "NONE";
      if (aifc) {
        if (size < 22 || body + 22 > head.size()) return std::nullopt;
        compression = head.substr(body + 18, 4);
      }
      aiff = AiffHeader{Be(head, body + 2, 4),
                        FrameBytes(compression, channels, bits),
                        0,
                        0,
                        Rate(head, body + 8),
                        static_cast<int>(channels),
                        PcmFormat(compression, bits)};
      if (aiff->frameBytes == 0 || aiff->rate <= 0) return std::nullopt;
    } else if (id == "SSND") {
      if (!aiff) return std::nullopt;  // samples before their format: nothing to go by
      // A file cut inside the chunk's own header holds no samples.
      const std::uint64_t offset = body + 8 <= head.size() ? Be(head, body, 4) : 0;
      aiff->dataOffset = body + 8 + offset;
      const std::uint64_t declared = size >= 8 ? size - 8 : 0;
      const std::uint64_t held = fileSize > aiff->dataOffset ? fileSize - aiff->dataOffset : 0;
      aiff->playedFrames =
          std::min({aiff->frames, declared / aiff->frameBytes, held / aiff->frameBytes});
      return aiff;
    }
    at = body + size + (size & 1);
  }
  return std::nullopt;
}

// The file's first bytes, as far as an AIFF header goes; empty for anything else, which is read
// no further than its first piece: every open asks.
std::string Head(MediaFile& file) {
  if (file.Head(4) != "FORM") return {};
  return file.Head(kHeadBytes);
}

}  // namespace

std::optional<std::int64_t> AiffLength(std::string_view head, std::uint64_t fileSize) {
  const std::optional<AiffHeader> aiff = ReadAiff(head, fileSize);
  if (!aiff) return std::nullopt;
  return SamplesToNanoseconds(static_cast<std::int64_t>(aiff->playedFrames), aiff->rate);
}

std::optional<SampleLayout> CutAiffLayout(std::string_view head, std::uint64_t fileSize) {
  const std::optional<AiffHeader> aiff = ReadAiff(head, fileSize);
  if (!aiff || !aiff->pcmFormat || aiff->playedFrames == 0 || aiff->playedFrames >= aiff->frames)
    return std::nullopt;
  return SampleLayout{"pcm",
                      aiff->pcmFormat,
                      aiff->rate,
                      aiff->channels,
                      static_cast<int>(aiff->frameBytes),
                      aiff->dataOffset,
                      aiff->playedFrames * aiff->frameBytes};
}

std::optional<SampleLayout> Aiff::DirectSamples(MediaFile& file) const {
  const std::string head = Head(file);
  if (head.empty()) return std::nullopt;
  return CutAiffLayout(head, file.Size());
}

std::optional<std::int64_t> Aiff::ExactLength(MediaFile& file) const {
  const std::string head = Head(file);
  if (head.empty()) return std::nullopt;
  return AiffLength(head, file.Size());
}

std::vector<LengthSource> Aiff::LengthSources(bool direct) const {
  if (direct) return MediaFormat::LengthSources(direct);
  return {LengthSource::Bytes, LengthSource::Container};
}
