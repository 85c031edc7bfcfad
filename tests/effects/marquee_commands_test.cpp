#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/effects/MarqueeTexts.h"
#include "tests/support/WindowFixture.h"

namespace {

// The marquee as the open and close commands start, restart and stop it.
class MarqueeCommandsTest : public WindowFixture {
 protected:
  // Paths without a directory, so that the file-name part is the whole path.
  void Open(const std::string& path) {
    Media().AddFile(path, 5000);
    Dialogs().Choose(path);
    Run(&TForm1::SpeedButton1Click);
  }
  std::vector<std::string> Ticks(std::size_t n) {
    std::vector<std::string> texts;
    for (std::size_t i = 0; i < n; ++i) {
      Run(&TForm1::Timer1Timer);
      texts.push_back(Form().Label1->Caption());
    }
    return texts;
  }
};

TEST_F(MarqueeCommandsTest, CloseDuringALeadInThenOpenGoesOnWithTheLeadIn) {
  Open("abc.mp3");
  ASSERT_TRUE(Form().Timer1->Enabled());
  // The empty tick, the slide, then the lead-in down to 13 blanks.
  const auto shown = Ticks(1 + 7 + 19);
  EXPECT_EQ(shown.front(), "");
  EXPECT_EQ(shown[1], "abc.mp3");
  EXPECT_EQ(shown.back(), Lead(13, "abc.mp3"));

  Run(&TForm1::SpeedButton2Click);
  EXPECT_FALSE(Form().Timer1->Enabled());
  EXPECT_EQ(Form().Label1->Caption(), " ");
  EXPECT_EQ(Unit1.MarqueeBlanks, 11);
  EXPECT_EQ(Unit1.MarqueeLeadIn, 1);

  Open("de.ogg");
  ASSERT_TRUE(Form().Timer1->Enabled());
  std::vector<std::string> expected;
  for (int blanks = 12; blanks >= 1; --blanks) expected.push_back(Lead(blanks, "de.ogg"));
  expected.insert(expected.end(), {"de.ogg", "e.ogg", ".ogg"});
  EXPECT_EQ(Ticks(expected.size()), expected);
}

TEST_F(MarqueeCommandsTest, CancellingTheDialogDuringASlideStartsTheSlideOver) {
  Open("abc.mp3");
  EXPECT_EQ(Ticks(4), (std::vector<std::string>{"", "abc.mp3", "bc.mp3", "c.mp3"}));

  Dialogs().Cancel();
  Run(&TForm1::SpeedButton1Click);
  EXPECT_EQ(Unit1.MarqueeStart, -1);
  EXPECT_TRUE(Form().Timer1->Enabled());
  EXPECT_EQ(Ticks(3), (std::vector<std::string>{"", "abc.mp3", "bc.mp3"}));
}

TEST_F(MarqueeCommandsTest, ShorterNameOpenedWhileTickingDuringTheDialogEndsThePass) {
  Open("longer-name.mp3");
  Ticks(3);
  // The marquee keeps ticking on the former name while the dialog is shown.
  Dialogs().WhileOpen = [&] { Ticks(10); };
  Media().AddFile("a.mp3", 5000);
  Dialogs().Choose("a.mp3");
  Run(&TForm1::SpeedButton1Click);
  Dialogs().WhileOpen = nullptr;
  ASSERT_EQ(Unit1.NameLength, 5);
  ASSERT_GT(Unit1.MarqueeStart, Unit1.NameLength);

  const std::string during = Form().Label1->Caption();
  EXPECT_EQ(during, "ame.mp3");
  EXPECT_EQ(Ticks(4), (std::vector<std::string>{during, Lead(31, "a.mp3"), Lead(30, "a.mp3"),
                                                Lead(29, "a.mp3")}));
}

}  // namespace
