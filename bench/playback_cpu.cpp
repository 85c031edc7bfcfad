// CPU time while playing a 60-second MP3 through the back end, asked for its position as often as
// the window's progress tick asks, against bare playbin on the same file in the same run, both
// with fake sinks that keep real time. Aim: within 10 %.
// Usage: bench_playback_cpu [seconds] [ours|bare|none]
// With a player named, plays only that one, once: for an instruction count that other work on the
// machine cannot change, `valgrind --tool=callgrind bench_playback_cpu 20 ours` (and `bare`, and
// `none` for what all three share: start-up, the fixture, the warm-up).
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include <gst/gst.h>

#include "playback/MediaPlayer.h"
#include "tests/support/BarePlaybin.h"
#include "tests/support/FakeSinks.h"
#include "tests/support/MediaFixtures.h"
#include "tests/support/TempDir.h"

namespace {

// The window's progress tick.
constexpr auto kTick = std::chrono::milliseconds(1000);
constexpr int kRounds = 2;

double CpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  auto s = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
  return s(usage.ru_utime) + s(usage.ru_stime);
}

struct Cost {
  double cpu = 0;
  double wall = 0;
  Cost& operator+=(const Cost& other) {
    cpu += other.cpu;
    wall += other.wall;
    return *this;
  }
};

template <class F>
Cost Measure(F&& play) {
  const double cpu = CpuSeconds();
  const auto start = std::chrono::steady_clock::now();
  play();
  return {CpuSeconds() - cpu,
          std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count()};
}

}  // namespace

int main(int argc, char** argv) {
  const int seconds = argc > 1 ? std::atoi(argv[1]) : 60;
  TempDir dir;
  const std::string path = MakeFixture("mp3_vbr_xing", dir.Path(), seconds);
  TMediaPlayer player(FakeSinkBackend());
  player.FileName = path;
  player.Open();  // GStreamer up, plugins ranked and loaded: bare playbin gets the same ranks
  player.Close();
  const std::string only = argc > 2 ? argv[2] : "";

  const GstClockTime poll = std::chrono::nanoseconds(kTick).count();
  auto playBare = [&](bool polled) {
    BarePlaybin playbin(path);
    playbin.Preroll();
    playbin.Play();
    const GstClockTime wait = polled ? poll : static_cast<GstClockTime>(seconds + 30) * GST_SECOND;
    for (int i = 0; !playbin.WaitForEnd(wait) && i < seconds + 30; ++i) playbin.Position();
  };
  {
    // The first playback in a process pays for what decoders and sinks set up once; a few
    // seconds of it, untimed, keep that out of every figure below.
    BarePlaybin warmUp(path);
    warmUp.Preroll();
    warmUp.Play();
    warmUp.WaitForEnd(3 * GST_SECOND);
  }
  auto playOurs = [&] {
    player.Open();
    const std::int32_t length = player.TrackLength(1);
    player.Play();
    while (player.Position() != length) std::this_thread::sleep_for(kTick);
    player.Close();
  };
  if (only == "none") return 0;
  if (only == "ours" || only == "bare") {
    const Cost once = only == "ours" ? Measure(playOurs) : Measure([&] { playBare(true); });
    std::printf("%s: %.3f s CPU over %.2f s\n", only.c_str(), once.cpu, once.wall);
    return 0;
  }
  // Rounds alternate the three, so that what else the machine does falls on all of them alike.
  Cost ours{}, bare{}, barePolled{};
  for (int round = 0; round < kRounds; ++round) {
    ours += Measure([&] { playOurs(); });
    bare += Measure([&] { playBare(false); });
    barePolled += Measure([&] { playBare(true); });
  }

  auto percent = [](const Cost& c) { return 100.0 * c.cpu / c.wall; };
  std::printf("playing a %d s MP3 %d times each (fake sinks, real time)\n", seconds, kRounds);
  std::printf("back end:     %6.3f s CPU over %6.2f s = %5.2f %% of one core\n", ours.cpu,
              ours.wall, percent(ours));
  std::printf("bare playbin: %6.3f s CPU over %6.2f s = %5.2f %% of one core\n", bare.cpu,
              bare.wall, percent(bare));
  std::printf("bare playbin, position asked every tick: %6.3f s CPU over %6.2f s = %5.2f %%\n",
              barePolled.cpu, barePolled.wall, percent(barePolled));
  // CPU seconds for the same file: the back end's last tick may come up to one tick after the end.
  std::printf(
      "CPU back end / bare playbin: %.2f; / bare playbin asked as often: %.2f (aim <= 1.10)\n",
      ours.cpu / bare.cpu, ours.cpu / barePolled.cpu);
}
