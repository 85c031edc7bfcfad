#include <gst/app/gstappsrc.h>
#include <gst/gst.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <thread>
#include <vector>

#include "playback/DeviceWords.h"
#include "playback/gst/GstHandles.h"
#include "playback/gst/Patience.h"
#include "playback/gst/Playbin.h"

namespace {

using namespace std::chrono_literals;
using Clock = StallJudge::Clock;

struct Look {
  std::chrono::milliseconds at;
  std::uint64_t count;
  std::optional<WaitEnd> expected;
};

struct Course {
  const char* name;
  std::vector<Look> looks;
};

TEST(StallJudge, GivesUpOnlyAfterTheStallLimitWithoutProgressOrAtTheCeiling) {
  const Patience patience{.stall = 10s, .ceiling = 60s};
  const std::vector<Course> courses = {
      {"nothing moves",
       {{0s, 0, std::nullopt}, {9999ms, 0, std::nullopt}, {10s, 0, WaitEnd::Stalled}}},
      {"each move restarts the stall limit",
       {{0s, 0, std::nullopt},
        {9s, 1, std::nullopt},
        {18s, 2, std::nullopt},
        {27s, 2, std::nullopt},
        {27999ms, 2, std::nullopt},
        {28s, 2, WaitEnd::Stalled}}},
      {"a slow but steady wait ends at the ceiling",
       {{0s, 0, std::nullopt},
        {20s, 1, std::nullopt},
        {40s, 2, std::nullopt},
        {59s, 3, std::nullopt},
        {60s, 4, WaitEnd::TooLong}}},
      {"the ceiling outranks a stall",
       {{0s, 0, std::nullopt}, {55s, 1, std::nullopt}, {70s, 1, WaitEnd::TooLong}}},
  };
  for (const Course& course : courses) {
    SCOPED_TRACE(course.name);
    const Clock::time_point start{};
    StallJudge judge(patience, start);
    for (const Look& look : course.looks) {
      SCOPED_TRACE(look.at.count());
      EXPECT_EQ(judge.GivesUp(look.count, start + look.at), look.expected);
    }
  }
}

// A pipeline whose source never delivers: its preroll can only be given up. The back end that
// opens it owns it from then on, and shuts it down.
struct Starved {
  bool initialised = gst_init_check(nullptr, nullptr, nullptr);
  ElementPtr pipeline = OwnElement(gst_pipeline_new(nullptr));
  GstElement* source = gst_element_factory_make("appsrc", nullptr);
  Starved() {
    GstElement* sink = gst_element_factory_make("fakesink", nullptr);
    gst_bin_add_many(GST_BIN(pipeline.get()), source, sink, nullptr);
    gst_element_link(source, sink);
  }
};

TEST(Preroll, AStarvedOpenIsGivenUpAfterTheStallLimitAndKeepsTheWindowAnswering) {
  Starved starved;
  int calls = 0;
  Playbin backend({.patience = {.stall = 1s, .ceiling = 600s, .whileWaiting = [&] { ++calls; }}});
  const OpenResult result = backend.OpenPipeline(std::move(starved.pipeline));
  EXPECT_FALSE(result.Ok);
  EXPECT_EQ(result.Error, StalledText(1));
  EXPECT_GT(calls, 0);
}

// The product's own bound, not a test's: what a user meets when a file stalls.
TEST(Preroll, AStarvedOpenEndsAtTheProductsStallLimit) {
  Starved starved;
  Playbin backend({});
  const OpenResult result = backend.OpenPipeline(std::move(starved.pipeline));
  EXPECT_FALSE(result.Ok);
  EXPECT_EQ(result.Error, StalledText(10));
}

// An element that refuses to start and says nothing about it.
struct SilentFailure {
  GstElement parent;
};
struct SilentFailureClass {
  GstElementClass parent_class;
};
GType silent_failure_get_type();
G_DEFINE_TYPE(SilentFailure, silent_failure, GST_TYPE_ELEMENT)

GstStateChangeReturn RefuseToPause(GstElement* element, GstStateChange change) {
  if (change == GST_STATE_CHANGE_READY_TO_PAUSED) return GST_STATE_CHANGE_FAILURE;
  return GST_ELEMENT_CLASS(silent_failure_parent_class)->change_state(element, change);
}
void silent_failure_class_init(SilentFailureClass* klass) {
  GST_ELEMENT_CLASS(klass)->change_state = RefuseToPause;
}
void silent_failure_init(SilentFailure*) {}

TEST(Preroll, AStateChangeThatFailsWithoutAnErrorEndsTheOpenAtOnce) {
  Starved starved;
  gst_bin_add(GST_BIN(starved.pipeline.get()),
              GST_ELEMENT(g_object_new(silent_failure_get_type(), nullptr)));
  int slices = 0;
  Playbin backend({.patience = {.stall = 1s, .ceiling = 600s, .whileWaiting = [&] { ++slices; }}});
  const OpenResult result = backend.OpenPipeline(std::move(starved.pipeline));
  EXPECT_FALSE(result.Ok);
  EXPECT_EQ(result.Error, "");  // GStreamer said nothing: the device says "Unknown error code"
  EXPECT_EQ(slices, 0) << "waited for a change that had already failed";
}

TEST(Preroll, AnOpenThatKeepsMovingButNeverEndsIsGivenUpAtTheCeiling) {
  Starved starved;
  Playbin backend({.patience = {.stall = 600s, .ceiling = 1s}});
  std::atomic<bool> waiting{true};
  std::thread mover([&] {
    while (waiting) {
      backend.Progress().Tick();
      std::this_thread::sleep_for(10ms);
    }
  });
  const OpenResult result = backend.OpenPipeline(std::move(starved.pipeline));
  waiting = false;
  mover.join();
  EXPECT_FALSE(result.Ok);
  EXPECT_EQ(result.Error, TooLongText(1));
}

TEST(Preroll, DataArrivingLateStillOpens) {
  Starved starved;
  Playbin backend({.patience = {.stall = 600s, .ceiling = 600s}});
  std::thread late([&] {
    std::this_thread::sleep_for(300ms);
    GstBuffer* buffer = gst_buffer_new_allocate(nullptr, 16, nullptr);
    gst_app_src_push_buffer(GST_APP_SRC(starved.source), buffer);
  });
  const OpenResult result = backend.OpenPipeline(std::move(starved.pipeline));
  late.join();
  EXPECT_TRUE(result.Ok) << result.Error;
}

}  // namespace
