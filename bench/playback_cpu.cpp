// CPU time while playing a 60-second MP3 through the back end (with the window's position poll
// every 100 ms) against bare playbin on the same file in the same run, both with fake sinks that
// keep real time. Aim: within 10 %. Usage: bench_playback_cpu [seconds]
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include <gst/gst.h>

#include "playback/MediaPlayer.h"
#include "playback/gst/GstBackend.h"
#include "tests/media/BarePlaybin.h"
#include "tests/media/Fixtures.h"
#include "tests/media/TempDir.h"

namespace {

double CpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  auto s = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
  return s(usage.ru_utime) + s(usage.ru_stime);
}

struct Cost {
  double cpu;
  double wall;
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
  TMediaPlayer player(GstBackendFactory({.fakeAudio = true, .fakeVideo = true}));
  player.FileName = path;
  player.Open();  // GStreamer up, plugins ranked and loaded: bare playbin gets the same ranks

  const Cost ours = Measure([&] {
    const std::int32_t length = player.TrackLength(1);
    player.Play();
    while (player.Position() != length) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  });
  player.Close();
  const GstClockTime poll = 100 * GST_MSECOND;
  auto playBare = [&](bool polled) {
    BarePlaybin playbin(path);
    playbin.Preroll();
    playbin.Play();
    const GstClockTime wait = polled ? poll : static_cast<GstClockTime>(seconds + 30) * GST_SECOND;
    for (int i = 0; !playbin.WaitForEnd(wait) && i < (seconds + 30) * 10; ++i) playbin.Position();
  };
  const Cost bare = Measure([&] { playBare(false); });
  const Cost barePolled = Measure([&] { playBare(true); });

  auto percent = [](const Cost& c) { return 100.0 * c.cpu / c.wall; };
  std::printf("playing a %d s MP3 (fake sinks, real time)\n", seconds);
  std::printf("back end:     %6.3f s CPU over %6.2f s = %5.2f %% of one core\n", ours.cpu,
              ours.wall, percent(ours));
  std::printf("bare playbin: %6.3f s CPU over %6.2f s = %5.2f %% of one core\n", bare.cpu,
              bare.wall, percent(bare));
  std::printf("bare playbin, position asked every 100 ms: %6.3f s CPU over %6.2f s = %5.2f %%\n",
              barePolled.cpu, barePolled.wall, percent(barePolled));
  std::printf("back end / bare playbin: %.2f; / bare playbin asked as often: %.2f (aim <= 1.10)\n",
              percent(ours) / percent(bare), percent(ours) / percent(barePolled));
}
