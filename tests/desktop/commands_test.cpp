#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "desktop/MprisCommand.h"
#include "desktop/PlayerState.h"
#include "tests/playback/PlaybackFixture.h"

namespace {

struct Case {
  const char* from;  // the eye shown
  MprisCommand command;
  const char* status;  // afterwards
  std::vector<std::string> calls;
};

const char* const kCommandNames[] = {"Play", "Pause", "PlayPause", "Stop", "Quit"};

std::string CaseName(const Case& c) {
  return std::string(c.from) + "_" + kCommandNames[static_cast<int>(c.command)];
}

void PrintTo(const Case& c, std::ostream* out) {
  *out << CaseName(c);
}

using C = MprisCommand;
const Case kCases[] = {
    {"play0", C::Play, "Stopped", {}},  // nothing loaded: what the play button gives, nothing
    {"play0", C::Pause, "Stopped", {}},
    {"play0", C::PlayPause, "Stopped", {}},
    {"play0", C::Stop, "Stopped", {}},
    {"ins", C::Play, "Playing", {"play"}},
    {"ins", C::Pause, "Stopped", {}},
    {"ins", C::PlayPause, "Playing", {"play"}},
    {"ins", C::Stop, "Stopped", {}},
    {"play1", C::Play, "Playing", {}},  // already playing: no restart
    {"play1", C::Pause, "Paused", {"pause"}},
    {"play1", C::PlayPause, "Paused", {"pause"}},
    {"play1", C::Stop, "Stopped", {"stop", "seek 0"}},
    {"play2", C::Play, "Playing", {"resume"}},
    {"play2", C::Pause, "Paused", {}},  // already paused: stays so
    {"play2", C::PlayPause, "Playing", {"resume"}},
    {"play2", C::Stop, "Stopped", {"stop", "seek 0"}},
};

class MprisCommands : public PlaybackFixture {
 protected:
  void Reach(const std::string& eye) {
    if (eye == "play0") return;
    Open("/m/a.wav", 10000);
    if (eye == "ins") return;
    Run(&TForm1::SpeedButton3Click);
    Media().Advance(3000);
    if (eye == "play1") return;
    Run(&TForm1::SpeedButton6Click);
  }

  // As the media controls run a command: the click of the button it chose, or nothing.
  void Command(MprisCommand command) {
    if (TSpeedButton* button = ButtonFor(Form(), command)) button->Click();
  }
};

// Each command as the media controls mean it, in each state the eyes show: the button it clicks
// does that, or nothing happens (no device call, no picture changed).
class MprisCommandByState : public MprisCommands, public ::testing::WithParamInterface<Case> {};

TEST_P(MprisCommandByState, DoesWhatItsNameSays) {
  const Case& c = GetParam();
  Reach(c.from);
  const std::string before = State();
  Media().ClearCalls();
  Command(c.command);
  EXPECT_EQ(Media().Calls(), c.calls) << before;
  EXPECT_EQ(StateOf(Form()).status, c.status) << State();
  if (c.calls.empty()) {
    EXPECT_EQ(State(), before);
  }
}

INSTANTIATE_TEST_SUITE_P(Table, MprisCommandByState, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return CaseName(info.param); });

TEST_F(MprisCommands, QuitEndsTheProgramAsTheExitButtonDoes) {
  Open("/m/a.wav", 10000);
  Run(&TForm1::SpeedButton3Click);
  Command(MprisCommand::Quit);
  EXPECT_FALSE(Media().IsOpen());
  EXPECT_TRUE(App().Terminated());
}

TEST_F(MprisCommands, PlayOnALostDeviceShowsTheClicksErrorBox) {
  Open("/m/a.wav", 10000);
  Media().AddBadFile("/m/bad.wav", "Stream contains no data.");
  Dialogs().Choose("/m/bad.wav");
  Run(&TForm1::SpeedButton1Click);
  Dialogs().Messages.clear();
  Command(MprisCommand::Play);
  ASSERT_EQ(Dialogs().Messages.size(), 1u);
  EXPECT_EQ(Dialogs().Messages[0].Text, "No MCI device open.");
}

}  // namespace
