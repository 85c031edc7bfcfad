#include <gtest/gtest.h>

#include <QProgressBar>
#include <QRect>
#include <QWidget>
#include <vector>

#include "tests/support/WindowFixture.h"

namespace {

using CreationTest = WindowFixture;

TEST_F(CreationTest, PicturesTimersAndStateAsLaidOut) {
  TForm1& f = Form();
  // clang-format off
  const std::pair<TImage*, bool> pictures[] = {
      {f.bez.get(),   true},
      {f.ins.get(),   false},
      {f.play1.get(), false},
      {f.play2.get(), false},
      {f.play0.get(), true},
      {f.l_wav.get(), false},
      {f.r_wav.get(), false},
      {f.Cher.get(),  true},
      {f.repl.get(),  false},
      {f.Roga.get(),  true},
      {f.Fire.get(),  false},
  };
  // clang-format on
  for (const auto& [picture, shown] : pictures) EXPECT_EQ(picture->Visible(), shown);

  EXPECT_FALSE(f.Timer1->Enabled());
  EXPECT_FALSE(f.Timer2->Enabled());
  EXPECT_TRUE(f.Wav1->Enabled());
  EXPECT_EQ(f.Timer1->Interval(), 240);
  EXPECT_EQ(f.Timer2->Interval(), 1000);
  EXPECT_EQ(f.Wav1->Interval(), 300);

  EXPECT_EQ(f.Label1->Caption(), "");
  EXPECT_EQ(f.Label1->FontColor(), clRed);
  EXPECT_EQ(f.ProgressBar1->Max(), 100);
  EXPECT_EQ(f.ProgressBar1->Position(), 0);
  EXPECT_FALSE(f.MediaPlayer1->DeviceOpen());
  EXPECT_EQ(f.OpenDialog1->Title, "Выбери медиа файл");
  EXPECT_EQ(f.OpenDialog1->FilterIndex, 1);
  EXPECT_EQ(f.OpenDialog1->FileName, "");

  EXPECT_EQ(Unit1.PlayStarted, 0);
  EXPECT_EQ(Unit1.MarqueeStart, -1);
  EXPECT_EQ(Unit1.NameLength, 0);
  EXPECT_EQ(Unit1.NameBuffer, std::vector<char32_t>(100, U'\0'));
  EXPECT_TRUE(Unit1.MediaPath.empty());
  EXPECT_TRUE(Unit1.MediaName.empty());
}

// Every control's box, in the order of the component table, which is also the order in which
// they lie on top of each other (later over earlier), the progress bar above all.
TEST_F(CreationTest, ControlsInTheirBoxesStackedInTableOrder) {
  TForm1& f = Form();
  const std::pair<QWidget*, QRect> kTable[] = {
      {f.bez->Widget(), {0, 0, 421, 129}},
      {f.ins->Widget(), {177, 50, 53, 44}},
      {f.play1->Widget(), {177, 50, 53, 44}},
      {f.play2->Widget(), {177, 50, 53, 44}},
      {f.play0->Widget(), {177, 50, 61, 52}},
      {f.SpeedButton1->Widget(), {63, 109, 32, 20}},
      {f.SpeedButton2->Widget(), {94, 109, 32, 20}},
      {f.SpeedButton3->Widget(), {125, 109, 32, 20}},
      {f.SpeedButton4->Widget(), {156, 109, 32, 20}},
      {f.SpeedButton5->Widget(), {187, 109, 32, 20}},
      {f.SpeedButton6->Widget(), {218, 109, 32, 20}},
      {f.SpeedButton7->Widget(), {248, 109, 32, 20}},
      {f.SpeedButton8->Widget(), {280, 109, 32, 20}},
      {f.SpeedButton9->Widget(), {310, 109, 32, 20}},
      {f.l_wav->Widget(), {47, 0, 89, 105}},
      {f.r_wav->Widget(), {274, 0, 65, 105}},
      {f.Label1->Widget(), {72, 85, 257, 25}},
      {f.Cher->Widget(), {354, 46, 65, 67}},
      {f.repl->Widget(), {356, 51, 22, 27}},
      {f.SpeedButton10->Widget(), {42, 109, 23, 20}},
      {f.Roga->Widget(), {181, 17, 49, 41}},
      {f.Fire->Widget(), {0, 2, 43, 129}},
      {f.ProgressBar1->Widget(), {0, 0, 7, 129}},
  };
  std::vector<QWidget*> tableOrder;
  for (const auto& [widget, box] : kTable) {
    EXPECT_EQ(widget->geometry(), box) << widget->metaObject()->className();
    EXPECT_EQ(widget->parentWidget(), f.Client());
    tableOrder.push_back(widget);
  }
  // Qt stacks a parent's children in the order of its child list, the last on top.
  std::vector<QWidget*> stacking;
  for (QObject* child : f.Client()->children())
    if (auto* widget = qobject_cast<QWidget*>(child)) stacking.push_back(widget);
  EXPECT_EQ(stacking, tableOrder);
}

TEST_F(CreationTest, ButtonsTakeNoFocusAndTheBarStandsUpright) {
  TForm1& f = Form();
  for (TSpeedButton* b : {f.SpeedButton1.get(), f.SpeedButton5.get(), f.SpeedButton10.get()})
    EXPECT_EQ(b->Widget()->focusPolicy(), Qt::NoFocus);
  const auto* bar = qobject_cast<const QProgressBar*>(f.ProgressBar1->Widget());
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->orientation(), Qt::Vertical);
  EXPECT_FALSE(bar->isTextVisible());
  EXPECT_EQ(bar->focusPolicy(), Qt::NoFocus);
}

TEST_F(CreationTest, WindowAndDialogSettings) {
  const QWidget* window = Form().Window();
  EXPECT_EQ(window->windowTitle(), "ТОРВЕЛЬ");
  EXPECT_EQ(window->windowIconText(), "ТВЛ");
  EXPECT_EQ(Form().Client()->size(), QSize(421, 129));
  EXPECT_EQ(window->minimumSize(), window->maximumSize());
  EXPECT_EQ(window->pos(), QPoint(201, 165));
  EXPECT_FALSE(window->isVisible());  // shown only when the loop starts
  EXPECT_EQ(App().MainForm(), &Form());
  EXPECT_EQ(Form().OpenDialog1->Filter,
            "All files|*.mid;*.rmi;*.midi;*.mpeg;*.mpg;*.m1v;*.mp2;*.mpa;*.mpe;*.vob;*.ogg;*.ogm;"
            "*.wav;*.snd;*.au;*.aif;*.aifc;*.aiff;*.wma;*.mp3;*.asf;*.wm;*.wma;*.wmv;*.wmd;*.avi;"
            "*.wmv;|Movie|*.mpeg;*.mpg;*.m1v;*.mp2;*.mpa;*.mpe;*.vob|Ogg|*.ogg;*.ogm|Audio|*.wav;"
            "*.snd;*.au;*.aif;*.aifc;*.aiff;*.wma;*.mp3|WM file|*.asf;*.wm;*.wma;*.wmv;*.wmd|Video|"
            "*.avi;*.wmv|MIDI|*.mid;*.rmi;*.midi");
}

}  // namespace
