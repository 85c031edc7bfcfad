#include <gtest/gtest.h>

#include <string>

#include "tests/playback/PlaybackFixture.h"

namespace {

// The window once the medium fails under a playing device (a read error, a medium pulled): the
// device stops where it failed and the window must not go on showing a playback.
using FailedMedium = PlaybackFixture;

const char* const kReadError = "Could not read from resource.";

TEST_F(FailedMedium, TheTickStopsAsTheStopCommandDoesAndTellsOnce) {
  struct Case {
    const char* what;
    bool repeat;
    bool pausedBeforeTheTick;
  };
  for (const Case c : {Case{"repeat off", false, false}, Case{"repeat on", true, false},
                       Case{"paused after the failure", false, true}}) {
    SCOPED_TRACE(c.what);
    Open("/m/a.wav", 10000);
    if (c.repeat) Run(&TForm1::SpeedButton9Click);
    Run(&TForm1::SpeedButton3Click);
    Media().Advance(3000);
    Run(&TForm1::Timer2Timer);
    Media().FailPlayback(kReadError);
    if (c.pausedBeforeTheTick) Run(&TForm1::SpeedButton6Click);

    Run(&TForm1::Timer2Timer);
    ASSERT_EQ(Dialogs().Messages.size(), 1u);
    EXPECT_EQ(Dialogs().Messages[0].Caption, "ТВЛ");
    EXPECT_EQ(Dialogs().Messages[0].Text, kReadError);
    // The stop command's steps, the tick then left where the box came.
    EXPECT_EQ(State(), std::string("eye=ins started=0 pause=") +
                           (c.pausedBeforeTheTick ? "1" : "0") +
                           " device=stopped@0 bar=3000 timer2=on");

    // Told once, and with repeat on the failure is no end to play again from.
    for (int tick = 0; tick < 3; ++tick) Run(&TForm1::Timer2Timer);
    EXPECT_EQ(Dialogs().Messages.size(), 1u);
    EXPECT_EQ(Device(), "stopped@0");
    EXPECT_EQ(Form().Timer2->Enabled(), c.repeat);

    // Play works again as after any stop; the failure is not told a second time.
    Dialogs().Messages.clear();
    Run(&TForm1::SpeedButton3Click);
    Media().Advance(1000);
    Run(&TForm1::Timer2Timer);
    EXPECT_EQ(State(), std::string("eye=play1 started=1 pause=") +
                           (c.pausedBeforeTheTick ? "1" : "0") +
                           " device=playing@1000 bar=1000 timer2=on");
    EXPECT_TRUE(Dialogs().Messages.empty());

    Run(&TForm1::SpeedButton2Click);
    if (c.repeat) Run(&TForm1::SpeedButton9Click);
    Unit1.PauseCount = 0;
    Form().Timer2->SetEnabled(false);
  }
}

// A failure the user has moved on from before the tick (closed, or opened another file) is not
// told about the next medium.
TEST_F(FailedMedium, AFailureOfAClosedMediumIsNotTold) {
  for (const bool reopen : {false, true}) {
    SCOPED_TRACE(reopen ? "another file opened" : "closed");
    Open("/m/a.wav", 10000);
    Run(&TForm1::SpeedButton3Click);
    Media().Advance(3000);
    Media().FailPlayback(kReadError);
    Run(&TForm1::SpeedButton2Click);
    if (reopen) Open("/m/b.wav", 5000);

    Run(&TForm1::Timer2Timer);
    EXPECT_TRUE(Dialogs().Messages.empty());
    EXPECT_EQ(Eye(), reopen ? "ins" : "play0");
    Run(&TForm1::SpeedButton2Click);
  }
}

// A layer without words for the failure still says that something failed.
TEST_F(FailedMedium, AFailureWithoutWordsIsAnUnknownError) {
  Open("/m/a.wav", 10000);
  Run(&TForm1::SpeedButton3Click);
  Media().FailPlayback("");
  Run(&TForm1::Timer2Timer);
  ASSERT_EQ(Dialogs().Messages.size(), 1u);
  EXPECT_EQ(Dialogs().Messages[0].Text, "Unknown error code.");
  EXPECT_EQ(Eye(), "ins");
}

}  // namespace
