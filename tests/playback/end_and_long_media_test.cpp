#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "tests/playback/PlaybackFixture.h"

namespace {

using Calls = std::vector<std::string>;
using EndOfMedia = PlaybackFixture;

// Between the clock reaching the last instant and the medium's end, the tick reads below the
// length and the window plays on; the reading of the length, once the device has stopped at the
// end, is what ends the playback.
TEST_F(EndOfMedia, BelowTheLengthPlaysOnTheLengthEnds) {
  Open("/music/song.wav", 10000);
  Run(&TForm1::SpeedButton3Click);
  Media().Advance(9999);
  EXPECT_EQ(CallsOf(&TForm1::Timer2Timer), Calls{});
  EXPECT_EQ(Unit1.MediaPosition, 9999);
  EXPECT_EQ(State(), "eye=play1 started=1 pause=0 device=playing@9999 bar=9999 timer2=on");

  Media().Advance(1);
  EXPECT_EQ(CallsOf(&TForm1::Timer2Timer), (Calls{"stop", "seek 0"}));
  EXPECT_EQ(Unit1.MediaPosition, 10000);
  EXPECT_EQ(State(), "eye=ins started=0 pause=0 device=stopped@0 bar=10000 timer2=on");
}

using LongMedium = PlaybackFixture;

// The longest medium the device's unit tells (about 24.8 days; a longer one reads as this long):
// its jump step is about 2.5 days, and a target past the 32-bit range goes to the end, never
// round to a position before the start.
TEST_F(LongMedium, BackAndForwardNeverWrapPastThe32BitRange) {
  constexpr std::int32_t kLength = std::numeric_limits<std::int32_t>::max();
  constexpr std::int32_t kStep = kLength / 10;
  struct Case {
    const char* what;
    void (TForm1::*command)(TObject*);
    std::int32_t at;
    Calls calls;
  };
  const Case kCases[] = {
      {"forward from the last tenth",
       &TForm1::SpeedButton5Click,
       kLength - kStep + 1,
       {"seek " + std::to_string(kLength), "seek 0", "play"}},
      {"forward from the last instant",
       &TForm1::SpeedButton5Click,
       kLength - 1,
       {"seek " + std::to_string(kLength), "seek 0", "play"}},
      {"forward within the range",
       &TForm1::SpeedButton5Click,
       kLength - kStep - 1,
       {"seek " + std::to_string(kLength - 1), "play"}},
      {"back from the last instant",
       &TForm1::SpeedButton4Click,
       kLength - 1,
       {"seek " + std::to_string(kLength - 1 - kStep), "play"}},
      {"back from the first tenth", &TForm1::SpeedButton4Click, kStep - 1, {"seek 0", "play"}},
  };
  Open("/music/weeks.wav", kLength);
  ASSERT_EQ(Unit1.SeekStep, kStep);
  Run(&TForm1::SpeedButton3Click);
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    Run(&TForm1::SpeedButton3Click);  // restart from 0
    Media().Advance(c.at);
    ASSERT_EQ(Media().Position(), c.at);
    EXPECT_EQ(CallsOf(c.command), c.calls);
    EXPECT_EQ(Eye(), "play1");
  }
}

}  // namespace
