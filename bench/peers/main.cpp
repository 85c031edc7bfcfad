// This player against the skinned players of the desktop and two plain ones: start-up, then
// CPU, wake-ups and memory idle and playing a 60 s 192 kb/s MP3. Rounds interleave the players, so
// that whatever else the machine does falls on all of them alike; only ratios within one run
// mean anything. Install the peers first with bench/install_peers.sh.
// Usage: bench_peers [--rounds N] [--seconds S] [--settle S] [--only NAME] [--binary PATH]
//                    [--beside PATH]...
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "bench/peers/Launch.h"
#include "bench/peers/Peers.h"
#include "bench/peers/Report.h"
#include "bench/peers/Targets.h"
#include "tests/support/RunTool.h"
#include "tests/support/TempDir.h"

namespace {

struct Options {
  int rounds = 3;
  std::chrono::milliseconds window{10000};
  std::chrono::milliseconds settle{2000};
  std::string only;  // peers whose name holds this; ours and the floors always run
  std::string binary = TORVEL_BINARY;  // another build of ours, to compare builds run by run
  std::vector<std::string> beside;     // more builds of ours, each in every round beside it
  std::string toolkitFloor = TOOLKIT_FLOOR_BINARY;
  std::string machineFloor = MACHINE_FLOOR_BINARY;
};

Options Parse(int argc, char** argv) {
  Options o;
  for (int i = 1; i + 1 < argc; i += 2) {
    const double value = std::atof(argv[i + 1]);
    if (!std::strcmp(argv[i], "--rounds")) o.rounds = static_cast<int>(value);
    if (!std::strcmp(argv[i], "--seconds")) o.window = std::chrono::milliseconds(int(value * 1e3));
    if (!std::strcmp(argv[i], "--only")) o.only = argv[i + 1];
    if (!std::strcmp(argv[i], "--binary")) o.binary = argv[i + 1];
    if (!std::strcmp(argv[i], "--beside")) o.beside.push_back(argv[i + 1]);
    if (!std::strcmp(argv[i], "--settle")) o.settle = std::chrono::milliseconds(int(value * 1e3));
  }
  return o;
}

std::vector<std::string> WithFile(std::vector<std::string> argv, const std::string& mp3) {
  for (auto& a : argv)
    if (a == kMp3) a = mp3;
  return argv;
}

double Mb(long kb) {
  return kb / 1024.0;
}

// Ours in each state, and the bare decoder playing, by thread; ours and the floors loaded, in all.
struct OurThreads {
  std::vector<ThreadRounds> idle, loaded, playing, referencePlaying;
  std::map<std::string, std::vector<double>> loadedRunPercent;
};

double RunPercent(const ProcWindow& w) {
  double sum = 0;
  for (const auto& [name, figures] : w.byThreadName) sum += figures.cpuPercent;
  return sum;
}

void RunIdle(const Peer& peer, const Options& o, Figures& f, OurThreads& threads) {
  Launch launch(peer, peer.idle);
  f[kStartupMs] = launch.WaitReady();
  if (!f[kStartupMs]) {
    std::fprintf(stderr, "  %s: no window within 20 s\n", peer.name.c_str());
    return;
  }
  const ProcWindow w = launch.Measure(o.settle, o.window);
  f[kIdleRssMb] = Mb(w.memory.rssKb);
  f[kIdlePssMb] = Mb(w.memory.pssKb);
  f[kIdlePrivateMb] = Mb(w.memory.privateDirtySwapKb);
  f[kIdleCpu] = w.cpuPercent;
  f[kIdleWakeups] = w.wakeupsPerSecond;
  if (peer.ours && !peer.otherBuild) threads.idle.push_back(w.byThreadName);
}

// Holding the file open, not playing: for ours, opened through its dialog and left there.
void RunLoaded(const Peer& peer, const std::string& mp3, const Options& o, Figures& f,
               OurThreads& threads) {
  Launch launch(peer, WithFile(peer.loaded, mp3));
  if (!launch.Hold(mp3, false)) {
    std::fprintf(stderr, "  %s: did not open the file within 20 s\n", peer.name.c_str());
    return;
  }
  const ProcWindow w = launch.Measure(o.settle, o.window);
  f[kLoadedCpu] = w.cpuPercent;
  f[kLoadedWakeups] = w.wakeupsPerSecond;
  if (peer.ours && !peer.otherBuild) threads.loaded.push_back(w.byThreadName);
  if (peer.ours || peer.floor) threads.loadedRunPercent[peer.name].push_back(RunPercent(w));
}

void RunPlaying(const Peer& peer, const std::string& mp3, const Options& o, Figures& f,
                OurThreads& threads) {
  Launch launch(peer, WithFile(peer.playing, mp3));
  if (!launch.Hold(mp3, true)) {
    std::fprintf(stderr, "  %s: did not start playing within 20 s\n", peer.name.c_str());
    return;
  }
  const ProcWindow w = launch.Measure(o.settle, o.window);
  if (!HoldsOpen(launch.Pid(), mp3)) {
    std::fprintf(stderr, "  %s: stopped playing within the window\n", peer.name.c_str());
    return;
  }
  f[kPlayingCpu] = w.cpuPercent;
  f[kPlayingRssMb] = Mb(w.memory.rssKb);
  f[kPlayingPssMb] = Mb(w.memory.pssKb);
  f[kPlayingPrivateMb] = Mb(w.memory.privateDirtySwapKb);
  f[kPlayingWakeups] = w.wakeupsPerSecond;
  if (peer.ours && !peer.otherBuild) threads.playing.push_back(w.byThreadName);
  if (peer.name == kBareDecoder) threads.referencePlaying.push_back(w.byThreadName);
}

}  // namespace

