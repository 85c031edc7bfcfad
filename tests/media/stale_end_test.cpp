#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "playback/gst/GstHandles.h"
#include "playback/gst/Playbin.h"
#include "tests/support/FakeSinks.h"
#include "tests/support/MediaFixtures.h"
#include "tests/support/TempDir.h"
#include "tests/support/WavFile.h"
#include "tests/support/WriteFile.h"

// The end of the stream, or an error, reported by GStreamer just before a pause or a seek takes
// effect, must not be acted on afterwards, against the state the command left.

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr int kSeconds = 10;
constexpr std::int32_t kMiddle = 1000;  // far enough from the end that no oversleep reaches it

class StaleEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteFile(path, WavBytes(kSeconds));
    ASSERT_TRUE(backend.Open(path).Ok);
    length = backend.Length();
    ASSERT_EQ(length, kSeconds * 1000);
  }

  // Plays the last few milliseconds, then runs command after `lead` of them: early runs land
  // before the end, later ones on or after it.
  void AtTheEnd(std::chrono::milliseconds lead, const std::function<void()>& command) {
    ASSERT_TRUE(backend.Seek(length - 40));
    ASSERT_TRUE(backend.Play());
    std::this_thread::sleep_for(lead);
    command();
  }

  // Position() again after a while: what the bus brought meanwhile has been taken.
  std::int32_t PositionLater() {
    std::this_thread::sleep_for(150ms);
    return backend.Position();
  }

  bool ReachesTheEnd() {
    const auto ceiling = Clock::now() + 2min;
    while (backend.Position() != length && Clock::now() < ceiling)
      std::this_thread::sleep_for(10ms);
    return backend.Position() == length;
  }

  TempDir dir;
  std::string path = dir.File("ten.wav");
  Playbin backend{{.fakeAudio = true, .fakeVideo = true, .patience = kTestPatience}};
  std::int32_t length = 0;
};

TEST_F(StaleEnd, APauseInTheLastInstantHoldsAndResumingEnds) {
  for (int lead = 0; lead <= 80; lead += 4) {
    SCOPED_TRACE(lead);
    bool paused = false;
    AtTheEnd(std::chrono::milliseconds(lead), [&] { paused = backend.Pause(); });
    if (paused) {
      // Paused just before the end: it stays there until resumed.
      EXPECT_EQ(backend.Mode(), MediaMode::Paused);
      const std::int32_t at = backend.Position();
      EXPECT_LT(at, length);
      EXPECT_EQ(PositionLater(), at) << "moved while paused";
      EXPECT_EQ(backend.Mode(), MediaMode::Paused);
      ASSERT_TRUE(backend.Resume());
    } else {
      // The end came first: nothing to pause, the device stands there, stopped.
      EXPECT_EQ(backend.Mode(), MediaMode::Stopped);
      EXPECT_EQ(backend.Position(), length);
    }
    EXPECT_TRUE(ReachesTheEnd());
    EXPECT_EQ(backend.Mode(), MediaMode::Stopped);
  }
}

TEST_F(StaleEnd, ASeekInTheLastInstantPlaysOnFromTheTarget) {
  for (int lead = 0; lead <= 80; lead += 4) {
    SCOPED_TRACE(lead);
    AtTheEnd(std::chrono::milliseconds(lead), [&] { backend.Seek(kMiddle); });
    EXPECT_EQ(backend.Mode(), MediaMode::Stopped);
    EXPECT_EQ(backend.Position(), kMiddle);
    EXPECT_EQ(PositionLater(), kMiddle) << "an end from before the seek was taken";
    ASSERT_TRUE(backend.Play());
    const std::int32_t playing = PositionLater();
    EXPECT_GE(playing, kMiddle);
    EXPECT_LT(playing, length) << "an end from before the seek was taken";
    EXPECT_EQ(backend.Mode(), MediaMode::Playing);
  }
}

// Failed now and then before the bins' kept ends were dropped after a seek (under the
// sanitizers, at leads near 36 ms): the sink reported the end it had under way after the pause.
TEST_F(StaleEnd, APauseAndASeekInTheLastInstantPlayOnFromTheTarget) {
  for (int lead = 0; lead <= 80; lead += 4) {
    SCOPED_TRACE(lead);
    AtTheEnd(std::chrono::milliseconds(lead), [&] {
      backend.Pause();
      backend.Seek(kMiddle);
    });
    EXPECT_EQ(PositionLater(), kMiddle);
    ASSERT_TRUE(backend.Play());
    const std::int32_t playing = PositionLater();
    EXPECT_GE(playing, kMiddle);
    EXPECT_LT(playing, length) << "an end from before the seek was taken";
  }
}

