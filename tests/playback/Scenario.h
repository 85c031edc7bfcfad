#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <string>
#include <vector>

#include "tests/playback/PlaybackFixture.h"

// A course of clicks and ticks on one loaded file, each step with the device calls it makes and
// the state it leaves (PlaybackFixture::State()).
enum class Act { Tick, Play, Back, Forward, Pause, Stop, Close, Open, Repeat };

struct Step {
  Act act;
  std::int32_t advanceMs;  // the clock moves this far before the act
  std::vector<std::string> calls;
  std::string after;
};

struct Scenario {
  const char* name;
  std::int32_t lengthMs;
  std::vector<Step> steps;
  std::int32_t startLateMs = 0;  // the device's position stays put this long after each play
};

inline void PrintTo(const Scenario& s, std::ostream* out) {
  *out << s.name;
}

class ScenarioTest : public PlaybackFixture, public ::testing::WithParamInterface<Scenario> {
 protected:
  static constexpr const char* kPath = "/music/song.wav";

  void RunScenario() {
    const Scenario& s = GetParam();
    Open(kPath, s.lengthMs);
    ASSERT_TRUE(Media().IsOpen());
    Media().StartLate(s.startLateMs);
    for (std::size_t i = 0; i < s.steps.size(); ++i) {
      const Step& step = s.steps[i];
      SCOPED_TRACE("step " + std::to_string(i + 1) + ": " + ActName(step.act));
      Media().Advance(step.advanceMs);
      Media().ClearCalls();
      Do(step.act);
      EXPECT_EQ(Media().Calls(), step.calls);
      EXPECT_EQ(State(), step.after);
    }
    EXPECT_TRUE(Dialogs().Messages.empty());
  }

 private:
  void Do(Act act) {
    switch (act) {
      case Act::Tick:
        // Ticks come only while the timer runs.
        ASSERT_TRUE(Form().Timer2->Enabled()) << "a tick while Timer2 is off";
        return Run(&TForm1::Timer2Timer);
      case Act::Play:
        return Run(&TForm1::SpeedButton3Click);
      case Act::Back:
        return Run(&TForm1::SpeedButton4Click);
      case Act::Forward:
        return Run(&TForm1::SpeedButton5Click);
      case Act::Pause:
        return Run(&TForm1::SpeedButton6Click);
      case Act::Stop:
        return Run(&TForm1::SpeedButton7Click);
      case Act::Close:
        return Run(&TForm1::SpeedButton2Click);
      case Act::Open:
        Dialogs().Choose(kPath);
        return Run(&TForm1::SpeedButton1Click);
      case Act::Repeat:
        return Run(&TForm1::SpeedButton9Click);
    }
  }

  static const char* ActName(Act act) {
    static const char* const kNames[] = {"tick", "play",  "back", "forward", "pause",
                                         "stop", "close", "open", "repeat"};
    return kNames[static_cast<int>(act)];
  }
};

// Test names from the scenarios' names: letters and digits only.
inline std::string ScenarioName(const ::testing::TestParamInfo<Scenario>& info) {
  std::string name;
  bool upper = true;
  for (const char c : std::string(info.param.name)) {
    if (std::isalnum(static_cast<unsigned char>(c))) {
      name += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
      upper = false;
    } else {
      upper = true;
    }
  }
  return name;
}