int Run(const Options& o) {
  TempDir dir;
  const std::string mp3 = dir.File("tone.mp3");
  if (!RunTool({"ffmpeg", "-nostdin", "-loglevel", "error", "-f", "lavfi", "-i",
                "sine=frequency=440:duration=60", "-ac", "2", "-ar", "44100", "-c:a", "libmp3lame",
                "-b:a", "192k", mp3})) {
    std::fprintf(stderr, "ffmpeg could not make the MP3\n");
    return 1;
  }

  std::vector<Peer> peers;
  for (Peer& p : Players(o.binary, o.beside, o.toolkitFloor, o.machineFloor)) {
    if (!p.ours && !p.floor && p.name.find(o.only) == std::string::npos) continue;
    const std::string& program = (!p.idle.empty()      ? p.idle
                                  : !p.playing.empty() ? p.playing
                                                       : p.loaded)
                                     .front();
    if (access(program.c_str(), X_OK) == 0)
      peers.push_back(std::move(p));
    else
      std::fprintf(stderr, "%s is not installed (bench/install_peers.sh): left out\n",
                   program.c_str());
  }

  std::vector<PlayerRounds> results;
  for (const Peer& p : peers)
    results.push_back({p.name, std::vector<Figures>(o.rounds), p.floor || p.otherBuild});
  OurThreads threads;
  for (int r = 0; r < o.rounds; ++r) {
    std::fprintf(stderr, "round %d of %d\n", r + 1, o.rounds);
    // Each round starts one player later, so that none always follows the same neighbour.
    for (std::size_t k = 0; k < peers.size(); ++k) {
      const std::size_t i = (k + r) % peers.size();
      std::fprintf(stderr, "  %s\n", peers[i].name.c_str());
      if (!peers[i].idle.empty()) RunIdle(peers[i], o, results[i].rounds[r], threads);
      if (!peers[i].loaded.empty()) RunLoaded(peers[i], mp3, o, results[i].rounds[r], threads);
      if (!peers[i].playing.empty()) RunPlaying(peers[i], mp3, o, results[i].rounds[r], threads);
    }
  }

  std::printf(
      "%d rounds; each start from a pristine home on an Xvfb of its own, no window manager; "
      "%.0f s windows after %.0f s settling; fake or null audio sinks\n\n",
      o.rounds, o.window.count() / 1e3, o.settle.count() / 1e3);
  PrintTable(results);
  PrintTargets(results);
  std::vector<std::pair<std::string, std::vector<double>>> loadedRun;
  for (const Peer& p : peers)
    if (threads.loadedRunPercent.count(p.name))
      loadedRun.emplace_back(p.name, threads.loadedRunPercent[p.name]);
  PrintLoadedRunTime(loadedRun);
  PrintThreads("this player's threads, idle (nothing loaded)", threads.idle);
  PrintThreads("this player's threads, loaded (not playing)", threads.loaded);
  PrintThreads("this player's threads, playing", threads.playing);
  if (!threads.referencePlaying.empty())
    PrintThreads(std::string(kBareDecoder) + "'s threads, playing", threads.referencePlaying);
  return 0;
}

int main(int argc, char** argv) {
  IgnoreXErrors();
  // Caught, so that unwinding kills the players and X servers still running.
  try {
    return Run(Parse(argc, argv));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "bench_peers: %s\n", e.what());
    return 1;
  }
}
