#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPoint>
#include <QtTest/QTest>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "tests/playback/PlaybackFixture.h"
#include "ui/Layout.h"

namespace {

// The window shown on the offscreen desktop with its own bindings, clicked where each button lies,
// so that a click is seen to run that button's handler and no other.
class RealClicks : public PlaybackFixture {
 protected:
  void SetUp() override {
    // The skin animation would show and hide pictures under the pointer.
    Form().Wav1->SetEnabled(false);
    Form().Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Form().Window()));
    QCoreApplication::processEvents();
    // Two distinct moves, so that Qt knows where the pointer is before the first press.
    QTest::mouseMove(Form().Window(), QPoint(400, 5));
    QTest::mouseMove(Form().Window(), QPoint(401, 5));
  }

  // A 10 s medium playing at 5 s: every transport command has something of its own to do.
  void Playing() {
    Open(kPath, 10000);
    Run(&TForm1::SpeedButton3Click);
    Media().Advance(5000);
  }

  std::vector<std::string> ClickAt(const layout::Box& box) {
    Media().ClearCalls();
    const QPoint centre(box.left + box.width / 2, box.top + box.height / 2);
    QTest::mouseClick(Form().Window(), Qt::LeftButton, {}, centre);
    return Media().Calls();
  }

  static constexpr const char* kPath = "/music/song.wav";
};

// One case a button: its own window, since each click leaves another state.
class EachButton : public RealClicks, public ::testing::WithParamInterface<int> {};

TEST_P(EachButton, RunsItsOwnHandler) {
  using Calls = std::vector<std::string>;
  struct Case {
    const char* button;
    layout::Box box;
    std::function<void()> before;
    Calls calls;
    std::function<bool()> seen;  // what sets the handler apart from the other nine
  };
  const auto playing = [this] { Playing(); };
  const Case kCases[] = {
      {"SpeedButton1 open",
       layout::kOpenButton,
       [this] {
         Media().AddFile(kPath, 10000);
         Dialogs().Choose(kPath);
       },
       {"open /music/song.wav"},
       [this] { return Eye() == "ins"; }},
      {"SpeedButton2 close",
       layout::kCloseButton,
       playing,
       {"stop", "close"},
       [this] { return Eye() == "play0" && Form().Label1->Caption() == " "; }},
      {"SpeedButton3 play",
       layout::kPlayButton,
       playing,
       {"stop", "seek 0", "play"},
       [this] { return Eye() == "play1" && Media().Position() == 0; }},
      {"SpeedButton4 back",
       layout::kBackButton,
       playing,
       {"seek 4000", "play"},
       [this] { return Media().Position() == 4000; }},
      {"SpeedButton5 forward",
       layout::kForwardButton,
       playing,
       {"seek 6000", "play"},
       [this] { return Media().Position() == 6000; }},
      {"SpeedButton6 pause",
       layout::kPauseButton,
       playing,
       {"pause"},
       [this] { return Eye() == "play2" && Unit1.PauseCount == 1; }},
      {"SpeedButton7 stop",
       layout::kStopButton,
       playing,
       {"stop", "seek 0"},
       [this] { return Eye() == "ins" && Unit1.PlayStarted == 0; }},
      {"SpeedButton8 exit",
       layout::kExitButton,
       playing,
       {"close"},
       [this] { return App().Terminated(); }},
      {"SpeedButton9 repeat",
       layout::kRepeatButton,
       playing,
       {},
       [this] { return Unit1.RepeatOn == 1 && Form().repl->Visible(); }},
      {"SpeedButton10 colour",
       layout::kColourButton,
       playing,
       {},
       [this] { return Unit1.ColorIndex == 1 && Form().Label1->FontColor() == clBlack; }},
  };
  static_assert(std::size(kCases) == 10);
  const Case& c = kCases[GetParam()];
  SCOPED_TRACE(c.button);
  c.before();
  EXPECT_EQ(ClickAt(c.box), c.calls);
  EXPECT_TRUE(c.seen()) << State();
  EXPECT_TRUE(Dialogs().Messages.empty());
}

INSTANTIATE_TEST_SUITE_P(TenButtons, EachButton, ::testing::Range(0, 10));

}  // namespace
