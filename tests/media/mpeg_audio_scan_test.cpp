#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "playback/formats/MpegAudio.h"
#include "playback/formats/SampleTime.h"
#include "tests/support/MediaFixtures.h"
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

}  // namespace
