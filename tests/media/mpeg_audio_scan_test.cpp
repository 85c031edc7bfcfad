#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "playback/formats/MpegAudio.h"
#include "playback/formats/SampleTime.h"
#include "playback/gst/Playbin.h"
#include "tests/support/DecodedAudio.h"
#include "tests/support/FakeSinks.h"
#include "tests/support/MediaFixtures.h"
#include "tests/support/PlayRun.h"
#include "tests/support/RunTool.h"
#include "tests/support/TempDir.h"
#include "tests/support/WriteFile.h"

namespace {

struct Duration {
  const char* name;
  std::int64_t samples;
  int sampleRate;
  std::int64_t nanoseconds;
};

// The plain product samples * 1e9 leaves 64 bits past about 53 hours at 48 kHz.
TEST(SamplesToNanoseconds, TruncatesExactlyPastWhereAPlainProductOverflows) {
  const Duration cases[] = {
      {"one sample truncates", 1, 44100, 22675},
      {"one second", 44100, 44100, 1'000'000'000},
      {"54 hours at 48 kHz", 9'331'200'000, 48000, 194'400'000'000'000},
      {"1000 hours and a sample at 8 kHz", 28'800'000'001, 8000, 3'600'000'000'125'000},
      {"more than nanoseconds can count", std::numeric_limits<std::int64_t>::max(), 8000,
       std::numeric_limits<std::int64_t>::max()},
  };
  for (const Duration& c : cases)
    EXPECT_EQ(SamplesToNanoseconds(c.samples, c.sampleRate), c.nanoseconds) << c.name;
}

struct Stream {
  const char* name;
  unsigned char versionLayer;  // second header byte: sync bits, version, layer, no CRC
  unsigned char rateBits;      // third header byte: bitrate and sample-rate indices
  std::size_t frameBytes;
  int frames;
  std::int64_t nanoseconds;
};

std::string Frames(const Stream& s) {
  std::string frame(s.frameBytes, '\0');
  frame[0] = '\xFF';
  frame[1] = static_cast<char>(s.versionLayer);
  frame[2] = static_cast<char>(s.rateBits);
  std::string stream;
  for (int i = 0; i < s.frames; ++i) stream += frame;
  return stream;
}

TEST(ScanMpegAudioLength, SumsTheSamplesOfEveryFrameOfASyntheticStream) {
  const Stream streams[] = {
      // 3000 frames of 1152 samples at 44.1 kHz: 78.3673469387... s
      {"MPEG-1 layer III, 128 kbit/s, 44.1 kHz", 0xFB, 0x90, 417, 3000, 78'367'346'938},
      {"MPEG-2 layer III, 8 kbit/s, 24 kHz", 0xF3, 0x14, 24, 5000, 120'000'000'000},
      {"MPEG-1 layer II, 32 kbit/s, 48 kHz", 0xFD, 0x14, 96, 1000, 24'000'000'000},
  };
  TempDir dir;
  for (const Stream& s : streams) {
    const std::string path = dir.File("stream.mp3");
    WriteFile(path, Frames(s));
    EXPECT_EQ(ScanMpegAudioLength(path), s.nanoseconds) << s.name;
  }
}

struct Played {
  std::optional<std::int64_t> nanoseconds;  // what the sink received
  std::int32_t lengthMs = -1;               // what the device said before it played
};

// Plays a file whole on the player's own pipeline, as fast as it decodes.
Played PlayWhole(const std::string& path) {
  DecodedAudio decoded;
  Playbin backend({.fakeVideo = true, .patience = kTestPatience, .audioSink = decoded.Sink()});
  Played played;
  if (!backend.Open(path).Ok) return played;
  played.lengthMs = backend.Length();
  EXPECT_TRUE(backend.Play());
  EXPECT_EQ(WaitWhilePlaying(backend), MediaMode::Stopped) << "did not reach its end";
  backend.Close();
  played.nanoseconds = decoded.Nanoseconds();
  return played;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// What happens to a file after its encoder wrote it.
enum class After {
  kNothing,
  kCut,         // it ends in the middle, as a download cut short
  kTocRemoved,  // a tag editor rewrote the Xing header with its frame and byte counts only
  kJoined,      // two copies joined end to end, as by cat
};

// Takes the table of contents and the quality out of the stereo MPEG-1 Xing header at the start
// of bytes, moving LAME's tag up behind the counts.
void RemoveToc(std::string& bytes) {
  constexpr std::size_t kXing = 4 + 32, kFields = kXing + 8, kCounts = 8, kToc = 104;
  constexpr std::size_t kLameTag = 36;
  ASSERT_EQ(bytes.compare(kXing, 4, "Info"), 0);
  ASSERT_EQ(bytes.compare(kFields + kCounts + kToc, 4, "LAME"), 0);
  bytes[kXing + 7] = 3;  // frames and bytes
  bytes.replace(kFields + kCounts, kLameTag, bytes, kFields + kCounts + kToc, kLameTag);
  bytes.replace(kFields + kCounts + kLameTag, kToc, kToc, '\0');
}

struct Encoding {
  const char* name;
  std::vector<std::string> wav;      // sox's options for the tone
  std::vector<std::string> encoder;  // the encoder's command up to its input and output
  After after;
};

bool Encode(const Encoding& e, const std::string& dir, const std::string& path) {
  const std::string wav = dir + "/tone.wav";
  std::vector<std::string> sox = {"sox", "-n"};
  sox.insert(sox.end(), e.wav.begin(), e.wav.end());
  sox.insert(sox.end(), {wav, "synth", "2.3", "sine", "440"});
  std::vector<std::string> encode = e.encoder;
  if (encode[0] == "ffmpeg")
    encode.insert(encode.end(), {"-i", wav, "-c:a", "libmp3lame", "-b:a", "96k", path});
  else
    encode.insert(encode.end(), {wav, path});
  if (!RunTool(sox) || !RunTool(encode)) return false;
  std::string bytes = ReadFile(path);
  if (e.after == After::kCut) bytes.resize(bytes.size() / 2);
  if (e.after == After::kTocRemoved) RemoveToc(bytes);
  if (e.after == After::kJoined) bytes += bytes;
  WriteFile(path, bytes);
  return true;
}

// The length is the length of what plays: GStreamer leaves out the Xing/Info frame and what
// LAME's tag says the encoder added around the sound, so the position at the end is the length
// itself, to the sample, and never jumps there.
TEST(ScanMpegAudioLength, IsWhatThePlayerDecodesToTheEnd) {
  const std::vector<std::string> stereo = {"-r", "44100", "-c", "2", "-b", "16"};
  const std::vector<std::string> mono = {"-r", "44100", "-c", "1", "-b", "16"};
  const Encoding encodings[] = {
      {"LAME CBR, Info frame with LAME's tag",
       stereo,
       {"lame", "--quiet", "-b", "128"},
       After::kNothing},
      {"LAME VBR, Xing frame with LAME's tag",
       stereo,
       {"lame", "--quiet", "-V", "4"},
       After::kNothing},
      {"LAME MPEG-2 mono at 24 kHz",
       mono,
       {"lame", "--quiet", "--resample", "24", "-b", "64"},
       After::kNothing},
      {"LAME with no Xing frame", stereo, {"lame", "--quiet", "-t"}, After::kNothing},
      {"LAME cut in the middle", stereo, {"lame", "--quiet", "-b", "128"}, After::kCut},
      {"LAME's tag behind a Xing header with counts only",
       stereo,
       {"lame", "--quiet", "-b", "128"},
       After::kTocRemoved},
      {"two LAME files joined", stereo, {"lame", "--quiet", "-b", "128"}, After::kJoined},
      {"ffmpeg's Info frame, whose tag GStreamer plays whole",
       stereo,
       {"ffmpeg", "-nostdin", "-loglevel", "error", "-y"},
       After::kNothing},
  };
  TempDir dir;
  for (const Encoding& e : encodings) {
    const std::string path = dir.File("tone.mp3");
    ASSERT_TRUE(Encode(e, dir.Path(), path)) << e.name;
    const std::optional<std::int64_t> scanned = ScanMpegAudioLength(path);
    const Played played = PlayWhole(path);
    ASSERT_TRUE(played.nanoseconds) << e.name;
    EXPECT_EQ(scanned, played.nanoseconds) << e.name;
    EXPECT_EQ(played.lengthMs, *played.nanoseconds / 1'000'000) << e.name;
  }
}

}  // namespace

namespace {

// A whole stream whose Xing header counts its frames and bytes is measured by the header: the
// frames behind it are not read (here they are zeros), and the length is the one a walk over
// every frame finds (made to walk them by a byte count that is not the stream's).
TEST(MpegAudioLength, AWholeStreamIsMeasuredByItsXingHeaderAlone) {
  TempDir dir;
  const std::string wav = dir.File("tone.wav");
  const std::string mp3 = dir.File("tone.mp3");
  ASSERT_TRUE(RunTool(
      {"sox", "-n", "-r", "44100", "-c", "2", "-b", "16", wav, "synth", "3", "sine", "440"}));
  ASSERT_TRUE(RunTool({"lame", "--quiet", "-V", "4", wav, mp3}));
  const std::string whole = ReadFile(mp3);
  constexpr std::size_t kCounts = 4 + 32 + 8;  // the frames', then the bytes' count
  ASSERT_EQ(whole.compare(4 + 32, 4, "Xing"), 0);
  // The frame after the Xing frame, whose header tells that the Xing frame is one.
  const std::size_t second = whole.find("\xFF\xFB", 4);
  ASSERT_NE(second, std::string::npos);
  auto lengthOf = [](const std::string& bytes) {
    return MpegAudioLength(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
  };

  std::string walked = whole;
  walked[kCounts + 7] ^= 1;  // the bytes' count is no longer the stream's
  std::string unread = whole;
  std::fill(unread.begin() + static_cast<std::ptrdiff_t>(second) + 4, unread.end(), '\0');

  const std::optional<std::int64_t> byHeader = lengthOf(whole);
  ASSERT_TRUE(byHeader);
  EXPECT_GT(*byHeader, 2'900'000'000);
  EXPECT_EQ(lengthOf(walked), byHeader);
  EXPECT_EQ(lengthOf(unread), byHeader);
}

// A file as its medium gives it: the size taken at the open, what it holds now (a file rewritten
// shorter meanwhile), and a bad sector, whose reads fail.
class Medium final : public ByteSource {
 public:
  Medium(std::string bytes, std::uint64_t size, std::uint64_t badFrom = 0, std::uint64_t bad = 0)
      : bytes_(std::move(bytes)), size_(size), badFrom_(badFrom), badTo_(badFrom + bad) {}
  std::uint64_t Size() const override { return size_; }
  std::optional<std::size_t> Read(std::uint64_t offset, unsigned char* into,
                                  std::size_t count) override {
    if (offset < badTo_ && offset + count > badFrom_) return std::nullopt;
    if (offset >= bytes_.size()) return 0;
    return bytes_.copy(reinterpret_cast<char*>(into), count, offset);
  }

 private:
  std::string bytes_;
  std::uint64_t size_;
  std::uint64_t badFrom_;
  std::uint64_t badTo_;
};

std::optional<std::int64_t> LengthOf(const std::string& bytes) {
  return MpegAudioLength(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}

struct Sample {
  const char* name;
  std::string bytes;
};

// The MP3s of the table below, made on the machine, each with frames past the first piece read.
std::vector<Sample> Samples(const TempDir& dir) {
  const std::string wav = dir.File("tone.wav");
  EXPECT_TRUE(RunTool(
      {"sox", "-n", "-r", "44100", "-c", "2", "-b", "16", wav, "synth", "10", "pinknoise"}));
  const auto lame = [&](std::vector<std::string> options) {
    const std::string mp3 = dir.File("tone.mp3");
    options.insert(options.begin(), {"lame", "--quiet"});
    options.insert(options.end(), {wav, mp3});
    EXPECT_TRUE(RunTool(options));
    return ReadFile(mp3);
  };
  const std::string info = lame({"-b", "128"});
  return {
      {"CBR behind an ID3v2 tag, an ID3v1 tag at the end, no Xing frame",
       lame({"-b", "128", "-t", "--add-id3v2", "--tt", "Tone"})},
      {"VBR with a Xing frame and LAME's tag", lame({"-V", "4"})},
      {"two files joined, the second's Info frame in the middle", info + info},
      {"MPEG-2 layer III frames of 24 bytes", Frames({"", 0xF3, 0x14, 24, 5000, 0})},
      {"5 MB of MPEG-1 layer III frames, several pieces read side by side",
       Frames({"", 0xFB, 0x90, 417, 12000, 0})},
  };
}

// Wherever the pieces of the reads end, each frame and the header after it are seen whole, and
// the length is the one of the bytes whole.
TEST(MpegAudioLength, IsTheSameWhereverThePiecesReadEnd) {
  TempDir dir;
  for (const Sample& s : Samples(dir)) {
    ASSERT_GT(s.bytes.size(), 64u * 1024) << s.name;
    const std::optional<std::int64_t> whole = LengthOf(s.bytes);
    ASSERT_TRUE(whole) << s.name;
    for (const std::size_t piece :
         {std::size_t{1}, std::size_t{5}, std::size_t{417}, std::size_t{2885}, std::size_t{4096},
          std::size_t{300'000}, kScanPieceBytes}) {
      Medium medium(s.bytes, s.bytes.size());
      EXPECT_EQ(MpegAudioLength(medium, piece), whole) << s.name << ", pieces of " << piece;
    }
  }
}

// A read error gives no length at all, wherever it falls: the part read before it is not the
// file. A file that shrank since its size was taken is measured as far as it holds, as a cut
// file is.
TEST(MpegAudioLength, AReadErrorGivesNoLengthAndAShrunkFileIsMeasuredAsFarAsItHolds) {
  TempDir dir;
  const std::vector<Sample> samples = Samples(dir);
  const std::string& tagged = samples[0].bytes;
  const std::string& large = samples.back().bytes;
  const std::size_t half = tagged.size() / 2;
  struct Case {
    const char* name;
    const std::string& bytes;
    std::uint64_t badFrom;
  };
  const Case errors[] = {
      {"in the ID3v2 tag", tagged, 5},
      {"in the first piece", tagged, 1000},
      {"far into the frames", tagged, half},
      {"where the ID3v1 tag at the end says what it is", tagged, tagged.size() - 127},
      {"in the third of the pieces read side by side", large, 64 * 1024 + 2'500'000},
  };
  for (const Case& c : errors) {
    Medium medium(c.bytes, c.bytes.size(), c.badFrom, 100);
    EXPECT_EQ(MpegAudioLength(medium), std::nullopt) << c.name;
  }

  for (const std::string& bytes : {tagged, large}) {
    const std::string held = bytes.substr(0, bytes.size() / 2);
    Medium shrunk(held, bytes.size());
    const std::optional<std::int64_t> cut = LengthOf(held);
    ASSERT_TRUE(cut);
    EXPECT_EQ(MpegAudioLength(shrunk), cut);
  }
}

}  // namespace
