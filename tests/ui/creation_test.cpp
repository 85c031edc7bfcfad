#include <gtest/gtest.h>

#include "tests/support/WindowFixture.h"

namespace {

using CreationTest = WindowFixture;

TEST_F(CreationTest, PicturesTimersAndStateAsLaidOut) {
  TForm1& f = Form();
  const std::pair<TImage*, bool> pictures[] = {
      {f.bez.get(), true},   {f.ins.get(), false},   {f.play1.get(), false}, {f.play2.get(), false},
      {f.play0.get(), true}, {f.l_wav.get(), false}, {f.r_wav.get(), false}, {f.Cher.get(), true},
      {f.repl.get(), false}, {f.Roga.get(), true},   {f.Fire.get(), false},
  };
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

}  // namespace
