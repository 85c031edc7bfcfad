#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "playback/gst/Playbin.h"
#include "tests/support/FakeSinks.h"
#include "tests/support/TempDir.h"
#include "tests/support/WavFile.h"
#include "tests/support/WriteFile.h"

// What the back end itself does at the end of a medium and when nothing plays: the device above
// it rewinds before a play at the end, so only this level can tell.

namespace {

using namespace std::chrono_literals;

class EndState : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteFile(path, WavBytes(2));
    ASSERT_TRUE(backend.Open(path).Ok);
    length = backend.Length();
    ASSERT_GT(length, 0);
  }

  TempDir dir;
  std::string path = dir.File("two.wav");
  Playbin backend{{.fakeAudio = true, .fakeVideo = true, .patience = kTestPatience}};
  std::int32_t length = 0;
};

TEST_F(EndState, ASeekToTheLengthIsTheEndAndPlayThereStaysStopped) {
  // From playing, from stopped, and again once already there.
  ASSERT_TRUE(backend.Play());
  std::this_thread::sleep_for(100ms);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    ASSERT_TRUE(backend.Seek(length));
    EXPECT_EQ(backend.Position(), length);
    EXPECT_TRUE(backend.Play()) << "play at the end is no failure";
    std::this_thread::sleep_for(200ms);
    EXPECT_EQ(backend.Mode(), MediaMode::Stopped);
    EXPECT_EQ(backend.Position(), length) << "nothing left to play";
  }
  // Anywhere else plays again.
  ASSERT_TRUE(backend.Seek(0));
  ASSERT_TRUE(backend.Play());
  EXPECT_EQ(backend.Mode(), MediaMode::Playing);
  EXPECT_LT(backend.Position(), length);
}

TEST_F(EndState, PauseIsRefusedUnlessPlaying) {
  struct Case {
    const char* where;
    std::int32_t seekTo;
  };
  for (const Case& c :
       {Case{"at the start", 0}, Case{"in the middle", 1000}, Case{"at the end", -1}}) {
    SCOPED_TRACE(c.where);
    ASSERT_TRUE(backend.Seek(c.seekTo < 0 ? length : c.seekTo));
    EXPECT_FALSE(backend.Pause());
    EXPECT_EQ(backend.Mode(), MediaMode::Stopped);
    EXPECT_FALSE(backend.Resume()) << "a stopped device has nothing to resume";
    EXPECT_EQ(backend.Mode(), MediaMode::Stopped);
  }
}

}  // namespace