// What drops an end from before a seek must keep the end a seek lands on or next to: there the
// sink may preroll on the end itself, and reports it only once playing. The demuxers differ in
// how they end after a seek (AIFF through libav and MIDI do not carry the seek's number).
TEST(RealEnd, IsReachedAfterASeekCloseToTheEndOfEachKindOfDemuxer) {
  const std::int32_t befores[] = {200, 40, 5, 1};
  for (const char* type : {"wav", "aif", "mid"}) {
    SCOPED_TRACE(type);
    TempDir dir;
    Playbin backend({.fakeAudio = true, .fakeVideo = true, .patience = kTestPatience});
    ASSERT_TRUE(backend.Open(MakeFixture(type, dir.Path(), 2)).Ok);
    const std::int32_t length = backend.Length();
    for (const std::int32_t before : befores) {
      SCOPED_TRACE(before);
      ASSERT_TRUE(backend.Seek(length - before));
      ASSERT_TRUE(backend.Play());
      const auto ceiling = Clock::now() + 2min;
      while (backend.Position() != length && Clock::now() < ceiling)
        std::this_thread::sleep_for(10ms);
      EXPECT_EQ(backend.Position(), length) << "the end after the seek was lost";
      EXPECT_EQ(backend.Mode(), MediaMode::Stopped);
    }
  }
}

// The same, made certain: the message arrives on the bus only after the pause took effect.
TEST(StaleMessage, AnEndOrAnErrorTakenWhilePausedLeavesThePauseAsItWas) {
  struct Late {
    const char* name;
    GstMessage* (*make)(GstObject* from);
  };
  const Late lates[] = {
      {"end of stream", [](GstObject* from) { return gst_message_new_eos(from); }},
      {"error",
       [](GstObject* from) {
         GError* error = g_error_new_literal(GST_STREAM_ERROR, GST_STREAM_ERROR_DECODE, "late");
         GstMessage* message = gst_message_new_error(from, error, nullptr);
         g_error_free(error);
         return message;
       }},
  };
  for (const Late& late : lates) {
    SCOPED_TRACE(late.name);
    Playbin backend({.patience = kTestPatience});
    ElementPtr pipeline = OwnElement(
        gst_parse_launch("audiotestsrc ! audio/x-raw,rate=8000 ! fakesink sync=true", nullptr));
    ASSERT_TRUE(pipeline);
    GstElement* element = pipeline.get();
    ASSERT_TRUE(backend.OpenPipeline(std::move(pipeline)).Ok);
    ASSERT_TRUE(backend.Play());
    std::this_thread::sleep_for(100ms);
    ASSERT_TRUE(backend.Pause());
    gst_element_post_message(element, late.make(GST_OBJECT(element)));
    EXPECT_EQ(backend.Mode(), MediaMode::Paused);
    EXPECT_TRUE(backend.Resume());
    EXPECT_EQ(backend.Mode(), MediaMode::Playing);
  }
}

// The same race made certain. A sink that had its end under way when the pipeline paused still
// waits for the clock to reach it, and reports it while paused; the bins keep that report (they
// pass an end on only while playing) and post it on the next play, since a flushing seek in
// between does not drop it.
TEST(StaleMessage, AnEndASinkReportedWhileStoppedIsNotTakenAfterASeek) {
  TempDir dir;
  const std::string path = dir.File("ten.wav");
  WriteFile(path, WavBytes(kSeconds));
  GstElement* sink = nullptr;
  Playbin backend({.fakeVideo = true, .patience = kTestPatience, .audioSink = [&] {
                     sink = gst_element_factory_make("fakesink", nullptr);
                     g_object_set(sink, "sync", TRUE, nullptr);
                     return sink;
                   }});
  ASSERT_TRUE(backend.Open(path).Ok);
  ASSERT_TRUE(sink);
  ASSERT_TRUE(backend.Play());
  std::this_thread::sleep_for(100ms);
  ASSERT_TRUE(backend.Stop());
  gst_element_post_message(sink, gst_message_new_eos(GST_OBJECT(sink)));
  ASSERT_TRUE(backend.Seek(kMiddle));
  ASSERT_TRUE(backend.Play());
  std::this_thread::sleep_for(150ms);
  EXPECT_LT(backend.Position(), backend.Length()) << "an end from before the seek was taken";
  EXPECT_EQ(backend.Mode(), MediaMode::Playing);
}

}  // namespace
