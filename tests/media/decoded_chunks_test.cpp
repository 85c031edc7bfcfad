#include <gst/gst.h>
#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <string>
#include <vector>

#include "playback/gst/DecodedChunks.h"
#include "playback/gst/Playbin.h"
#include "tests/support/FakeSinks.h"
#include "tests/support/MediaFixtures.h"
#include "tests/support/PlayRun.h"
#include "tests/support/RunTool.h"
#include "tests/support/TempDir.h"

// Decoded audio reaches the sink in chunks, and every sample of it does: the cost of playing
// falls with the number of buffers, the sound must not.

namespace {

constexpr int kSeconds = 2;
// Encoders add a frame or two of delay and padding, and the last frame may be cut.
constexpr std::int64_t kSlackNs = 150'000'000;

// What reached the sink, buffer by buffer.
struct Received {
  std::mutex lock;
  std::vector<GstClockTime> durations;
};

void OnHandoff(GstElement*, GstBuffer* buffer, GstPad*, gpointer received) {
  auto* r = static_cast<Received*>(received);
  std::lock_guard guard(r->lock);
  r->durations.push_back(GST_BUFFER_DURATION(buffer));
}

// Plays path to its end on an unsynchronised sink (the whole file goes through as fast as it
// decodes) and returns the duration of each buffer that reached it.
std::vector<GstClockTime> Play(const std::string& path) {
  Received received;
  Playbin backend({.fakeVideo = true, .patience = kTestPatience, .audioSink = [&] {
                     GstElement* sink = gst_element_factory_make("fakesink", nullptr);
                     g_object_set(sink, "sync", FALSE, "signal-handoffs", TRUE, nullptr);
                     g_signal_connect(sink, "handoff", G_CALLBACK(OnHandoff), &received);
                     return sink;
                   }});
  EXPECT_TRUE(backend.Open(path).Ok);
  EXPECT_TRUE(backend.Play());
  EXPECT_EQ(WaitWhilePlaying(backend), MediaMode::Stopped) << "did not reach its end";
  backend.Close();
  std::lock_guard guard(received.lock);
  return received.durations;
}

GstClockTime Total(const std::vector<GstClockTime>& durations) {
  GstClockTime total = 0;
  for (std::size_t i = 0; i < durations.size(); ++i) {
    EXPECT_TRUE(GST_CLOCK_TIME_IS_VALID(durations[i])) << "buffer " << i;
    total += durations[i];
  }
  return total;
}

TEST(DecodedAudio, ReachesTheSinkInChunksOfATenthOfASecondAndWhole) {
  // MPEG audio and Vorbis. GStreamer gathers interleaved samples only: libav's WMA decoders hand
  // on planar ones, frame by frame as before.
  for (const char* name : {"mp3_cbr_no_xing_id3", "mp3_vbr_xing", "mp2", "ogg"}) {
    SCOPED_TRACE(name);
    const MediaType& type = MediaTypeNamed(name);
    if (!type.notPlayable.empty()) continue;
    TempDir dir;
    const std::vector<GstClockTime> durations = Play(MakeFixture(type.name, dir.Path(), kSeconds));
    ASSERT_GE(durations.size(), 2u);
    for (std::size_t i = 0; i + 1 < durations.size(); ++i)
      EXPECT_GE(durations[i], static_cast<GstClockTime>(kDecodedChunkNs)) << "buffer " << i;
    const auto total = static_cast<std::int64_t>(Total(durations));
    EXPECT_GE(total, kSeconds * GST_SECOND - kSlackNs);
    EXPECT_LE(total, kSeconds * GST_SECOND + kSlackNs);
  }
}

TEST(DecodedAudio, AMediumShorterThanAChunkStillOpensAndPlaysWhole) {
  // Its only chunk goes on at the end of the stream, which is also what the open waits for.
  TempDir dir;
  const std::string wav = dir.File("short.wav");
  const std::string mp3 = dir.File("short.mp3");
  ASSERT_TRUE(RunTool(
      {"sox", "-n", "-r", "44100", "-c", "2", "-b", "16", wav, "synth", "0.05", "sine", "440"}));
  ASSERT_TRUE(RunTool({"lame", "--quiet", wav, mp3}));
  const std::vector<GstClockTime> durations = Play(mp3);
  ASSERT_FALSE(durations.empty());
  EXPECT_GE(Total(durations), 40 * GST_MSECOND);
}

}  // namespace
