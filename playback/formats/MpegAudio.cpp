#include "playback/formats/MpegAudio.h"

#include <cstddef>
#include <cstring>

#include "playback/formats/SampleTime.h"

namespace {

struct Frame {
  int version;  // 3 = MPEG-1, 2 = MPEG-2, 0 = MPEG-2.5
  int layer;    // 1..3
  int sampleRate;
  int samples;
  std::size_t bytes;
  bool mono;
};

// kbit/s by [MPEG-1?][layer - 1][index]
constexpr int kBitrates[2][3][15] = {
    {{0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256},
     {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160},
     {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160}},
    {{0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448},
     {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384},
     {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320}},
};
constexpr int kSampleRates[4][3] = {
    {11025, 12000, 8000}, {0, 0, 0}, {22050, 24000, 16000}, {44100, 48000, 32000}};

std::optional<Frame> ParseHeader(const unsigned char* h) {
  if (h[0] != 0xFF || (h[1] & 0xE0) != 0xE0) return std::nullopt;
  const int version = (h[1] >> 3) & 3;
  const int layerBits = (h[1] >> 1) & 3;
  const int bitrateIndex = h[2] >> 4;
  const int rateIndex = (h[2] >> 2) & 3;
  if (version == 1 || layerBits == 0 || bitrateIndex == 0 || bitrateIndex == 15 || rateIndex == 3)
    return std::nullopt;
  const int layer = 4 - layerBits;
  const bool mpeg1 = version == 3;
  const long bitrate = kBitrates[mpeg1][layer - 1][bitrateIndex] * 1000L;
  const int rate = kSampleRates[version][rateIndex];
  const int padding = (h[2] >> 1) & 1;
  Frame f{version, layer, rate, 0, 0, (h[3] >> 6) == 3};
  if (layer == 1) {
    f.samples = 384;
    f.bytes = static_cast<std::size_t>((12 * bitrate / rate + padding) * 4);
  } else if (layer == 2 || mpeg1) {
    f.samples = 1152;
    f.bytes = static_cast<std::size_t>(144 * bitrate / rate + padding);
  } else {
    f.samples = 576;
    f.bytes = static_cast<std::size_t>(72 * bitrate / rate + padding);
  }
  return f;
}

bool SameStream(const Frame& a, const Frame& b) {
  return a.version == b.version && a.layer == b.layer && a.sampleRate == b.sampleRate;
}

// An ID3v2 tag (possibly several) before the audio.
std::size_t SkipId3v2(const unsigned char* d, std::size_t size) {
  std::size_t pos = 0;
  while (pos + 10 <= size && std::memcmp(d + pos, "ID3", 3) == 0) {
    const std::size_t body = (std::size_t{d[pos + 6]} << 21) | (std::size_t{d[pos + 7]} << 14) |
                             (std::size_t{d[pos + 8]} << 7) | d[pos + 9];
    const bool footer = (d[pos + 5] & 0x10) != 0;
    pos += 10 + body + (footer ? 10 : 0);
  }
  return pos;
}

// The first frame may carry a Xing/Info or VBRI header instead of sound; decoders skip it.
bool IsInfoFrame(const unsigned char* d, std::size_t size, const Frame& f) {
  const std::size_t sideInfo = f.version == 3 ? (f.mono ? 17 : 32) : (f.mono ? 9 : 17);
  const std::size_t xing = 4 + sideInfo;
  if (f.layer == 3 && xing + 4 <= size && f.bytes >= xing + 4 &&
      (std::memcmp(d + xing, "Xing", 4) == 0 || std::memcmp(d + xing, "Info", 4) == 0))
    return true;
  return f.bytes >= 40 && 40 <= size && std::memcmp(d + 36, "VBRI", 4) == 0;
}

// A header is taken as a frame only when the next one follows it, so that a 0xFF byte inside
// junk or a tag does not count as sound.
std::optional<Frame> FrameAt(const unsigned char* d, std::size_t pos, std::size_t end,
                             const std::optional<Frame>& locked) {
  if (pos + 4 > end) return std::nullopt;
  std::optional<Frame> f = ParseHeader(d + pos);
  if (!f || (locked && !SameStream(*f, *locked))) return std::nullopt;
  const std::size_t next = pos + f->bytes;
  if (next > end) return std::nullopt;  // a cut last frame does not play
  if (next + 4 > end) return f;         // the last frame
  std::optional<Frame> following = ParseHeader(d + next);
  if (!following || !SameStream(*f, *following)) return std::nullopt;
  return f;
}

}  // namespace

std::optional<std::int64_t> ScanMpegAudioLength(const std::string& path) {
  MediaFile file(path);
  if (!file.Open().Ok) return std::nullopt;
  return kMpegAudio.ExactLength(file);
}

std::optional<std::int64_t> MpegAudio::ExactLength(MediaFile& file) const {
  const FileMapping mapping = file.Map();
  return MpegAudioLength(mapping.Data(), mapping.Size());
}

std::vector<LengthSource> MpegAudio::LengthSources(bool) const {
  return {LengthSource::Bytes, LengthSource::Parse};
}

std::optional<std::int64_t> MpegAudioLength(const unsigned char* d, std::size_t size) {
  if (!d) return std::nullopt;
  std::size_t end = size;
  if (end >= 128 && std::memcmp(d + end - 128, "TAG", 3) == 0) end -= 128;

  std::optional<Frame> first;
  std::int64_t samples = 0;
  for (std::size_t pos = SkipId3v2(d, end); pos + 4 <= end;) {
    std::optional<Frame> f = FrameAt(d, pos, end, first);
    if (!f) {
      ++pos;
      continue;
    }
    if (!first) {
      first = f;
      if (IsInfoFrame(d + pos, end - pos, *f)) {
        pos += f->bytes;
        continue;
      }
    }
    samples += f->samples;
    pos += f->bytes;
  }
  if (!first || samples == 0) return std::nullopt;
  return SamplesToNanoseconds(samples, first->sampleRate);
}
