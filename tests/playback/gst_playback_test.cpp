#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <string>

#include "tests/support/FakeSinks.h"
#include "tests/support/TempDir.h"
#include "tests/support/WavFile.h"
#include "tests/support/WindowFixture.h"
#include "tests/support/WriteFile.h"

namespace {

// The window over the real media layer with fake sinks, in real time. The test ticks Timer2
// itself every 100 ms (its own ticks come too, once a second, while events are processed).
class GstPlayback : public WindowFixture {
 protected:
  GstPlayback() : WindowFixture(FakeSinkBackend()) {
    path_ = dir_.File("two seconds.wav");
    WriteFile(path_, WavBytes(2));
  }

  void OpenTheFile() {
    Dialogs().Choose(path_);
    Run(&TForm1::SpeedButton1Click);
  }

  // Processes events for 100 ms and then ticks, as long as Timer2 runs, until done() holds
  // after some tick, or the time runs out.
  bool TickUntil(const std::function<bool()>& done, int timeoutMs = 15000) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < timeoutMs) {
      QEventLoop wait;
      QTimer::singleShot(100, &wait, &QEventLoop::quit);
      wait.exec();
      if (done()) return true;
      if (!Form().Timer2->Enabled()) return false;
      Run(&TForm1::Timer2Timer);
      if (done()) return true;
    }
    return false;
  }

  std::int32_t Bar() { return Form().ProgressBar1->Position(); }

 private:
  TempDir dir_;
  std::string path_;
};

TEST_F(GstPlayback, RepeatOffTheEndReturnsToLoadedAndTheTickingStops) {
  OpenTheFile();
  ASSERT_TRUE(Dialogs().Messages.empty()) << Dialogs().Messages[0].Text;
  ASSERT_TRUE(Form().ins->Visible());
  const std::int32_t length = Unit1.MediaLength;
  EXPECT_NEAR(length, 2000, 50);

  Run(&TForm1::SpeedButton3Click);
  ASSERT_TRUE(Form().play1->Visible());
  ASSERT_TRUE(Form().Timer2->Enabled());

  bool moved = false;
  ASSERT_TRUE(TickUntil([&] {
    moved = moved || (Bar() > 0 && Bar() < length);
    return Unit1.PlayStarted == 0;
  })) << "the end was not noticed; the bar stands at "
      << Bar() << ", Timer2 " << (Form().Timer2->Enabled() ? "on" : "off");
  EXPECT_TRUE(moved);
  // The tick that noticed the end left the bar full and the timer on.
  EXPECT_EQ(Bar(), length);
  EXPECT_TRUE(Form().ins->Visible());
  EXPECT_FALSE(Form().play1->Visible());
  EXPECT_TRUE(Form().Timer2->Enabled());

  Run(&TForm1::Timer2Timer);
  EXPECT_EQ(Bar(), 0);
  EXPECT_FALSE(Form().Timer2->Enabled());
  EXPECT_TRUE(Dialogs().Messages.empty());
}

TEST_F(GstPlayback, RepeatOnTheEndPlaysAgain) {
  OpenTheFile();
  ASSERT_TRUE(Form().ins->Visible());
  const std::int32_t length = Unit1.MediaLength;
  Run(&TForm1::SpeedButton9Click);
  Run(&TForm1::SpeedButton3Click);

  ASSERT_TRUE(TickUntil([&] { return Bar() == length; })) << "the end was not reached";
  // Played again from the start: the bar comes back down while the green eyes stay.
  ASSERT_TRUE(TickUntil([&] { return Bar() > 0 && Bar() < length / 2; }))
      << "no second playback; the bar stands at " << Bar();
  EXPECT_EQ(Unit1.PlayStarted, 1);
  EXPECT_TRUE(Form().play1->Visible());
  EXPECT_FALSE(Form().ins->Visible());
  EXPECT_TRUE(Form().Timer2->Enabled());
  EXPECT_TRUE(Dialogs().Messages.empty());
}

}  // namespace
