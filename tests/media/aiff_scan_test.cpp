#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>

#include "playback/MediaPlayer.h"
#include "playback/formats/Aiff.h"
#include "playback/gst/Playbin.h"
#include "tests/support/Bytes.h"
#include "tests/support/FakeSinks.h"
#include "tests/support/MediaFixtures.h"
#include "tests/support/PlayRun.h"
#include "tests/support/TempDir.h"
#include "tests/support/WriteFile.h"

namespace {

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::size_t Find(const std::string& bytes, const char* id) {
  const std::size_t at = bytes.find(id);
  EXPECT_NE(at, std::string::npos) << id;
  return at;
}

// The AIFF format's answers for the file at path, read as an open reads it.
std::optional<std::int64_t> LengthOfFile(const std::string& path) {
  MediaFile file(path);
  EXPECT_TRUE(file.Open().Ok) << path;
  return kAiff.ExactLength(file);
}

std::optional<SampleLayout> DirectSamplesOfFile(const std::string& path) {
  MediaFile file(path);
  EXPECT_TRUE(file.Open().Ok) << path;
  return kAiff.DirectSamples(file);
}

// The file cut to hold `frames` of its samples.
std::string Cut(const std::string& bytes, std::size_t frames, std::size_t frameBytes) {
  return bytes.substr(0, Find(bytes, "SSND") + 16 + frames * frameBytes);
}

constexpr std::int64_t kMs = 1'000'000;

// sox's one-second AIFF (44.1 kHz, 2 channels, 16 bits: 176,400 sample bytes) and AIFF-C
// (22.05 kHz, 1 channel, 16 bits: 44,100 bytes), then damaged as cut and lying files are.
TEST(AiffLength, PlaysTheFramesTheHeaderPromisesAndTheFileHolds) {
  TempDir dir;
  const std::string aif = ReadAll(MakeFixture("aif", dir.Path(), 1));
  const std::string aifc = ReadAll(MakeFixture("aifc", dir.Path(), 1));
  const std::size_t aifSamples = Find(aif, "SSND") + 16;

  std::string cut = aif.substr(0, aifSamples + 88'200);  // half the samples
  std::string moreFrames = aif;
  PutBigEndian(moreFrames, Find(aif, "COMM") + 10, 88'200, 4);  // twice the frames there are
  std::string shortChunk = aif;
  PutBigEndian(shortChunk, Find(aif, "SSND") + 4, 8 + 44'100, 4);  // a quarter of the samples
  std::string compressed = aifc;
  compressed.replace(Find(aifc, "NONE"), 4, "ima4");
  std::string notAiff = aif;
  notAiff.replace(8, 4, "WAVE");

  const struct {
    const char* name;
    const std::string& bytes;
    std::optional<std::int64_t> ns;
  } cases[] = {
      {"whole AIFF", aif, 1000 * kMs},
      {"whole AIFF-C", aifc, 1000 * kMs},
      {"cut in half", cut, 500 * kMs},
      {"more frames claimed than follow", moreFrames, 1000 * kMs},
      {"a sample chunk shorter than the frames", shortChunk, 250 * kMs},
      {"cut inside the samples' chunk header", aif.substr(0, aifSamples - 4), 0},
      {"cut before the samples' chunk", aif.substr(0, Find(aif, "SSND")), std::nullopt},
      {"compressed AIFF-C", compressed, std::nullopt},
      {"not AIFF", notAiff, std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(AiffLength(c.bytes, c.bytes.size()), c.ns) << c.name;
    const std::string path = dir.File("case.aif");
    WriteFile(path, c.bytes);
    EXPECT_EQ(LengthOfFile(path), c.ns) << c.name << ", from the file";
  }
}

// Only a file that holds fewer samples than its COMM chunk counts plays past libav's demuxer; the
// samples keep the byte order and width the header names.
TEST(CutAiffLayout, FindsTheSamplesOfACutFileOnly) {
  TempDir dir;
  const std::string aif = ReadAll(MakeFixture("aif", dir.Path(), 1));    // stereo, 16 bits
  const std::string aifc = ReadAll(MakeFixture("aifc", dir.Path(), 1));  // mono, 16 bits
  const std::size_t samples = Find(aif, "SSND") + 16;
  const std::size_t comm = Find(aif, "COMM") + 8;
  const std::size_t type = Find(aifc, "NONE");

  std::string moreFrames = aif;
  PutBigEndian(moreFrames, comm + 2, 88'200, 4);
  std::string wide = Cut(aif, 20'000, 6);
  PutBigEndian(wide, comm + 6, 24, 2);
  std::string narrow = Cut(aif, 20'000, 2);
  PutBigEndian(narrow, comm + 6, 8, 2);
  auto retyped = [&](const char* compression) {
    std::string bytes = Cut(aifc, 1000, 2);
    bytes.replace(type, 4, compression);
    return bytes;
  };
  std::string doubles = retyped("fl64");
  PutBigEndian(doubles, Find(aifc, "COMM") + 8 + 6, 64, 2);

  const struct {
    const char* name;
    std::string bytes;
    const char* pcmFormat;  // null: nothing to play past the demuxer
    std::uint64_t dataBytes;
  } cases[] = {
      {"whole AIFF", aif, nullptr, 0},
      {"whole AIFF-C", aifc, nullptr, 0},
      {"cut AIFF", Cut(aif, 20'700, 4), "s16be", 82'800},
      {"cut inside a frame", aif.substr(0, samples + 82'803), "s16be", 82'800},
      {"more frames claimed than follow", moreFrames, "s16be", 176'400},
      {"24 bits", wide, "s24be", 120'000},
      {"8 bits", narrow, "s8", 40'000},
      {"cut AIFF-C", Cut(aifc, 1000, 2), "s16be", 2000},
      {"cut AIFF-C, twos", retyped("twos"), "s16be", 2000},
      {"cut AIFF-C, little-endian", retyped("sowt"), "s16le", 2000},
      {"cut AIFF-C, 32-bit float", retyped("fl32"), "f32be", 2000},
      {"cut AIFF-C, 64-bit float", doubles, "f64be", 2000},
      {"cut AIFF-C, compressed", retyped("ima4"), nullptr, 0},
      {"cut AIFF-C, G.711", retyped("ulaw"), nullptr, 0},
      {"cut before any sample", aif.substr(0, samples), nullptr, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<SampleLayout> layout = CutAiffLayout(c.bytes, c.bytes.size());
    const std::string path = dir.File("case.aif");
    WriteFile(path, c.bytes);
    const std::optional<SampleLayout> scanned = DirectSamplesOfFile(path);
    ASSERT_EQ(layout.has_value(), c.pcmFormat != nullptr);
    ASSERT_EQ(scanned.has_value(), c.pcmFormat != nullptr);
    if (!layout) continue;
    EXPECT_STREQ(layout->pcmFormat, c.pcmFormat);
    // sox leaves no offset before the samples
    EXPECT_EQ(layout->dataOffset, Find(c.bytes, "SSND") + 16);
    EXPECT_EQ(layout->dataBytes, c.dataBytes);
    EXPECT_EQ(scanned->dataBytes, c.dataBytes);
  }
}

// A cut file plays to its end and stops there, from the start and from near the end, whichever
// of the types it is; a play at the end starts it again.
TEST(CutAiffLayout, ACutFilePlaysToItsEnd) {
  TempDir dir;
  for (const char* type : {"aif", "aifc", "aiff"}) {
    SCOPED_TRACE(type);
    const std::string whole = MakeFixture(type, dir.Path(), 1);
    std::string bytes = ReadAll(whole);
    bytes.resize(bytes.size() * 47 / 100);
    const std::string path = dir.File(std::string("cut.") + type);
    WriteFile(path, bytes);
    const std::optional<std::int64_t> expected = LengthOfFile(path);
    ASSERT_TRUE(expected);

    Playbin backend{{.fakeAudio = true, .fakeVideo = true, .patience = kTestPatience}};
    ASSERT_TRUE(backend.Open(path).Ok);
    const std::int32_t length = backend.Length();
    EXPECT_EQ(length, *expected / kMs);
    // First as opened: libav's demuxer ends a cut file after a seek to the start, not before.
    for (const std::int32_t start : {0, length - 60, length - 15, length - 1}) {
      SCOPED_TRACE(start);
      if (start != 0) {
        ASSERT_TRUE(backend.Seek(start));
      }
      ASSERT_TRUE(backend.Play());
      const auto ceiling = std::chrono::steady_clock::now() + HangGuard(length);
      while (backend.Position() != length && std::chrono::steady_clock::now() < ceiling)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      EXPECT_EQ(backend.Position(), length);
      EXPECT_EQ(backend.Mode(), MediaMode::Stopped);
    }
    backend.Close();

    TMediaPlayer player(FakeSinkBackend());
    player.FileName = path;
    player.Open();
    for (int round = 0; round < 2; ++round) {
      const PlayRun run = PlayToEnd(player, HangGuard(length));
      EXPECT_TRUE(run.reachedEnd) << round << ": stuck at " << run.lastBefore;
      EXPECT_LT(run.first, length / 2) << round << ": from the start";
    }
    player.Close();
  }
}

// libav's AIFF demuxer loops for ever on a seek a little past the last byte of a cut file: the
// device's length is what the file holds, so no seek goes there, whichever way the file plays.
TEST(AiffLength, ACutFileSeeksAnywhereWithinWhatItHolds) {
  TempDir dir;
  std::string aif = ReadAll(MakeFixture("aif", dir.Path(), 1));
  aif.resize(Find(aif, "SSND") + 16 + 82'800);  // 469 ms of samples
  const std::string path = dir.File("cut.aif");
  WriteFile(path, aif);

  TMediaPlayer player(FakeSinkBackend());
  player.FileName = path;
  player.Open();
  const std::int32_t length = player.TrackLength(1);
  EXPECT_EQ(length, 469);
  for (std::int32_t target = length - 20; target <= length + 200; target += 10) {
    player.Seek(target);
    EXPECT_LE(player.Position(), length) << target;
  }
  player.Rewind();
  player.Play();
  player.Stop();
  EXPECT_LE(player.Position(), length);
  player.Close();
}

}  // namespace
