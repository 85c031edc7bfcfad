#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "playback/MediaPlayer.h"
#include "playback/formats/Wav.h"
#include "tests/support/Bytes.h"
#include "tests/support/FakeSinks.h"
#include "tests/support/TempDir.h"

namespace {

using namespace std::chrono_literals;

// A RIFF header built chunk by chunk.
class Riff {
 public:
  explicit Riff(const char* kind = "RIFF") { Text(kind).U32(0xFFFF'FFFF).Text("WAVE"); }
  Riff& Text(const char* four) {
    bytes_.append(four, 4);
    return *this;
  }
  Riff& U16(std::uint16_t v) {
    bytes_ += LittleEndian(v, 2);
    return *this;
  }
  Riff& U32(std::uint32_t v) {
    bytes_ += LittleEndian(v, 4);
    return *this;
  }
  Riff& Fmt(int tag, int channels, int rate, int bits) {
    const int align = channels * bits / 8;
    return Text("fmt ")
        .U32(16)
        .U16(tag)
        .U16(channels)
        .U32(rate)
        .U32(rate * align)
        .U16(align)
        .U16(bits);
  }
  Riff& Data(std::uint32_t size) { return Text("data").U32(size); }
  const std::string& Bytes() const { return bytes_; }

 private:
  std::string bytes_;
};

constexpr std::uint64_t kFourGiB = 0x1'0000'0000;

TEST(WavLayout, FindsTheSamplesAndTheirFormatAsFarAsTheFileHoldsThem) {
  struct Case {
    const char* name;
    Riff riff;
    std::uint64_t fileSize;
    std::optional<std::string> pcmFormat;  // nothing when the header is not followed
    std::uint64_t dataOffset = 0;
    std::uint64_t dataBytes = 0;
  };
  const Riff extensible = Riff()
                              .Text("fmt ")
                              .U32(40)
                              .U16(0xFFFE)
                              .U16(2)
                              .U32(48000)
                              .U32(48000 * 8)
                              .U16(8)
                              .U16(32)
                              .U16(22)
                              .U16(32)
                              .U32(3)
                              .U16(3)  // the sub-format: IEEE float
                              .Text("\0\0\0\0")
                              .Text("\0\0\0\0")
                              .Text("\0\0\0\0")
                              .U16(0)
                              .Data(1000);
  const std::vector<Case> cases = {
      // The format's own limit, in a file that holds it all: whole frames only.
      {"largest", Riff().Fmt(1, 2, 44100, 16).Data(0xFFFF'FFFF), 44 + 0xFFFF'FFFFull, "s16le", 44,
       0xFFFF'FFFC},
      {"cut short by the file", Riff().Fmt(1, 1, 8000, 8).Data(0xFFFF'FFFF), 1044, "u8", 44, 1000},
      {"odd chunk padded before the data",
       Riff().Text("LIST").U32(3).Text("abc\0").Fmt(1, 1, 8000, 24).Data(3000), kFourGiB, "s24le",
       56, 3000},
      {"float", Riff().Fmt(3, 2, 48000, 32).Data(800), kFourGiB, "f32le", 44, 800},
      {"extensible float", extensible, kFourGiB, "f32le", 68, 1000},
      {"compressed (MPEG audio in WAV)", Riff().Fmt(0x55, 2, 44100, 16).Data(800), kFourGiB,
       std::nullopt},
      {"frame size that does not add up",
       Riff().Text("fmt ").U32(16).U16(1).U16(2).U32(8000).U32(8000).U16(3).U16(16).Data(800),
       kFourGiB, std::nullopt},
      // Each size at its 16-bit limit: their product does not fit an int.
      {"absurd channels and sample size",
       Riff()
           .Text("fmt ")
           .U32(16)
           .U16(1)
           .U16(0xFFFF)
           .U32(8000)
           .U32(8000)
           .U16(0xFFFF)
           .U16(0xFFFF)
           .Data(800),
       kFourGiB, std::nullopt},
      {"no format before the data", Riff().Data(800), kFourGiB, std::nullopt},
      {"no data chunk", Riff().Fmt(1, 2, 44100, 16), kFourGiB, std::nullopt},
      {"big-endian RIFF", Riff("RIFX").Fmt(1, 2, 44100, 16).Data(800), kFourGiB, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string& bytes = c.riff.Bytes();
    const std::optional<SampleLayout> layout = ParseWavLayout(
        reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), c.fileSize);
    ASSERT_EQ(layout.has_value(), c.pcmFormat.has_value());
    if (!layout) continue;
    EXPECT_EQ(layout->pcmFormat, *c.pcmFormat);
    EXPECT_EQ(layout->dataOffset, c.dataOffset);
    EXPECT_EQ(layout->dataBytes, c.dataBytes);
  }
}

// What this process has read from files so far, as the kernel counts it.
std::uint64_t BytesReadSoFar() {
  std::ifstream io("/proc/self/io");
  std::string key;
  std::uint64_t value = 0;
  while (io >> key >> value)
    if (key == "rchar:") return value;
  return 0;
}

// A WAV of the format's largest size, 2^32 - 1 bytes of 44.1 kHz stereo, left sparse so that no
// gigabytes are written.
class LargeWav : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string header = Riff().Fmt(1, 2, 44100, 16).Data(0xFFFF'FFFF).Bytes();
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    ASSERT_GE(fd, 0);
    const bool written =
        write(fd, header.data(), header.size()) == static_cast<ssize_t>(header.size()) &&
        ftruncate(fd, static_cast<off_t>(header.size() + 0xFFFF'FFFFull)) == 0;
    struct stat st {};
    fstat(fd, &st);
    close(fd);
    if (!written || st.st_blocks * 512 > 64 * 1024 * 1024)
      GTEST_SKIP() << "this file system keeps no sparse files";
  }

  TempDir dir;
  std::string path = dir.File("long.wav");
};

TEST_F(LargeWav, OpensWithItsExactLengthPlaysSeeksAndEndsThere) {
  TMediaPlayer player(FakeSinkBackend());
  player.FileName = path;
  ASSERT_NO_THROW(player.Open());
  // Whole frames of four bytes at 44.1 kHz, in milliseconds.
  const std::int32_t expected = static_cast<std::int32_t>(0xFFFF'FFFFull / 4 * 1000 / 44100);
  const std::int32_t length = player.TrackLength(1);
  EXPECT_EQ(length, expected);

  player.Play();
  std::this_thread::sleep_for(300ms);
  const std::int32_t early = player.Position();
  EXPECT_GT(early, 100);
  EXPECT_LT(early, 60'000);

  // A seek goes to its bytes: it never reads its way through the gigabytes before them.
  const std::uint64_t readBefore = BytesReadSoFar();
  player.Seek(length - 400);
  EXPECT_EQ(player.Position(), length - 400);
  player.Play();
  const auto ceiling = std::chrono::steady_clock::now() + 5min;
  while (player.Position() != length && std::chrono::steady_clock::now() < ceiling)
    std::this_thread::sleep_for(20ms);
  EXPECT_EQ(player.Position(), length);
  EXPECT_LT(BytesReadSoFar() - readBefore, std::uint64_t{256} << 20);
  player.Close();
}

}  // namespace
