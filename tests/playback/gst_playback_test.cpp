#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <cstdint>
#include <fstream>
#include <functional>
#include <string>

#include "playback/gst/GstBackend.h"
#include "tests/media/TempDir.h"
#include "tests/support/WindowFixture.h"

namespace {

// 8 kHz, mono, 16-bit PCM: a 440 Hz square wave, so the decoder has something to play.
std::string WavBytes(int seconds) {
  constexpr std::uint32_t kRate = 8000;
  const std::uint32_t dataBytes = kRate * 2 * static_cast<std::uint32_t>(seconds);
  std::string out;
  auto text = [&](const char* four) { out.append(four, 4); };
  auto u32 = [&](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
  };
  auto u16 = [&](std::uint16_t v) {
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>(v >> 8));
  };
  text("RIFF");
  u32(36 + dataBytes);
  text("WAVE");
  text("fmt ");
  u32(16);
  u16(1);  // PCM
  u16(1);  // mono
  u32(kRate);
  u32(kRate * 2);  // bytes per second
  u16(2);          // bytes per frame
  u16(16);         // bits per sample
  text("data");
  u32(dataBytes);
  for (std::uint32_t i = 0; i < dataBytes / 2; ++i) {
    u16((i / 9) % 2 == 0 ? 0x2000 : 0xE000);
  }
  return out;
}

// The window over the real media layer with fake sinks, in real time. The test ticks Timer2
// itself every 100 ms (its own ticks come too, once a second, while events are processed).
class GstPlayback : public WindowFixture {
 protected:
  GstPlayback() : WindowFixture(GstBackendFactory({.fakeAudio = true, .fakeVideo = true})) {
    path_ = dir_.File("two seconds.wav");
    std::ofstream(path_, std::ios::binary) << WavBytes(2);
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
