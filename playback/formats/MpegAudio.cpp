#include "playback/formats/MpegAudio.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "playback/formats/ByteWindow.h"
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

// The largest frame there is (MPEG-2.5 layer II at 160 kbit/s and 8 kHz), and what the walk must
// see of it at once: a frame whole, with the next one's header.
constexpr std::size_t kLargestFrame = 2881;
constexpr std::size_t kFrameReach = kLargestFrame + 4;

// An ID3v2 tag (possibly several) before the audio.
std::uint64_t SkipId3v2(ByteWindow& bytes) {
  std::uint64_t pos = 0;
  for (std::span<const unsigned char> d = bytes.At(pos);
       d.size() >= 10 && std::memcmp(d.data(), "ID3", 3) == 0; d = bytes.At(pos)) {
    const std::size_t body =
        (std::size_t{d[6]} << 21) | (std::size_t{d[7]} << 14) | (std::size_t{d[8]} << 7) | d[9];
    const bool footer = (d[5] & 0x10) != 0;
    pos += 10 + body + (footer ? 10 : 0);
  }
  return pos;
}

std::size_t XingAt(const Frame& f) {
  const std::size_t sideInfo = f.version == 3 ? (f.mono ? 17 : 32) : (f.mono ? 9 : 17);
  return 4 + sideInfo;
}

bool HasXing(const unsigned char* d, std::size_t size, const Frame& f) {
  const std::size_t xing = XingAt(f);
  return f.layer == 3 && xing + 4 <= size && f.bytes >= xing + 4 &&
         (std::memcmp(d + xing, "Xing", 4) == 0 || std::memcmp(d + xing, "Info", 4) == 0);
}

// The first frame may carry a Xing/Info or VBRI header instead of sound; decoders skip it.
bool IsInfoFrame(const unsigned char* d, std::size_t size, const Frame& f) {
  if (HasXing(d, size, f)) return true;
  return f.bytes >= 40 && 40 <= size && std::memcmp(d + 36, "VBRI", 4) == 0;
}

std::uint32_t ReadBigEndian32(const unsigned char* p) {
  return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) |
         p[3];
}

// What LAME's tag in the Xing/Info frame says of the stream: the frames the encoder wrote, the
// silence it put in front (delay) and behind (padding), in samples.
struct LameTag {
  std::int64_t frames = 0;
  std::int64_t delay = 0;
  std::int64_t padding = 0;
};

// The tag follows whichever of the Xing fields the flags say are present; only a tag that says
// "LAME" counts, as for GStreamer's parser, which plays other encoders' tags whole.
std::optional<LameTag> ReadLameTag(const unsigned char* d, std::size_t size, const Frame& f) {
  if (!HasXing(d, size, f)) return std::nullopt;
  const std::size_t within = std::min(size, f.bytes);
  std::size_t pos = XingAt(f) + 4;
  if (pos + 4 > within) return std::nullopt;
  const std::uint32_t flags = ReadBigEndian32(d + pos);
  pos += 4;
  LameTag tag;
  if ((flags & 1) && pos + 4 <= within) tag.frames = ReadBigEndian32(d + pos);
  pos += ((flags & 1) ? 4 : 0) + ((flags & 2) ? 4 : 0) + ((flags & 4) ? 100 : 0) +
         ((flags & 8) ? 4 : 0);
  constexpr std::size_t kTagBytes = 36;
  if (pos + kTagBytes > within || std::memcmp(d + pos, "LAME", 4) != 0) return std::nullopt;
  // 9 bytes of version, 12 of what only an encoder needs, then 12 bits each.
  const unsigned char* gap = d + pos + 21;
  tag.delay = (std::int64_t{gap[0]} << 4) | (gap[1] >> 4);
  tag.padding = (std::int64_t{gap[1] & 0x0F} << 8) | gap[2];
  return tag;
}

