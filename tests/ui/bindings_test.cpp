#include <gtest/gtest.h>

#include "tests/support/WindowFixture.h"

namespace {

using BindingsTest = WindowFixture;

TEST_F(BindingsTest, EveryButtonTimerAndTheCloseHaveTheirHandler) {
  TForm1& f = Form();
  for (TSpeedButton* b :
       {f.SpeedButton1.get(), f.SpeedButton2.get(), f.SpeedButton3.get(), f.SpeedButton4.get(),
        f.SpeedButton5.get(), f.SpeedButton6.get(), f.SpeedButton7.get(), f.SpeedButton8.get(),
        f.SpeedButton9.get(), f.SpeedButton10.get()})
    EXPECT_TRUE(b->OnClick);
  for (TTimer* t : {f.Timer1.get(), f.Timer2.get(), f.Wav1.get()}) EXPECT_TRUE(t->OnTimer);
  EXPECT_TRUE(f.OnClose);
}

// The handlers whose effect can be seen without a medium: the bound event runs the right one.
TEST_F(BindingsTest, BoundEventsRunTheirOwnHandler) {
  TForm1& f = Form();
  f.Wav1->OnTimer(f.Wav1.get());
  EXPECT_EQ(Unit1.AnimPhase, 1);
  EXPECT_EQ(Unit1.ColorIndex, 0);

  f.Timer1->SetEnabled(true);  // the colour steps only while the marquee runs
  f.SpeedButton10->OnClick(f.SpeedButton10.get());
  EXPECT_EQ(Unit1.ColorIndex, 1);
  EXPECT_EQ(Unit1.AnimPhase, 1);
}

}  // namespace
