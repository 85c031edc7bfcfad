// How long an Open and the TrackLength after it take on a slow medium: a FUSE mount of the
// tests' own (tests/e2e/FaultyDisk) whose every read waits, as each request to a network share
// waits a round trip. The files: a 10-minute 128 kbit/s MP3 (9.6 MB) made by lame with its Info
// header, and the same without one (`lame -t`), which the exact length scans frame by frame.
// Each open is a process of its own, and each build given with --beside opens the same files in
// the same rounds, so that builds meet the same disk on the same machine.
//   bench_slow_open [--rounds N] [--wait MS] [--beside PATH]...
//   bench_slow_open --open FILE WARM OUT   opens WARM (the plugins load), then times FILE
//   bench_slow_open --scan FILE PIECE OUT  times the length scan alone, in pieces up to PIECE
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "bench/Stopwatch.h"
#include "playback/MediaPlayer.h"
#include "tests/e2e/FaultyDisk.h"
#include "tests/support/FakeSinks.h"
#include "tests/support/RunTool.h"
#include "tests/support/TempDir.h"

// A build from before the scan read in pieces has no pieces to measure.
#if __has_include("playback/formats/ByteWindow.h")
#include "playback/formats/MpegAudio.h"
#define SLOW_OPEN_PIECES 1
#endif

namespace {

int OpenOnce(const char* file, const char* warm, const char* out) {
  TMediaPlayer player(FakeSinkBackend());
  player.FileName = warm;
  player.Open();
  player.Close();
  player.FileName = file;
  int length = 0;
  const double ms = TimeMs([&] {
    player.Open();
    length = player.TrackLength(1);
  });
  player.Close();
  std::ofstream(out) << ms << " " << length << "\n";
  return length > 0 ? 0 : 1;
}

#ifdef SLOW_OPEN_PIECES
int ScanOnce(const char* path, const char* piece, const char* out) {
  MediaFile file(path);
  if (!file.Open().Ok) return 1;
  long long ns = 0;
  const double ms =
      TimeMs([&] { ns = MpegAudioLength(file, std::strtoull(piece, nullptr, 10)).value_or(0); });
  std::ofstream(out) << ms << " " << ns / 1'000'000 << "\n";
  return ns > 0 ? 0 : 1;
}
#endif

struct Figure {
  std::vector<double> ms;
  std::string length;
};

// Runs one child and takes its "ms length" line.
bool Take(const std::vector<std::string>& argv, const std::string& out, Figure& figure) {
  std::remove(out.c_str());
  const bool ran = RunTool(argv);
  std::ifstream in(out);
  double ms = 0;
  std::string length;
  if (!(in >> ms >> length)) return false;
  figure.ms.push_back(ms);
  figure.length = ran ? length : length + " (failed)";
  return true;
}

void Print(const std::string& row, const Figure& f) {
  if (f.ms.empty()) {
    std::printf("%-44s no figure\n", row.c_str());
    return;
  }
  std::vector<double> sorted = f.ms;
  std::sort(sorted.begin(), sorted.end());
  std::printf("%-44s %8.0f %8.0f %8.0f   %s\n", row.c_str(), Median(f.ms), sorted.front(),
              sorted.back(), f.length.c_str());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 5 && std::strcmp(argv[1], "--open") == 0) return OpenOnce(argv[2], argv[3], argv[4]);
#ifdef SLOW_OPEN_PIECES
  if (argc == 5 && std::strcmp(argv[1], "--scan") == 0) return ScanOnce(argv[2], argv[3], argv[4]);
#endif
  int rounds = 5;
  int waitMs = 20;
  std::vector<std::string> builds = {std::filesystem::read_symlink("/proc/self/exe")};
  for (int i = 1; i + 1 < argc; i += 2) {
    if (std::strcmp(argv[i], "--rounds") == 0) rounds = std::atoi(argv[i + 1]);
    if (std::strcmp(argv[i], "--wait") == 0) waitMs = std::atoi(argv[i + 1]);
    if (std::strcmp(argv[i], "--beside") == 0) builds.push_back(argv[i + 1]);
  }

  TempDir dir("torvel-slow-open");
  TempDir media("torvel-slow-open-media");
  const std::string wav = dir.File("tone.wav");
  if (!RunTool({"sox", "-n", "-r", "44100", "-c", "2", "-b", "16", wav, "synth", "600", "sine",
                "440"}) ||
      !RunTool({"lame", "--quiet", "-b", "128", wav, media.File("xing.mp3")}) ||
      !RunTool({"lame", "--quiet", "-b", "128", "-t", wav, media.File("no_xing.mp3")})) {
    std::fprintf(stderr, "sox or lame failed\n");
    return 1;
  }
  std::remove(wav.c_str());
  // The same file read locally, for the plugins to load before the timed open.
  RunTool({"cp", media.File("xing.mp3"), dir.File("warm.mp3")});

  FaultyDisk disk(media.Path());
  const std::vector<std::string> files = {"xing.mp3", "no_xing.mp3"};
  for (const std::string& name : files) disk.SlowAt(name, 0, std::chrono::milliseconds(waitMs));

  const std::string out = dir.File("figure");
  std::map<std::string, Figure> figures;
  std::vector<std::string> rows;
  const auto row = [&](const std::string& name) -> Figure& {
    if (!figures.count(name)) rows.push_back(name);
    return figures[name];
  };
#ifdef SLOW_OPEN_PIECES
  const std::vector<std::string> pieces = {"65536", "262144", "1048576", "4194304"};
#endif
  for (int round = 0; round < rounds; ++round) {
    for (const std::string& name : files) {
      for (std::size_t b = 0; b < builds.size(); ++b) {
        const std::string build = b == 0 ? "this build" : "beside " + std::to_string(b);
        Take({builds[b], "--open", disk.Path(name), dir.File("warm.mp3"), out}, out,
             row("Open+TrackLength " + name + ", " + build));
      }
#ifdef SLOW_OPEN_PIECES
      if (name == "no_xing.mp3")
        for (const std::string& piece : pieces)
          Take({builds[0], "--scan", disk.Path(name), piece, out}, out,
               row("scan alone " + name + ", pieces up to " + piece));
#endif
    }
    std::fprintf(stderr, "round %d of %d\n", round + 1, rounds);
  }

  std::printf("every read waits %d ms; %d rounds; ms\n", waitMs, rounds);
  std::printf("%-44s %8s %8s %8s   %s\n", "", "median", "least", "most", "length (ms)");
  for (const std::string& name : rows) Print(name, figures[name]);
  for (std::size_t b = 1; b < builds.size(); ++b)
    std::printf("beside %zu: %s\n", b, builds[b].c_str());
}
