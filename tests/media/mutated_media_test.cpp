#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "playback/MediaPlayer.h"
#include "playback/gst/GstBackend.h"
#include "tests/support/MediaFixtures.h"
#include "tests/support/MediaMutation.h"
#include "tests/support/MidiFile.h"
#include "tests/support/MutantRun.h"
#include "tests/support/TempDir.h"
#include "tests/support/WavFile.h"
#include "tests/support/WriteFile.h"

namespace {

std::vector<MediaType> PlayableTypes() {
  std::vector<MediaType> types;
  for (const MediaType& type : MediaTypes())
    if (type.notPlayable.empty()) types.push_back(type);
  return types;
}

std::string ReadAll(const std::string& path) {
  std::string bytes;
  if (FILE* f = std::fopen(path.c_str(), "rb")) {
    char block[65536];
    for (std::size_t n; (n = std::fread(block, 1, sizeof block, f)) > 0;) bytes.append(block, n);
    std::fclose(f);
  }
  return bytes;
}

// A few variants of each kind of damage; bench_mutated_media runs hundreds.
constexpr int kVariants = 8;
constexpr std::uint64_t kSeed = 1;

class MutatedMedia : public ::testing::TestWithParam<MediaType> {};

// Each damaged file is refused in the media layer's words or played, sought, stopped and
// closed, within the product's own bound; the sanitizer run checks nothing is lost.
TEST_P(MutatedMedia, EveryVariantFailsInTheLayersWordsOrPlaysAndClosesWithinTheBound) {
  const MediaType& type = GetParam();
  TempDir dir;
  const std::string valid = ReadAll(MakeFixture(type.name, dir.Path(), 1));
  ASSERT_FALSE(valid.empty());
  const std::string other = type.extension == ".wav" ? MidiBytes(2) : WavBytes(1);
  // The product's own patience: a damaged file must not hold the open past it.
  const Patience patience{};
  TMediaPlayer player(GstBackendFactory({.fakeAudio = true, .fakeVideo = true}));
  int opened = 0;
  for (int i = 0; i < kVariants; ++i) {
    const Mutant mutant = Variant(valid, other, kSeed, i);
    const std::string path = dir.File("variant" + std::to_string(i) + type.extension);
    WriteFile(path, mutant.bytes);
    const MutantOutcome outcome = RunMutant(player, path, patience);
    opened += outcome.opened;
    for (const std::string& problem : outcome.problems)
      ADD_FAILURE() << "variant " << i << " (" << mutant.what << "): " << problem;
  }
  RecordProperty("opened", opened);
}

INSTANTIATE_TEST_SUITE_P(Types, MutatedMedia, ::testing::ValuesIn(PlayableTypes()),
                         [](const auto& info) { return info.param.name; });

std::size_t Differing(const std::string& a, const std::string& b) {
  std::size_t n = 0;
  for (std::size_t i = 0; i < a.size(); ++i) n += a[i] != b[i];
  return n;
}

}  // namespace

// What damage does, apart from any player: deterministic, and each kind as described.
TEST(MediaMutation, EachKindDamagesAsItSaysAndTheSameSeedGivesTheSameBytes) {
  const std::string wav = WavBytes(1);
  const std::string midi = MidiBytes(2);
  for (int i = 0; i < 4 * kDamageKinds; ++i) {
    const Mutant a = Variant(wav, midi, 7, i), b = Variant(wav, midi, 7, i);
    EXPECT_EQ(a.bytes, b.bytes) << i;
    EXPECT_NE(a.bytes, wav) << i << ": " << a.what;
    switch (static_cast<Damage>(i % kDamageKinds)) {
      case Damage::BitFlips:
        EXPECT_EQ(a.bytes.size(), wav.size()) << a.what;
        break;
      case Damage::Truncation:
        EXPECT_LT(a.bytes.size(), wav.size()) << a.what;
        EXPECT_EQ(a.bytes, wav.substr(0, a.bytes.size()));
        break;
      case Damage::LyingSize:
        // Up to three length fields written over in place, nothing moved.
        ASSERT_EQ(a.bytes.size(), wav.size()) << a.what;
        EXPECT_LE(Differing(a.bytes, wav), 12u) << a.what;
        break;
      case Damage::SwappedHeader:
        EXPECT_NE(a.what.find("bytes"), std::string::npos) << a.what;
        break;
    }
  }
  EXPECT_NE(Variant(wav, midi, 7, 0).bytes, Variant(wav, midi, 8, 0).bytes);
}
