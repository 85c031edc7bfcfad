#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/playback/PlaybackFixture.h"

namespace {

using Calls = std::vector<std::string>;

enum class From { Idle, Loaded, Playing, Paused };

class CloseCommand : public PlaybackFixture {
 protected:
  void Reach(From state) {
    if (state == From::Idle) return;
    Open("/m/a.wav", 4000);
    if (state == From::Loaded) return;
    Run(&TForm1::SpeedButton3Click);
    Media().Advance(1000);
    if (state == From::Paused) Run(&TForm1::SpeedButton6Click);
  }
};

// The close command takes every state to idle; the progress tick, the pause count, repeat and
// the medium's facts stay for what comes next.
TEST_F(CloseCommand, TakesEveryStateToIdle) {
  const struct {
    From state;
    const char* name;
    Calls calls;
    std::string after;
  } kCases[] = {
      {From::Idle, "idle", {}, "eye=play0 started=0 pause=0 device=closed bar=0 timer2=off"},
      {From::Loaded,
       "loaded",
       {"close"},
       "eye=play0 started=0 pause=0 device=closed bar=0 timer2=off"},
      {From::Playing,
       "playing",
       {"stop", "close"},
       "eye=play0 started=0 pause=0 device=closed bar=0 timer2=on"},
      {From::Paused,
       "paused",
       {"stop", "close"},
       "eye=play0 started=0 pause=1 device=closed bar=0 timer2=on"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    Reach(c.state);
    Run(&TForm1::SpeedButton9Click);
    const ModuleState before = Unit1;

    EXPECT_EQ(CallsOf(&TForm1::SpeedButton2Click), c.calls);
    EXPECT_EQ(State(), c.after);
    EXPECT_FALSE(Form().Timer1->Enabled());
    EXPECT_EQ(Form().Label1->Caption(), " ");
    EXPECT_EQ(Unit1.RepeatOn, 1);
    EXPECT_TRUE(Form().repl->Visible());
    EXPECT_EQ(Unit1.MediaLength, before.MediaLength);
    EXPECT_EQ(Unit1.SeekStep, before.SeekStep);
    EXPECT_EQ(Unit1.MediaName, before.MediaName);
    EXPECT_EQ(Unit1.NameLength, before.NameLength);
    EXPECT_EQ(Unit1.NameBuffer, before.NameBuffer);
    EXPECT_EQ(Unit1.MarqueeStart, before.MarqueeStart);
    EXPECT_TRUE(Dialogs().Messages.empty());

    // Back to a fresh start for the next case.
    Run(&TForm1::SpeedButton9Click);
    Form().Timer2->SetEnabled(false);
    Unit1 = ModuleState{};
  }
}

using LeavingTest = PlaybackFixture;

TEST_F(LeavingTest, ExitClosesThePlayingDeviceThenEndsTheLoop) {
  Open("/m/a.wav", 4000);
  Run(&TForm1::SpeedButton3Click);
  ASSERT_FALSE(App().Terminated());

  EXPECT_EQ(CallsOf(&TForm1::SpeedButton8Click), Calls{"close"});
  EXPECT_FALSE(Media().IsOpen());
  EXPECT_TRUE(App().Terminated());
}

TEST_F(LeavingTest, ExitWithNothingOpenJustEndsTheLoop) {
  EXPECT_EQ(CallsOf(&TForm1::SpeedButton8Click), Calls{});
  EXPECT_TRUE(App().Terminated());
  EXPECT_TRUE(Dialogs().Messages.empty());
}

TEST_F(LeavingTest, WindowCloseClosesTheDeviceAndKeepsTheAction) {
  Open("/m/a.wav", 4000);
  Run(&TForm1::SpeedButton3Click);
  Run(&TForm1::SpeedButton6Click);
  Media().ClearCalls();

  for (const TCloseAction given : {TCloseAction::caHide, TCloseAction::caFree}) {
    TCloseAction action = given;
    App().Dispatch([&] { Form().FormClose(&Form(), action); });
    EXPECT_EQ(action, given);
  }
  EXPECT_EQ(Media().Calls(), Calls{"close"});
  EXPECT_FALSE(Media().IsOpen());
  EXPECT_FALSE(App().Terminated());
}

}  // namespace