// The samples that play of `samples` decoded after a LAME tag. Decoders lag 529 samples behind
// the encoder, and GStreamer's parser cuts in their terms: it keeps what lies from delay + 529
// up to the tag's frames + 529 - padding, and frames beyond the tag's count whole. A cut file
// thus loses the delay and the decoder's lag, a whole one the delay and the padding.
std::int64_t PlayedSamples(std::int64_t samples, const LameTag& tag, int samplesPerFrame) {
  constexpr std::int64_t kDecoderDelay = 529;
  const std::int64_t tagged = tag.frames * samplesPerFrame;
  if (tagged == 0) return samples;  // with no count nothing is cut
  const std::int64_t begin = tag.delay + kDecoderDelay;
  const std::int64_t end = std::max<std::int64_t>(0, tagged + kDecoderDelay - tag.padding);
  const std::int64_t kept = std::max<std::int64_t>(0, std::min({samples, tagged, end}) - begin);
  return kept + std::max<std::int64_t>(0, samples - tagged);
}

// The frames a Xing/Info header counts in a stream it says is `streamBytes` long, its own frame
// included; nothing when it does not count both, or counts more frames than the bytes hold.
std::optional<std::int64_t> XingFrames(const unsigned char* d, std::size_t size, const Frame& f,
                                       std::uint64_t streamBytes) {
  if (!HasXing(d, size, f)) return std::nullopt;
  const std::size_t within = std::min(size, f.bytes);
  const std::size_t pos = XingAt(f) + 4;
  if (pos + 12 > within) return std::nullopt;
  const std::uint32_t flags = ReadBigEndian32(d + pos);
  if ((flags & 3) != 3) return std::nullopt;
  const std::uint32_t frames = ReadBigEndian32(d + pos + 4);
  const std::uint32_t bytes = ReadBigEndian32(d + pos + 8);
  // The smallest frame is 24 bytes long.
  if (bytes != streamBytes || frames == 0 || frames > bytes / 24) return std::nullopt;
  return frames;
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
  return MpegAudioLength(file);
}

std::vector<LengthSource> MpegAudio::LengthSources(bool) const {
  return {LengthSource::Bytes, LengthSource::Parse};
}

std::optional<std::int64_t> MpegAudioLength(const unsigned char* data, std::size_t size) {
  MemoryBytes bytes(data, size);
  return MpegAudioLength(bytes);
}

std::optional<std::int64_t> MpegAudioLength(ByteSource& source, std::size_t largestPiece) {
  std::uint64_t end = source.Size();
  if (end >= 128) {
    unsigned char tag[3];
    const std::optional<std::size_t> got = source.Read(end - 128, tag, sizeof tag);
    if (!got) return std::nullopt;
    if (*got == sizeof tag && std::memcmp(tag, "TAG", 3) == 0) end -= 128;
  }
  ByteWindow bytes(source, end, kFrameReach, largestPiece);

  std::optional<Frame> first;
  std::optional<LameTag> lame;
  std::int64_t samples = 0;
  for (std::uint64_t pos = SkipId3v2(bytes); pos + 4 <= bytes.End();) {
    // Never less than a frame and the next header, or all up to the end: the end is where the
    // bytes run out.
    const std::span<const unsigned char> view = bytes.At(pos);
    if (view.empty()) break;  // a read failed
    const unsigned char* d = view.data();
    const std::size_t size = view.size();
    std::optional<Frame> f = FrameAt(d, 0, size, first);
    if (!f) {
      ++pos;
      continue;
    }
    if (!first) {
      first = f;
      if (IsInfoFrame(d, size, *f)) {
        lame = ReadLameTag(d, size, *f);
        // A whole stream is measured by its header alone: none of its frames need be read.
        if (const auto counted = XingFrames(d, size, *f, bytes.End() - pos)) {
          samples = *counted * f->samples;
          break;
        }
        pos += f->bytes;
        continue;
      }
    } else if (HasXing(d, size, *f)) {
      // Files joined end to end carry one further on; GStreamer drops it there too.
      pos += f->bytes;
      continue;
    }
    samples += f->samples;
    pos += f->bytes;
  }
  // What was read before the medium failed is not the file's length.
  if (bytes.Failed()) return std::nullopt;
  if (first && lame) samples = PlayedSamples(samples, *lame, first->samples);
  if (!first || samples == 0) return std::nullopt;
  return SamplesToNanoseconds(samples, first->sampleRate);
}
