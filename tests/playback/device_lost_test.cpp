#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/playback/PlaybackFixture.h"

namespace {

// The window once its device is gone while it still shows a medium or still ticks.
using DeviceLost = PlaybackFixture;
using Calls = std::vector<std::string>;

const char* const kNotOpenBox = "No MCI device open.";

TEST_F(DeviceLost, PlayAfterAFailedOpenOfAnotherFileMeetsTheClosedDevice) {
  Open("/m/good.wav", 5000);
  Media().AddBadFile("/m/bad.wav", "Cannot open");
  Dialogs().Choose("/m/bad.wav");
  Run(&TForm1::SpeedButton1Click);
  Dialogs().Messages.clear();
  ASSERT_EQ(Eye(), "ins");

  // The timer goes on before Play raises; nothing after it happens.
  EXPECT_EQ(CallsOf(&TForm1::SpeedButton3Click), Calls{});
  ASSERT_EQ(Dialogs().Messages.size(), 1u);
  EXPECT_EQ(Dialogs().Messages[0].Caption, "ТВЛ");
  EXPECT_EQ(Dialogs().Messages[0].Text, kNotOpenBox);
  EXPECT_EQ(State(), "eye=ins started=0 pause=0 device=closed bar=0 timer2=on");

  // The closed device reads 0, so the next tick ends the ticking without a word.
  EXPECT_EQ(CallsOf(&TForm1::Timer2Timer), Calls{});
  EXPECT_EQ(State(), "eye=ins started=0 pause=0 device=closed bar=0 timer2=off");
  EXPECT_EQ(Dialogs().Messages.size(), 1u);

  // Close brings the window back to idle.
  Run(&TForm1::SpeedButton2Click);
  EXPECT_EQ(Eye(), "play0");
  EXPECT_EQ(Dialogs().Messages.size(), 1u);
}

TEST_F(DeviceLost, TickAfterCloseReadsZero) {
  for (const int repeat : {0, 1}) {
    SCOPED_TRACE(repeat ? "repeat on" : "repeat off");
    Open("/m/a.wav", 5000);
    if (repeat == 1) Run(&TForm1::SpeedButton9Click);
    Run(&TForm1::SpeedButton3Click);
    Media().Advance(2000);
    Run(&TForm1::Timer2Timer);
    ASSERT_EQ(Form().ProgressBar1->Position(), 2000);
    Run(&TForm1::SpeedButton2Click);

    EXPECT_EQ(CallsOf(&TForm1::Timer2Timer), Calls{});
    EXPECT_EQ(Unit1.MediaPosition, 0);
    EXPECT_EQ(Form().ProgressBar1->Position(), 0);
    // With repeat on nothing stops the ticking; repeat off stops it at once.
    EXPECT_EQ(Form().Timer2->Enabled(), repeat == 1);
    EXPECT_TRUE(Dialogs().Messages.empty());
    if (repeat == 1) Run(&TForm1::SpeedButton9Click);
    Form().Timer2->SetEnabled(false);
  }
}

// A medium of length 0 closed while the tick runs: the closed device's 0 equals the length, but
// a closed device has no end to act on. Without a device the tick only shows 0 on the bar, and
// with repeat off it stops there, as after any close.
TEST_F(DeviceLost, ALengthZeroMediumClosedWhileTickingEndsQuietly) {
  for (const int repeat : {0, 1}) {
    SCOPED_TRACE(repeat ? "repeat on" : "repeat off");
    Open("/m/empty.wav", 0);
    if (repeat == 1) Run(&TForm1::SpeedButton9Click);
    Run(&TForm1::SpeedButton3Click);
    Run(&TForm1::SpeedButton2Click);
    ASSERT_TRUE(Form().Timer2->Enabled());

    for (int tick = 1; tick <= 3; ++tick) Run(&TForm1::Timer2Timer);
    EXPECT_TRUE(Dialogs().Messages.empty());
    EXPECT_EQ(Form().ProgressBar1->Position(), 0);
    EXPECT_EQ(Form().Timer2->Enabled(), repeat == 1);
    EXPECT_EQ(Eye(), "play0");
    if (repeat == 1) Run(&TForm1::SpeedButton9Click);
    Form().Timer2->SetEnabled(false);
  }
}

}  // namespace
