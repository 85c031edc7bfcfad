#include <gst/gst.h>
#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "playback/gst/DecodedChunks.h"
#include "playback/gst/Playbin.h"
#include "tests/support/FakeSinks.h"
#include "tests/support/MediaFixtures.h"
#include "tests/support/TempDir.h"

// Decoded audio reaches the sink in chunks, and every sample of it does: the cost of playing
// falls with the number of buffers, the sound must not.

namespace {

using namespace std::chrono_literals;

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

const MediaType& TypeNamed(const std::string& name) {
  for (const MediaType& t : MediaTypes())
    if (t.name == name) return t;
  throw std::runtime_error("no media type " + name);
}

TEST(DecodedAudio, ReachesTheSinkInChunksOfATenthOfASecondAndWhole) {
  // MPEG audio and Vorbis. GStreamer gathers interleaved samples only: libav's WMA decoders hand
  // on planar ones, frame by frame as before.
  for (const char* name : {"mp3_cbr_no_xing_id3", "mp3_vbr_xing", "mp2", "ogg"}) {
    SCOPED_TRACE(name);
    const MediaType& type = TypeNamed(name);
    if (!type.notPlayable.empty()) continue;
    TempDir dir;
    const std::string path = MakeFixture(type.name, dir.Path(), kSeconds);
    Received received;
    // Unsynchronised: the whole file goes through as fast as it decodes.
    Playbin backend({.fakeVideo = true, .patience = kTestPatience, .audioSink = [&] {
                       GstElement* sink = gst_element_factory_make("fakesink", nullptr);
                       g_object_set(sink, "sync", FALSE, "signal-handoffs", TRUE, nullptr);
                       g_signal_connect(sink, "handoff", G_CALLBACK(OnHandoff), &received);
                       return sink;
                     }});
    ASSERT_TRUE(backend.Open(path).Ok);
    ASSERT_TRUE(backend.Play());
    // Only a hang runs this long.
    const auto deadline = std::chrono::steady_clock::now() + 120s;
    while (backend.Mode() == MediaMode::Playing && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(10ms);
    ASSERT_EQ(backend.Mode(), MediaMode::Stopped) << "did not reach its end";

    std::lock_guard guard(received.lock);
    ASSERT_GE(received.durations.size(), 2u);
    GstClockTime total = 0;
    for (std::size_t i = 0; i < received.durations.size(); ++i) {
      const GstClockTime d = received.durations[i];
      ASSERT_TRUE(GST_CLOCK_TIME_IS_VALID(d)) << "buffer " << i;
      total += d;
      if (i + 1 < received.durations.size())
        EXPECT_GE(d, static_cast<GstClockTime>(kDecodedChunkNs)) << "buffer " << i;
    }
    EXPECT_GE(static_cast<std::int64_t>(total), kSeconds * GST_SECOND - kSlackNs);
    EXPECT_LE(static_cast<std::int64_t>(total), kSeconds * GST_SECOND + kSlackNs);
  }
}

}  // namespace
