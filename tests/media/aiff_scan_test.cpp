#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "playback/MediaPlayer.h"
#include "playback/gst/AiffScan.h"
#include "tests/support/FakeSinks.h"
#include "tests/support/MediaFixtures.h"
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

void PutBe32(std::string& bytes, std::size_t at, std::uint32_t v) {
  for (int k = 0; k < 4; ++k) bytes[at + k] = static_cast<char>(v >> (24 - 8 * k));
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
  PutBe32(moreFrames, Find(aif, "COMM") + 10, 88'200);  // twice the frames there are
  std::string shortChunk = aif;
  PutBe32(shortChunk, Find(aif, "SSND") + 4, 8 + 44'100);  // a quarter of the samples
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
    EXPECT_EQ(ScanAiffLength(path), c.ns) << c.name << ", from the file";
  }
}

// libav's AIFF demuxer loops for ever on a seek a little past the last byte of a cut file: the
// device's length is what the file holds, so no seek goes there. (Played to its end, the same
// demuxer may not end a cut file at all; stop and close still work.)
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
