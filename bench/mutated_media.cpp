// Damaged media through the real back end, at scale: for each type of the open dialog's filter,
// COUNT variants of a valid sample (bit flips, truncation, lying sizes, swapped headers) from
// SEED, each opened, played briefly, sought, stopped and closed. Run it from the sanitizer build
// for leaks and memory errors (see README.md).
//   bench_mutated_media SEED COUNT [TYPE...]
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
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

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s SEED COUNT [TYPE...]\n", argv[0]);
    return 2;
  }
  const std::uint64_t seed = std::strtoull(argv[1], nullptr, 10);
  const int count = std::atoi(argv[2]);
  std::vector<std::string> names(argv + 3, argv + argc);
  if (names.empty())
    for (const MediaType& type : MediaTypes())
      if (type.notPlayable.empty()) names.push_back(type.name);

  TempDir dir("torvel-mutants");
  const Patience patience{};
  TMediaPlayer player(GstBackendFactory({.fakeAudio = true, .fakeVideo = true}));
  int problems = 0;
  for (const std::string& name : names) {
    const MediaType& type = MediaTypeNamed(name);
    const std::string valid = ReadAll(MakeFixture(name, dir.Path(), 1));
    const std::string other = type.extension == ".wav" ? MidiBytes(2) : WavBytes(1);
    const std::string path = dir.File("variant" + type.extension);
    int opened = 0;
    std::map<std::string, int> errors;
    for (int i = 0; i < count; ++i) {
      const Mutant mutant = Variant(valid, other, seed, i);
      WriteFile(path, mutant.bytes);
      const MutantOutcome outcome = RunMutant(player, path, patience);
      opened += outcome.opened;
      if (!outcome.error.empty()) ++errors[outcome.error.substr(0, 90)];
      for (const std::string& problem : outcome.problems) {
        ++problems;
        std::printf("  %s variant %d (%s): %s\n", name.c_str(), i, mutant.what.c_str(),
                    problem.c_str());
      }
    }
    std::printf("%-20s %d variants, %d opened, %d refused or failed later\n", name.c_str(), count,
                opened, count - opened);
    for (const auto& [text, n] : errors) std::printf("    %5d  %s\n", n, text.c_str());
    std::fflush(stdout);
  }
  std::printf("%d problems\n", problems);
  return problems != 0;
}
