#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "tests/playback/PlaybackFixture.h"

namespace {

using Handler = void (TForm1::*)(TObject*);
using Calls = std::vector<std::string>;

enum class Start { Idle, Loaded, Playing, Paused };

struct Effect {
  const char* command;
  Handler handler;
  Start state;
  Calls calls;
  std::string after;
};

// A 10 s medium, so the jump step is 1 s; playing and paused stand at 3 s.
const Effect kEffects[] = {
    {"play",
     &TForm1::SpeedButton3Click,
     Start::Idle,
     {},
     "eye=play0 started=0 pause=0 device=closed bar=0 timer2=off"},
    {"play",
     &TForm1::SpeedButton3Click,
     Start::Loaded,
     {"play"},
     "eye=play1 started=1 pause=0 device=playing@0 bar=0 timer2=on"},
    {"play",
     &TForm1::SpeedButton3Click,
     Start::Playing,
     {"stop", "seek 0", "play"},
     "eye=play1 started=1 pause=0 device=playing@0 bar=0 timer2=on"},
    {"play",
     &TForm1::SpeedButton3Click,
     Start::Paused,
     {},
     "eye=play2 started=1 pause=1 device=paused@3000 bar=0 timer2=on"},

    {"back",
     &TForm1::SpeedButton4Click,
     Start::Idle,
     {},
     "eye=play0 started=0 pause=0 device=closed bar=0 timer2=off"},
    {"back",
     &TForm1::SpeedButton4Click,
     Start::Loaded,
     {},
     "eye=ins started=0 pause=0 device=stopped@0 bar=0 timer2=off"},
    {"back",
     &TForm1::SpeedButton4Click,
     Start::Playing,
     {"seek 2000", "play"},
     "eye=play1 started=1 pause=0 device=playing@2000 bar=0 timer2=on"},
    {"back",
     &TForm1::SpeedButton4Click,
     Start::Paused,
     {"seek 2000", "play"},
     "eye=play2 started=1 pause=1 device=playing@2000 bar=0 timer2=on"},

    {"forward",
     &TForm1::SpeedButton5Click,
     Start::Idle,
     {},
     "eye=play0 started=0 pause=0 device=closed bar=0 timer2=off"},
    {"forward",
     &TForm1::SpeedButton5Click,
     Start::Loaded,
     {},
     "eye=ins started=0 pause=0 device=stopped@0 bar=0 timer2=off"},
    {"forward",
     &TForm1::SpeedButton5Click,
     Start::Playing,
     {"seek 4000", "play"},
     "eye=play1 started=1 pause=0 device=playing@4000 bar=0 timer2=on"},
    {"forward",
     &TForm1::SpeedButton5Click,
     Start::Paused,
     {"seek 4000", "play"},
     "eye=play2 started=1 pause=1 device=playing@4000 bar=0 timer2=on"},

    {"pause",
     &TForm1::SpeedButton6Click,
     Start::Idle,
     {},
     "eye=play0 started=0 pause=0 device=closed bar=0 timer2=off"},
    {"pause",
     &TForm1::SpeedButton6Click,
     Start::Loaded,
     {},
     "eye=ins started=0 pause=0 device=stopped@0 bar=0 timer2=off"},
    {"pause",
     &TForm1::SpeedButton6Click,
     Start::Playing,
     {"pause"},
     "eye=play2 started=1 pause=1 device=paused@3000 bar=0 timer2=on"},
    {"pause",
     &TForm1::SpeedButton6Click,
     Start::Paused,
     {"resume"},
     "eye=play1 started=1 pause=0 device=playing@3000 bar=0 timer2=on"},

    {"stop",
     &TForm1::SpeedButton7Click,
     Start::Idle,
     {},
     "eye=play0 started=0 pause=0 device=closed bar=0 timer2=off"},
    {"stop",
     &TForm1::SpeedButton7Click,
     Start::Loaded,
     {},
     "eye=ins started=0 pause=0 device=stopped@0 bar=0 timer2=off"},
    {"stop",
     &TForm1::SpeedButton7Click,
     Start::Playing,
     {"stop", "seek 0"},
     "eye=ins started=0 pause=0 device=stopped@0 bar=0 timer2=on"},
    {"stop",
     &TForm1::SpeedButton7Click,
     Start::Paused,
     {"stop", "seek 0"},
     "eye=ins started=0 pause=1 device=stopped@0 bar=0 timer2=on"},

    {"repeat",
     &TForm1::SpeedButton9Click,
     Start::Idle,
     {},
     "eye=play0 started=0 pause=0 device=closed bar=0 timer2=off"},
    {"repeat",
     &TForm1::SpeedButton9Click,
     Start::Loaded,
     {},
     "eye=ins started=0 pause=0 device=stopped@0 bar=0 timer2=off"},
    {"repeat",
     &TForm1::SpeedButton9Click,
     Start::Playing,
     {},
     "eye=play1 started=1 pause=0 device=playing@3000 bar=0 timer2=on"},
    {"repeat",
     &TForm1::SpeedButton9Click,
     Start::Paused,
     {},
     "eye=play2 started=1 pause=1 device=paused@3000 bar=0 timer2=on"},
};

const char* Name(Start s) {
  switch (s) {
    case Start::Idle:
      return "idle";
    case Start::Loaded:
      return "loaded";
    case Start::Playing:
      return "playing";
    case Start::Paused:
      return "paused";
  }
  return "?";
}

void PrintTo(const Effect& e, std::ostream* out) {
  *out << e.command << " while " << Name(e.state);
}

class TransportTable : public PlaybackFixture,
                       public ::testing::WithParamInterface<std::tuple<Effect, int>> {
 protected:
  void Reach(Start state) {
    if (state == Start::Idle) return;
    Open("/music/ten.wav", 10000);
    if (state == Start::Loaded) return;
    Run(&TForm1::SpeedButton3Click);
    Media().Advance(3000);
    if (state == Start::Paused) Run(&TForm1::SpeedButton6Click);
  }
};

// Every command in every state the eyes show, with repeat off and with it on: repeat changes
// none of the transport's actions, and the repeat command toggles in every state.
TEST_P(TransportTable, EffectOfEachCommandByState) {
  const auto& [e, repeatBefore] = GetParam();
  if (repeatBefore == 1) Run(&TForm1::SpeedButton9Click);
  Reach(e.state);
  const std::int32_t lengthBefore = Unit1.MediaLength;

  EXPECT_EQ(CallsOf(e.handler), e.calls);
  EXPECT_EQ(State(), e.after);
  const bool toggles = e.handler == &TForm1::SpeedButton9Click;
  const int repeatAfter = toggles ? 1 - repeatBefore : repeatBefore;
  EXPECT_EQ(Unit1.RepeatOn, repeatAfter);
  EXPECT_EQ(Unit1.RepeatCount, repeatAfter);
  EXPECT_EQ(Form().repl->Visible(), repeatAfter == 1);
  EXPECT_EQ(Unit1.MediaLength, lengthBefore);
  EXPECT_TRUE(Dialogs().Messages.empty());
}

std::string CaseName(const ::testing::TestParamInfo<std::tuple<Effect, int>>& info) {
  const Effect& e = std::get<0>(info.param);
  return std::string(e.command) + "_" + Name(e.state) + "_repeat" +
         std::to_string(std::get<1>(info.param));
}

INSTANTIATE_TEST_SUITE_P(CommandByState, TransportTable,
                         ::testing::Combine(::testing::ValuesIn(kEffects), ::testing::Values(0, 1)),
                         CaseName);

}  // namespace
