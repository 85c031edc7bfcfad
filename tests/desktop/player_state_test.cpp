#include <gtest/gtest.h>

#include "desktop/PlayerState.h"
#include "tests/playback/PlaybackFixture.h"

namespace {

using PlayerStateTest = PlaybackFixture;

TEST_F(PlayerStateTest, FollowsTheEyesAndDescribesTheOpenMedium) {
  PlayerState idle;
  EXPECT_EQ(StateOf(Form()), idle);

  Open("/m/Песня.mp3", 61234);
  PlayerState loaded = StateOf(Form());
  EXPECT_EQ(loaded.status, "Stopped");
  EXPECT_TRUE(loaded.canPlay);
  EXPECT_FALSE(loaded.canPause);
  EXPECT_TRUE(loaded.hasTrack);
  EXPECT_EQ(loaded.path, "/m/Песня.mp3");
  EXPECT_EQ(loaded.title, "Песня.mp3");
  EXPECT_EQ(loaded.lengthUs, 61234000);

  Run(&TForm1::SpeedButton3Click);
  Media().Advance(2500);
  Run(&TForm1::Timer2Timer);
  EXPECT_EQ(StateOf(Form()).status, "Playing");
  EXPECT_TRUE(StateOf(Form()).canPause);
  EXPECT_EQ(PositionUsOf(Form()), 2500000);

  Run(&TForm1::SpeedButton6Click);
  EXPECT_EQ(StateOf(Form()).status, "Paused");
  EXPECT_TRUE(StateOf(Form()).canPlay);

  Run(&TForm1::SpeedButton2Click);
  EXPECT_EQ(StateOf(Form()), idle);
  EXPECT_EQ(PositionUsOf(Form()), 0);
}

// A failed open of another file leaves the blue eyes but no device: nothing is described, and
// the name of the file that failed is not offered as the medium.
TEST_F(PlayerStateTest, AfterAFailedOpenNoMediumIsDescribed) {
  Open("/m/a.wav", 1000);
  Media().AddBadFile("/m/bad.wav", "Stream contains no data.");
  Dialogs().Choose("/m/bad.wav");
  Run(&TForm1::SpeedButton1Click);
  const PlayerState state = StateOf(Form());
  EXPECT_EQ(state.status, "Stopped");
  EXPECT_TRUE(state.canPlay) << "the play button answers, with its error box";
  EXPECT_FALSE(state.hasTrack);
  EXPECT_EQ(state.title, "");
}

}  // namespace
