#include <gtest/gtest.h>

#include <gst/gst.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "playback/gst/GstBackend.h"
#include "playback/gst/GstHandles.h"
#include "tests/support/FakeSinks.h"
#include "tests/support/TempDir.h"
#include "tests/support/WavFile.h"
#include "tests/support/WindowFixture.h"
#include "tests/support/WriteFile.h"

namespace {

// A real-time fake sink that holds the end-of-stream at its pad until released: the gap between
// the clock reaching the length and the end's message, as long as the test needs it. The end
// passes by itself once the pipeline is asked to leave PLAYING, which could not finish while the
// streaming thread is held.
class HeldEnd {
 public:
  GstElement* MakeSink() {
    GstElement* sink = gst_element_factory_make("fakesink", nullptr);
    g_object_set(sink, "sync", TRUE, nullptr);
    GstPad* pad = gst_element_get_static_pad(sink, "sink");
    gst_pad_add_probe(pad, GST_PAD_PROBE_TYPE_EVENT_DOWNSTREAM, &HeldEnd::Probe,
                      new std::shared_ptr<State>(state_),
                      [](gpointer held) { delete static_cast<std::shared_ptr<State>*>(held); });
    gst_object_unref(pad);
    return sink;
  }

  bool Arrived() {
    std::lock_guard lock(state_->mutex);
    return state_->arrived;
  }

  // Whether the sink that holds the end has played up to ms, by its own clock.
  bool PlayedTo(std::int64_t ms) {
    std::lock_guard lock(state_->mutex);
    gint64 ns = 0;
    return state_->sink && gst_element_query_position(state_->sink.get(), GST_FORMAT_TIME, &ns) &&
           ns >= ms * GST_MSECOND;
  }

  void Release() {
    std::lock_guard lock(state_->mutex);
    state_->released = true;
    state_->changed.notify_all();
  }

 private:
  struct State {
    std::mutex mutex;
    std::condition_variable changed;
    bool arrived = false;
    ElementPtr sink;  // the one holding the end
    bool released = false;
  };

  static GstPadProbeReturn Probe(GstPad* pad, GstPadProbeInfo* info, gpointer held) {
    if (GST_EVENT_TYPE(GST_PAD_PROBE_INFO_EVENT(info)) != GST_EVENT_EOS) return GST_PAD_PROBE_OK;
    State& state = **static_cast<std::shared_ptr<State>*>(held);
    GstElement* sink = GST_PAD_PARENT(pad);
    std::unique_lock lock(state.mutex);
    state.arrived = true;
    state.sink.reset(GST_ELEMENT(gst_object_ref(sink)));
    while (!state.released && StillPlaying(sink))
      state.changed.wait_for(lock, std::chrono::milliseconds(5));
    return GST_PAD_PROBE_OK;
  }

  static bool StillPlaying(GstElement* sink) {
    GST_OBJECT_LOCK(sink);
    const bool playing = GST_STATE_TARGET(sink) == GST_STATE_PLAYING;
    GST_OBJECT_UNLOCK(sink);
    return playing;
  }

  std::shared_ptr<State> state_ = std::make_shared<State>();
};

// The window over the real media layer whose audio sink holds the end.
class HeldEndPlayback : public WindowFixture {
 protected:
  explicit HeldEndPlayback(std::shared_ptr<HeldEnd> end = std::make_shared<HeldEnd>())
      : WindowFixture(GstBackendFactory({.fakeAudio = true,
                                         .fakeVideo = true,
                                         .patience = kTestPatience,
                                         .audioSink = [end] { return end->MakeSink(); }})),
        end_(std::move(end)) {}
  // The streaming thread must not stay held when the pipeline goes.
  ~HeldEndPlayback() override { end_->Release(); }

  // Waits, without running the window's own timers, for a condition far beyond normal times.
  static bool WaitFor(const std::function<bool()>& done) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::minutes(3);
    while (!done()) {
      if (std::chrono::steady_clock::now() > until) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
  }

  std::shared_ptr<HeldEnd> end_;
};

TEST_F(HeldEndPlayback, BelowTheLengthUntilTheEndsMessageThenTheLength) {
  TempDir dir;
  const std::string path = dir.File("one second.wav");
  WriteFile(path, WavBytes(1));
  Dialogs().Choose(path);
  Run(&TForm1::SpeedButton1Click);
  ASSERT_TRUE(Dialogs().Messages.empty()) << Dialogs().Messages[0].Text;
  const std::int32_t length = Unit1.MediaLength;
  ASSERT_GT(length, 0);
  Run(&TForm1::SpeedButton3Click);

  // Every sample has been played and the clock has reached the length; the message is held.
  ASSERT_TRUE(WaitFor([&] { return end_->Arrived() && end_->PlayedTo(length); }));
  ASSERT_TRUE(WaitFor([&] {
    Run(&TForm1::Timer2Timer);
    EXPECT_LT(Unit1.MediaPosition, length) << "the length read before the end's message";
    EXPECT_EQ(Unit1.PlayStarted, 1);
    return Unit1.MediaPosition >= length - 1 || Unit1.PlayStarted == 0;
  }));
  EXPECT_EQ(Unit1.MediaPosition, length - 1);
  EXPECT_TRUE(Form().play1->Visible());

  end_->Release();
  ASSERT_TRUE(WaitFor([&] {
    Run(&TForm1::Timer2Timer);
    return Unit1.PlayStarted == 0;
  }));
  EXPECT_EQ(Unit1.MediaPosition, length);
  EXPECT_EQ(Form().ProgressBar1->Position(), length);
  EXPECT_TRUE(Form().ins->Visible());
  EXPECT_TRUE(Dialogs().Messages.empty());
}

}  // namespace
