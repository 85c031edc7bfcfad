#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

#include "tests/effects/WindowPixels.h"
#include "tests/support/WindowFixture.h"

namespace {

using ColourCycleTest = WindowFixture;

// 0x00BBGGRR as the screen's red, green, blue.
QRgb Rgb(TColor c) {
  return qRgb(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

constexpr TColor kCycle[] = {clBlack, clMaroon, clGreen,  clOlive, clNavy,    clPurple, clTeal,
                             clRed,   clLime,   clYellow, clBlue,  clFuchsia, clWhite};

TEST_F(ColourCycleTest, ThirtyPressesStepTheListOnlyWhileTheMarqueeRuns) {
  struct Press {
    bool marqueeRuns;
    TColor colour;  // after the press
    int index;
  };
  // Three presses before the marquee first runs, a cycle and a bit, a pause, and on.
  // clang-format off
  const Press kPresses[] = {
      {false, clRed,     0},
      {false, clRed,     0},
      {false, clRed,     0},
      {true,  clBlack,   1},
      {true,  clMaroon,  2},
      {true,  clGreen,   3},
      {true,  clOlive,   4},
      {true,  clNavy,    5},
      {true,  clPurple,  6},
      {true,  clTeal,    7},
      {true,  clRed,     8},
      {true,  clLime,    9},
      {true,  clYellow,  10},
      {true,  clBlue,    11},
      {true,  clFuchsia, 12},
      {true,  clWhite,   13},
      {true,  clWhite,   0},
      {true,  clBlack,   1},
      {true,  clMaroon,  2},
      {true,  clGreen,   3},
      {true,  clOlive,   4},
      {true,  clNavy,    5},
      {false, clNavy,    5},
      {false, clNavy,    5},
      {false, clNavy,    5},
      {true,  clPurple,  6},
      {true,  clTeal,    7},
      {true,  clRed,     8},
      {true,  clLime,    9},
      {true,  clYellow,  10},
  };
  // clang-format on
  int n = 0;
  for (const Press& press : kPresses) {
    SCOPED_TRACE("press " + std::to_string(++n));
    Form().Timer1->SetEnabled(press.marqueeRuns);
    Run(&TForm1::SpeedButton10Click);
    EXPECT_EQ(Form().Label1->FontColor(), press.colour);
    EXPECT_EQ(Unit1.ColorIndex, press.index);
  }
}

TEST_F(ColourCycleTest, ColourSurvivesCloseAndOpen) {
  Media().AddFile("abc.mp3", 5000);
  Dialogs().Choose("abc.mp3");
  Run(&TForm1::SpeedButton1Click);
  for (int i = 0; i < 4; ++i) Run(&TForm1::SpeedButton10Click);
  ASSERT_EQ(Form().Label1->FontColor(), clOlive);

  Run(&TForm1::SpeedButton2Click);
  EXPECT_EQ(Form().Label1->FontColor(), clOlive);
  Run(&TForm1::SpeedButton10Click);
  EXPECT_EQ(Form().Label1->FontColor(), clOlive);
  EXPECT_EQ(Unit1.ColorIndex, 4);

  Dialogs().Choose("abc.mp3");
  Run(&TForm1::SpeedButton1Click);
  EXPECT_EQ(Form().Label1->FontColor(), clOlive);
  Run(&TForm1::SpeedButton10Click);
  EXPECT_EQ(Form().Label1->FontColor(), clNavy);
}

// The text on screen takes each colour of the cycle: among the pixels that the text changes,
// many are exactly the colour (the glyphs' solid inside; their edges blend with the skin).
TEST_F(ColourCycleTest, TextIsDrawnInTheChosenColour) {
  QWidget* label = Form().Label1->Widget();
  const QImage blank = GrabBox(Form(), label);
  Form().Label1->SetCaption("███ WWW");
  Form().Timer1->SetEnabled(true);
  for (TColor colour : kCycle) {
    SCOPED_TRACE(QColor(Rgb(colour)).name().toStdString());
    Run(&TForm1::SpeedButton10Click);
    const int exact = CountChanged(blank, GrabBox(Form(), label), [&](QRgb p) {
      return (p & 0xFFFFFF) == (Rgb(colour) & 0xFFFFFF);
    });
    EXPECT_GE(exact, 40);
  }
}

}  // namespace
