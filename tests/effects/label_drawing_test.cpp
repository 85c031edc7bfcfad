#include <gtest/gtest.h>

#include <QImage>
#include <QRect>

#include "tests/effects/MarqueeTexts.h"
#include "tests/effects/WindowPixels.h"
#include "tests/support/WindowFixture.h"

namespace {

// How the label draws what the marquee composes.
class LabelDrawingTest : public WindowFixture {
 protected:
  QImage Shown(const std::string& caption) {
    Form().Label1->SetCaption(caption);
    return GrabBox(Form(), Form().Label1->Widget());
  }
  // Where the caption put ink, against the empty label.
  QRect Ink(const std::string& caption) { return ChangedBounds(Shown(""), Shown(caption)); }
};

TEST_F(LabelDrawingTest, AmpersandUnderlinesTheNextCharacterAndTwoDrawOne) {
  const QRect plain = Ink("WW");
  const QRect mnemonic = Ink("W&W");
  ASSERT_FALSE(plain.isEmpty());
  // No ampersand is drawn: the letters stand where they stand without it ...
  EXPECT_EQ(mnemonic.left(), plain.left());
  EXPECT_EQ(mnemonic.right(), plain.right());
  // ... and the underline reaches below them.
  EXPECT_GT(mnemonic.bottom(), plain.bottom());

  const QRect one = Ink("W&&W");
  const QRect two = Ink("W&&&&W");
  EXPECT_GT(one.width(), plain.width());
  EXPECT_GT(two.width(), one.width());
  // One ampersand's advance per pair.
  EXPECT_NEAR(two.width() - one.width(), one.width() - plain.width(), 1);
}

TEST_F(LabelDrawingTest, SingleBlankShowsNothing) {
  EXPECT_EQ(Shown(" "), Shown(""));
  EXPECT_NE(Shown(" W"), Shown(""));
}

TEST_F(LabelDrawingTest, RepaintsOnlyForAChangedTextOrColour) {
  // The animation's own ticks would repaint the overlays beneath the label.
  Form().Wav1->SetEnabled(false);
  ASSERT_TRUE(ShowDrawn(Form()));
  QWidget* sentinel = Form().SpeedButton10->Widget();
  PaintCounter paints(Form().Label1->Widget());

  struct Step {
    const char* what;
    std::function<void()> change;
    bool repaints;
  };
  const Step kSteps[] = {
      {"new text", [&] { Form().Label1->SetCaption("abc.mp3"); }, true},
      {"same text", [&] { Form().Label1->SetCaption("abc.mp3"); }, false},
      {"new colour", [&] { Form().Label1->SetFontColor(clLime); }, true},
      {"same colour", [&] { Form().Label1->SetFontColor(clLime); }, false},
      {"a tick that composes nothing",
       [&] {
         StageName(U"abc.mp3");
         Unit1.MarqueeStart = 7;
         Run(&TForm1::Timer1Timer);
       },
       false},
      {"a tick that composes the text shown", [&] { Run(&TForm1::Timer1Timer); }, true},
  };
  for (const Step& step : kSteps) {
    SCOPED_TRACE(step.what);
    paints.Reset();
    step.change();
    ASSERT_TRUE(FlushPaints(sentinel));
    EXPECT_EQ(paints.Count() > 0, step.repaints);
  }
}

}  // namespace
