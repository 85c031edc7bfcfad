// The cost of the exact length of a 60-minute VBR MP3 without a Xing header, whose container
// gives no duration: the frame-header scan alone, a whole Open, and for comparison GStreamer's
// own parse-only pipeline over the same file. Aim: the scan under 150 ms.
#include <cstdio>
#include <fstream>

#include <gst/gst.h>

#include "bench/Stopwatch.h"
#include "playback/MediaPlayer.h"
#include "playback/formats/MpegAudio.h"
#include "playback/gst/StreamScan.h"
#include "tests/support/FakeSinks.h"
#include "tests/support/MediaFixtures.h"
#include "tests/support/TempDir.h"
#include "tests/support/WriteFile.h"

namespace {

// Sixty copies of a minute of VBR frames: a valid hour-long stream, quick to make.
std::string MakeHour(const TempDir& dir) {
  const std::string minute = MakeFixture("mp3_vbr_no_xing", dir.Path(), 60, "minute.mp3");
  std::ifstream in(minute, std::ios::binary);
  const std::string frames((std::istreambuf_iterator<char>(in)), {});
  std::string hour;
  for (int i = 0; i < 60; ++i) hour += frames;
  WriteFile(dir.File("hour.mp3"), hour);
  return dir.File("hour.mp3");
}

}  // namespace

int main() {
  constexpr int kRuns = 7;
  TempDir dir;
  const std::string path = MakeHour(dir);
  TMediaPlayer player(FakeSinkBackend());
  player.FileName = path;
  player.Open();  // loads the plugins and the file into the page cache
  const int length = player.TrackLength(1);
  player.Close();

  std::vector<double> scan, open, gstScan;
  long long scanned = 0;
  for (int i = 0; i < kRuns; ++i) {
    scan.push_back(TimeMs([&] { scanned = ScanMpegAudioLength(path).value_or(0); }));
    open.push_back(TimeMs([&] { player.Open(); }));
    player.Close();
  }
  for (int i = 0; i < 3; ++i)
    gstScan.push_back(TimeMs([&] { ScanStreamLength(path, Patience{}); }));

  std::printf("file: 60-minute VBR MP3 without Xing header, %s\n", path.c_str());
  std::printf("length found: %d ms (%02d:%02d.%03d); scan says %lld ns\n", length, length / 60000,
              length / 1000 % 60, length % 1000, scanned);
  std::printf("frame-header scan:          median %7.1f ms  (aim < 150 ms)\n", Median(scan));
  std::printf("whole Open with the scan:   median %7.1f ms\n", Median(open));
  std::printf("GStreamer parse pipeline:   median %7.1f ms  (for comparison)\n", Median(gstScan));
}
