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

struct JumpCase {
  const char* name;
  void (TForm1::*handler)(TObject*);
  bool jumps;
  std::int32_t positionMs;  // where the device stands after the handler
};

void PrintTo(const JumpCase& c, std::ostream* out) {
  *out << c.name;
}

// From 3 s into a 10 s medium in play: the commands that put the medium elsewhere are jumps;
// playing on, pausing and the ticks are not.
const JumpCase kJumpCases[] = {
    {"Forward", &TForm1::SpeedButton5Click, true, 4000},
    {"Back", &TForm1::SpeedButton4Click, true, 2000},
    {"Restart", &TForm1::SpeedButton3Click, true, 0},
    {"Stop", &TForm1::SpeedButton7Click, true, 0},
    {"Pause", &TForm1::SpeedButton6Click, false, 3000},
    {"Tick", &TForm1::Timer2Timer, false, 3000},
    {"Repeat", &TForm1::SpeedButton9Click, false, 3000},
};

class PlayerStateJumps : public PlaybackFixture, public ::testing::WithParamInterface<JumpCase> {};

TEST_P(PlayerStateJumps, CountOnlyWhatPutsTheMediumElsewhere) {
  const JumpCase& c = GetParam();
  Open("/m/a.wav", 10000);
  Run(&TForm1::SpeedButton3Click);
  Media().Advance(3000);
  const PlayerState before = StateOf(Form());
  Run(c.handler);
  EXPECT_EQ(StateOf(Form()).jumps != before.jumps, c.jumps);
  EXPECT_EQ(DevicePositionUsOf(Form()), std::int64_t{c.positionMs} * 1000);
}

INSTANTIATE_TEST_SUITE_P(Handlers, PlayerStateJumps, ::testing::ValuesIn(kJumpCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The end with repeat on plays again from the start: a jump too.
TEST_F(PlayerStateTest, TheRepeatsReturnToTheStartIsAJump) {
  Open("/m/a.wav", 2000);
  Run(&TForm1::SpeedButton9Click);
  Run(&TForm1::SpeedButton3Click);
  Media().Advance(2000);
  const PlayerState before = StateOf(Form());
  Run(&TForm1::Timer2Timer);
  EXPECT_NE(StateOf(Form()).jumps, before.jumps);
  EXPECT_EQ(DevicePositionUsOf(Form()), 0);
  EXPECT_EQ(StateOf(Form()).status, "Playing");
}

}  // namespace
