#include "playback/formats/Wav.h"

#include <algorithm>
#include <cstring>

namespace {

// The chunks before the samples are small; a header that puts them further is not followed.
constexpr std::size_t kHeaderBytes = 64 * 1024;

constexpr int kTagPcm = 1;
constexpr int kTagFloat = 3;
constexpr int kTagAlaw = 6;
constexpr int kTagMulaw = 7;
constexpr int kTagExtensible = 0xFFFE;

std::uint32_t Le16(const unsigned char* p) {
  return p[0] | (p[1] << 8);
}

std::uint32_t Le32(const unsigned char* p) {
  return p[0] | (p[1] << 8) | (p[2] << 16) | (std::uint32_t{p[3]} << 24);
}

struct Format {
  int tag = 0;
  int channels = 0;
  int rate = 0;
  int blockAlign = 0;
  int bits = 0;
};

std::optional<Format> ReadFormat(const unsigned char* body, std::uint32_t size) {
  if (size < 16) return std::nullopt;
  Format f{static_cast<int>(Le16(body)), static_cast<int>(Le16(body + 2)),
           static_cast<int>(Le32(body + 4) & 0x7FFF'FFFF), static_cast<int>(Le16(body + 12)),
           static_cast<int>(Le16(body + 14))};
  // The sub-format's GUID starts with the plain format tag.
  if (f.tag == kTagExtensible) f.tag = size >= 40 ? static_cast<int>(Le16(body + 24)) : 0;
  return f;
}

// rawaudioparse's names for a format, when it can read it.
bool Name(const Format& f, SampleLayout& layout) {
  if (f.channels <= 0 || f.rate <= 0 || f.bits <= 0 ||
      f.blockAlign != std::int64_t{f.channels} * f.bits / 8)
    return false;
  layout.format = "pcm";
  layout.pcmFormat = nullptr;
  if (f.tag == kTagPcm) {
    const char* names[] = {"u8", "s16le", "s24le", "s32le"};
    if (f.bits % 8 == 0 && f.bits <= 32) layout.pcmFormat = names[f.bits / 8 - 1];
  } else if (f.tag == kTagFloat) {
    if (f.bits == 32) layout.pcmFormat = "f32le";
    if (f.bits == 64) layout.pcmFormat = "f64le";
  } else if ((f.tag == kTagAlaw || f.tag == kTagMulaw) && f.bits == 8) {
    layout.format = f.tag == kTagAlaw ? "alaw" : "mulaw";
    layout.pcmFormat = "s16le";
  }
  layout.rate = f.rate;
  layout.channels = f.channels;
  layout.frameBytes = f.blockAlign;
  return layout.pcmFormat != nullptr;
}

}  // namespace

std::optional<SampleLayout> ParseWavLayout(const unsigned char* header, std::size_t size,
                                           std::uint64_t fileSize) {
  if (size < 12 || std::memcmp(header, "RIFF", 4) != 0 || std::memcmp(header + 8, "WAVE", 4) != 0)
    return std::nullopt;
  std::optional<Format> format;
  for (std::size_t pos = 12; pos + 8 <= size;) {
    const unsigned char* chunk = header + pos;
    const std::uint32_t chunkSize = Le32(chunk + 4);
    const std::size_t body = pos + 8;
    if (std::memcmp(chunk, "data", 4) == 0) {
      SampleLayout layout{};
      if (!format || !Name(*format, layout) || body >= fileSize) return std::nullopt;
      layout.dataOffset = body;
      layout.dataBytes = std::min<std::uint64_t>(chunkSize, fileSize - body);
      // Only whole frames play.
      layout.dataBytes -= layout.dataBytes % static_cast<std::uint64_t>(format->blockAlign);
      return layout;
    }
    if (std::memcmp(chunk, "fmt ", 4) == 0 && body + chunkSize <= size)
      format = ReadFormat(header + body, chunkSize);
    pos = body + chunkSize + (chunkSize & 1);  // chunks are padded to an even size
  }
  return std::nullopt;
}

std::optional<SampleLayout> Wav::DirectSamples(MediaFile& file) const {
  if (file.Size() <= kLongestWavData) return std::nullopt;
  const std::string header = file.Head(kHeaderBytes);
  std::optional<SampleLayout> layout = ParseWavLayout(
      reinterpret_cast<const unsigned char*>(header.data()), header.size(), file.Size());
  if (!layout || layout->dataBytes <= kLongestWavData) return std::nullopt;
  return layout;
}
