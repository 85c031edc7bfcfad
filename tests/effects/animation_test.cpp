/*
 * Drives the overlay animation one tick at a time through the Wav1Timer handler and checks which
 * of five pictures are shown and what gets painted. kOverlays, the names, the visibility arrays
 * and the table of ten ticks share one order, so an index means the same picture throughout. The
 * first two tests compare the state after each tick with that table; the others look at paint
 * events or at pixels grabbed from the window. The pixel tests skip when the artwork is absent.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "tests/effects/WindowPixels.h"
#include "tests/support/WindowFixture.h"

namespace {

using Overlay = std::unique_ptr<TImage> TForm1::*;
constexpr Overlay kOverlays[] = {&TForm1::Fire, &TForm1::Roga, &TForm1::l_wav, &TForm1::r_wav,
                                 &TForm1::Cher};
const char* const kOverlayNames[] = {"Fire", "Roga", "l_wav", "r_wav", "Cher"};
constexpr std::size_t kCount = std::size(kOverlays);
using Shown = std::array<bool, kCount>;

// What one tick must leave behind. Tick 4, for instance, leaves phase 4 with all but r_wav shown,
// and tick 5 wraps to phase 0. Phases 0 and 1 show the same pictures, so tick 6 changes only the
// phase.
struct Row {
  int phase;  // AnimPhase after the tick
  Shown shown;
};
// Ticks 1 to 10: Fire, Roga, l_wav, r_wav, Cher.
// clang-format off
constexpr Row kTenTicks[] = {
    {1, {0, 1, 0, 0, 1}},
    {2, {1, 0, 1, 1, 0}},
    {3, {0, 0, 0, 1, 1}},
    {4, {1, 1, 1, 0, 1}},
    {0, {0, 1, 0, 0, 1}},
    {1, {0, 1, 0, 0, 1}},
    {2, {1, 0, 1, 1, 0}},
    {3, {0, 0, 0, 1, 1}},
    {4, {1, 1, 1, 0, 1}},
    {0, {0, 1, 0, 0, 1}},
};
// clang-format on

class AnimationTest : public WindowFixture {
 protected:
  Shown Visibility() {
    Shown shown{};
    for (std::size_t i = 0; i < kCount; ++i) shown[i] = (Form().*kOverlays[i])->Visible();
    return shown;
  }
  // Runs ten ticks, with `between(tick)` before each, and checks the cycle's table.
  void ExpectTenTicks(const std::function<void(int)>& between) {
    for (int tick = 1; tick <= 10; ++tick) {
      SCOPED_TRACE("tick " + std::to_string(tick));
      between(tick);
      Run(&TForm1::Wav1Timer);
      EXPECT_EQ(Unit1.AnimPhase, kTenTicks[tick - 1].phase);
      EXPECT_EQ(Visibility(), kTenTicks[tick - 1].shown);
    }
  }
  static bool ArtworkPresent() { return QFile::exists(":/assets/bez.bmp"); }
};

TEST_F(AnimationTest, FivePhaseCycleOverTenTicks) {
  EXPECT_EQ(Visibility(), (Shown{0, 1, 0, 0, 1}));
  ExpectTenTicks([](int) {});
}

TEST_F(AnimationTest, CycleIgnoresPlaybackAndTheMarquee) {
  Media().AddFile("abc.mp3", 5000);
  // Entry tick - 1 runs before that tick, so the list needs ten entries. Where a click asks for a
  // file, the dialog's answer is scripted first.
  const std::function<void()> kEvents[] = {
      [&] { Dialogs().Choose("abc.mp3"), Run(&TForm1::SpeedButton1Click); },
      [&] { Run(&TForm1::SpeedButton3Click); },
      [&] { Run(&TForm1::Timer1Timer), Run(&TForm1::SpeedButton10Click); },
      [&] { Run(&TForm1::SpeedButton6Click); },
      [&] { Run(&TForm1::SpeedButton9Click); },
      [&] { Run(&TForm1::SpeedButton7Click); },
      [&] { Media().Advance(1000), Run(&TForm1::Timer2Timer); },
      [&] { Run(&TForm1::SpeedButton2Click); },
      [&] { Dialogs().Cancel(), Run(&TForm1::SpeedButton1Click); },
      [&] { Run(&TForm1::SpeedButton9Click); },
  };
  ExpectTenTicks([&](int tick) { kEvents[tick - 1](); });
  EXPECT_TRUE(Dialogs().Messages.empty());
}

// Only the boxes whose picture changed are drawn again: an overlay that stays shown, away from
// every changed box, gets no paint; one that appears gets one.
TEST_F(AnimationTest, RepaintsOnlyTheBoxesThatChanged) {
  // The timers' own ticks would change pictures while the test waits for paints.
  Form().Wav1->SetEnabled(false);
  ASSERT_TRUE(ShowDrawn(Form()));
  std::vector<std::unique_ptr<PaintCounter>> paints;
  for (Overlay overlay : kOverlays)
    paints.push_back(std::make_unique<PaintCounter>((Form().*overlay)->Widget()));

  Shown before = Visibility();
  for (int tick = 1; tick <= 5; ++tick) {
    SCOPED_TRACE("tick " + std::to_string(tick));
    for (auto& p : paints) p->Reset();
    Run(&TForm1::Wav1Timer);
    // An update only schedules a paint, so the counts can be read only once the pending pass has
    // been drawn.
    ASSERT_TRUE(FlushPaints(Form().SpeedButton5->Widget()));
    const Shown after = Visibility();

    // An unchanged overlay that overlaps a changed box may be redrawn with it, so only those clear
    // of this region must stay at zero. On tick 1 no picture changes, the region is empty and all
    // five counts must be zero.
    QRegion changed;
    for (std::size_t i = 0; i < kCount; ++i)
      if (before[i] != after[i]) changed += (Form().*kOverlays[i])->Widget()->geometry();
    for (std::size_t i = 0; i < kCount; ++i) {
      SCOPED_TRACE(kOverlayNames[i]);
      const QRect box = (Form().*kOverlays[i])->Widget()->geometry();
      if (before[i] != after[i] && after[i]) {
        EXPECT_GT(paints[i]->Count(), 0);
      }
      if (before[i] == after[i] && !changed.intersects(box)) {
        EXPECT_EQ(paints[i]->Count(), 0);
      }
    }
    before = after;
  }
}

TEST_F(AnimationTest, OverlayDrawsOverTheSkin) {
  if (!ArtworkPresent()) GTEST_SKIP() << "the skin pictures are not in ui/assets yet";
  QWidget* fire = Form().Fire->Widget();
  const QImage hidden = GrabBox(Form(), fire);
  Form().Fire->Show();
  const QImage shown = GrabBox(Form(), fire);
  EXPECT_GT(CountChanged(hidden, shown), 0);
  // The progress bar stays in front of the overlay in the columns they share (but for the
  // rounded corners of its frame, where what lies beneath shows).
  const QRect bar =
      Form().ProgressBar1->Widget()->geometry().intersected(fire->geometry()).adjusted(0, 3, 0, -3);
  // The bar's box is in the window's coordinates while the grabs begin at Fire's corner, hence the
  // shift.
  EXPECT_EQ(shown.copy(bar.translated(-fire->pos())), hidden.copy(bar.translated(-fire->pos())));
  Form().Fire->Hide();
  EXPECT_EQ(GrabBox(Form(), fire), hidden);
}

TEST_F(AnimationTest, RepeatIndicatorStaysInFrontOfCher) {
  if (!ArtworkPresent()) GTEST_SKIP() << "the skin pictures are not in ui/assets yet";
  QWidget* repl = Form().repl->Widget();
  const QImage withoutRepl = GrabBox(Form(), repl);
  Form().repl->Show();
  const QImage withRepl = GrabBox(Form(), repl);
  // If the indicator changed no pixel, the comparisons below would hold without proving anything.
  ASSERT_NE(withRepl, withoutRepl);
  // Five ticks make one full cycle: Cher is hidden after tick 2 and shown after the other four.
  for (int tick = 1; tick <= 5; ++tick) {
    SCOPED_TRACE("tick " + std::to_string(tick));
    Run(&TForm1::Wav1Timer);
    EXPECT_EQ(GrabBox(Form(), repl), withRepl);
  }
}

}  // namespace
