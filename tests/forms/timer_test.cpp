#include <gtest/gtest.h>

#include <QEventLoop>
#include <QTimer>

#include "forms/Exception.h"
#include "forms/Timer.h"
#include "tests/forms/FormsFixture.h"

namespace {

using TimerTest = FormsFixture;

// Were enabling a running timer to restart its interval, re-enabling it more often than its
// interval would keep it from ever ticking.
TEST_F(TimerTest, EnablingAnEnabledTimerKeepsItsPhase) {
  TForm& form = MakeForm(10, 10);
  TTimer timer(form, 40, true);
  QEventLoop loop;
  int ticks = 0;
  timer.OnTimer = [&](TObject*) {
    ++ticks;
    loop.quit();
  };
  QTimer again;
  QObject::connect(&again, &QTimer::timeout, [&] { timer.SetEnabled(true); });
  again.start(5);
  QTimer::singleShot(3000, &loop, &QEventLoop::quit);
  loop.exec();
  EXPECT_GE(ticks, 1);
}

TEST_F(TimerTest, DisablingStopsTheTicks) {
  TForm& form = MakeForm(10, 10);
  TTimer timer(form, 0, true);
  int ticks = 0;
  timer.OnTimer = [&](TObject*) {
    if (++ticks == 3) timer.SetEnabled(false);
  };
  // A zero-interval timer ticks on every pass of the loop; give it many passes.
  QEventLoop loop;
  int passes = 0;
  QTimer counter;
  QObject::connect(&counter, &QTimer::timeout, [&] {
    if (++passes == 50) loop.quit();
  });
  counter.start(0);
  loop.exec();
  EXPECT_EQ(ticks, 3);
  EXPECT_FALSE(timer.Enabled());
}

// Qt refuses a timer with a negative interval, as it would when none is left.
TEST_F(TimerTest, NoTimerToBeHadRaisesEOutOfResources) {
  TForm& form = MakeForm(10, 10);
  TTimer timer(form, -1, false);
  try {
    timer.SetEnabled(true);
    ADD_FAILURE() << "no exception";
  } catch (const EOutOfResources& e) {
    EXPECT_EQ(e.Message(), "Not enough timers available");
  }
  EXPECT_FALSE(timer.Enabled());

  // From a handler: it ends there and the box shows the message.
  bool ranOn = false;
  App().Dispatch([&] {
    timer.SetEnabled(true);
    ranOn = true;
  });
  EXPECT_FALSE(ranOn);
  ASSERT_EQ(Dialogs().Messages.size(), 1u);
  EXPECT_EQ(Dialogs().Messages[0].Caption, "ТВЛ");
  EXPECT_EQ(Dialogs().Messages[0].Text, "Not enough timers available.");
}

}  // namespace
