#include "tests/playback/Scenario.h"

namespace {

using Drift = ScenarioTest;

// Where the pause count and the eyes part from the device's own mode, and how the next
// playback inherits that. The 10 s medium jumps 1 s; no tick runs here, so the bar stays 0.
const Scenario kDrifts[] = {
    {"back while paused: the device plays under yellow eyes",
     10000,
     {
         {Act::Play, 0, {"play"}, "eye=play1 started=1 pause=0 device=playing@0 bar=0 timer2=on"},
         {Act::Pause,
          3000,
          {"pause"},
          "eye=play2 started=1 pause=1 device=paused@3000 bar=0 timer2=on"},
         {Act::Back,
          0,
          {"seek 2000", "play"},
          "eye=play2 started=1 pause=1 device=playing@2000 bar=0 timer2=on"},
         // Neither block of the play command acts while the count is 1.
         {Act::Play, 500, {}, "eye=play2 started=1 pause=1 device=playing@2500 bar=0 timer2=on"},
         {Act::Pause,
          0,
          {"pause"},
          "eye=play1 started=1 pause=0 device=paused@2500 bar=0 timer2=on"},
         {Act::Pause,
          0,
          {"resume"},
          "eye=play2 started=1 pause=1 device=playing@2500 bar=0 timer2=on"},
     }},
    {"forward while paused, then pause",
     10000,
     {
         {Act::Play, 0, {"play"}, "eye=play1 started=1 pause=0 device=playing@0 bar=0 timer2=on"},
         {Act::Pause,
          3000,
          {"pause"},
          "eye=play2 started=1 pause=1 device=paused@3000 bar=0 timer2=on"},
         {Act::Forward,
          0,
          {"seek 4000", "play"},
          "eye=play2 started=1 pause=1 device=playing@4000 bar=0 timer2=on"},
         {Act::Pause,
          1000,
          {"pause"},
          "eye=play1 started=1 pause=0 device=paused@5000 bar=0 timer2=on"},
     }},
    {"stop while paused, then the next playback",
     10000,
     {
         {Act::Play, 0, {"play"}, "eye=play1 started=1 pause=0 device=playing@0 bar=0 timer2=on"},
         {Act::Pause,
          3000,
          {"pause"},
          "eye=play2 started=1 pause=1 device=paused@3000 bar=0 timer2=on"},
         {Act::Stop,
          0,
          {"stop", "seek 0"},
          "eye=ins started=0 pause=1 device=stopped@0 bar=0 timer2=on"},
         {Act::Play, 0, {"play"}, "eye=play1 started=1 pause=1 device=playing@0 bar=0 timer2=on"},
         // The restart block waits for a count other than 1.
         {Act::Play, 1000, {}, "eye=play1 started=1 pause=1 device=playing@1000 bar=0 timer2=on"},
         {Act::Pause,
          0,
          {"pause"},
          "eye=play1 started=1 pause=0 device=paused@1000 bar=0 timer2=on"},
         {Act::Pause,
          0,
          {"resume"},
          "eye=play2 started=1 pause=1 device=playing@1000 bar=0 timer2=on"},
     }},
    {"close while paused, then open and play",
     10000,
     {
         {Act::Play, 0, {"play"}, "eye=play1 started=1 pause=0 device=playing@0 bar=0 timer2=on"},
         {Act::Pause,
          3000,
          {"pause"},
          "eye=play2 started=1 pause=1 device=paused@3000 bar=0 timer2=on"},
         {Act::Close,
          0,
          {"stop", "close"},
          "eye=play0 started=0 pause=1 device=closed bar=0 timer2=on"},
         {Act::Open,
          0,
          {"open /music/song.wav"},
          "eye=ins started=0 pause=1 device=stopped@0 bar=0 timer2=on"},
         {Act::Play, 0, {"play"}, "eye=play1 started=1 pause=1 device=playing@0 bar=0 timer2=on"},
         {Act::Pause,
          2000,
          {"pause"},
          "eye=play1 started=1 pause=0 device=paused@2000 bar=0 timer2=on"},
     }},
};

TEST_P(Drift, StepByStep) {
  RunScenario();
}

INSTANTIATE_TEST_SUITE_P(Counters, Drift, ::testing::ValuesIn(kDrifts), ScenarioName);

}  // namespace
