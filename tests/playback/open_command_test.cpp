#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "playback/Utf8.h"
#include "tests/playback/PlaybackFixture.h"

namespace {

using OpenCommand = PlaybackFixture;
using Calls = std::vector<std::string>;

// The seven entries of the dialog's filter, in order.
const char* const kFilter =
    "All files|*.mid;*.rmi;*.midi;*.mpeg;*.mpg;*.m1v;*.mp2;*.mpa;*.mpe;*.vob;*.ogg;*.ogm;*.wav;"
    "*.snd;*.au;*.aif;*.aifc;*.aiff;*.wma;*.mp3;*.asf;*.wm;*.wma;*.wmv;*.wmd;*.avi;*.wmv;"
    "|Movie|*.mpeg;*.mpg;*.m1v;*.mp2;*.mpa;*.mpe;*.vob"
    "|Ogg|*.ogg;*.ogm"
    "|Audio|*.wav;*.snd;*.au;*.aif;*.aifc;*.aiff;*.wma;*.mp3"
    "|WM file|*.asf;*.wm;*.wma;*.wmv;*.wmd"
    "|Video|*.avi;*.wmv"
    "|MIDI|*.mid;*.rmi;*.midi";

std::u32string Held() {
  return {Unit1.NameBuffer.data(), static_cast<std::size_t>(Unit1.NameLength)};
}

TEST_F(OpenCommand, OpensTheChosenFileAndChangesNothingElse) {
  Unit1.PauseCount = 1;
  Unit1.MediaPosition = 77;
  Unit1.MarqueeStart = 4;
  Form().Label1->SetCaption("old");
  Form().ProgressBar1->SetPosition(60);
  Media().AddFile("/home/me/Music/song.mp3", 25);
  Dialogs().Choose("/home/me/Music/song.mp3", 4);

  EXPECT_EQ(CallsOf(&TForm1::SpeedButton1Click), (Calls{"open /home/me/Music/song.mp3"}));

  EXPECT_EQ(Unit1.MediaPath, "/home/me/Music/song.mp3");
  EXPECT_EQ(Form().MediaPlayer1->FileName, "/home/me/Music/song.mp3");
  EXPECT_EQ(Unit1.MediaName, "song.mp3");
  EXPECT_EQ(Unit1.MediaLength, 25);
  EXPECT_EQ(Unit1.SeekStep, 2);
  EXPECT_EQ(Form().ProgressBar1->Max(), 25);
  EXPECT_EQ(Form().ProgressBar1->Position(), 25);  // held within the new range, not reset
  EXPECT_EQ(Eye(), "ins");
  EXPECT_EQ(Unit1.NameLength, 8);
  EXPECT_EQ(Held(), U"song.mp3");
  EXPECT_EQ(Unit1.NameBuffer[8], U'\0');
  EXPECT_EQ(Unit1.MarqueeStart, -1);
  EXPECT_TRUE(Form().Timer1->Enabled());

  EXPECT_EQ(Unit1.PauseCount, 1);
  EXPECT_EQ(Unit1.MediaPosition, 77);
  EXPECT_EQ(Unit1.PlayStarted, 0);
  EXPECT_FALSE(Form().Timer2->Enabled());
  EXPECT_EQ(Form().Label1->Caption(), "old");
  EXPECT_EQ(Form().Label1->FontColor(), clRed);
  EXPECT_TRUE(Dialogs().Messages.empty());
}

TEST_F(OpenCommand, DialogOffersItsTitleFilterAndTheLastChoice) {
  Media().AddFile("/m/a.ogg", 1000);
  Dialogs().Choose("/m/a.ogg", 3);
  Run(&TForm1::SpeedButton1Click);
  Dialogs().Cancel();
  Run(&TForm1::SpeedButton1Click);

  ASSERT_EQ(Dialogs().Requests.size(), 2u);
  const OpenDialogRequest& first = Dialogs().Requests[0];
  EXPECT_EQ(first.Title, "Выбери медиа файл");
  EXPECT_EQ(first.Filter, kFilter);
  EXPECT_EQ(first.FilterIndex, 1);
  EXPECT_EQ(first.FileName, "");
  const OpenDialogRequest& second = Dialogs().Requests[1];
  EXPECT_EQ(second.FilterIndex, 3);
  EXPECT_EQ(second.FileName, "/m/a.ogg");
}

TEST_F(OpenCommand, JumpStepIsATenthTruncated) {
  // clang-format off
  const std::pair<std::int32_t, std::int32_t> kSteps[] = {
      {0,          0},
      {9,          0},
      {10,         1},
      {25,         2},
      {2500,       250},
      {2147483647, 214748364},
  };
  // clang-format on
  for (const auto& [length, step] : kSteps) {
    SCOPED_TRACE("length " + std::to_string(length));
    const std::string path = "/m/" + std::to_string(length) + ".wav";
    Open(path, length);
    EXPECT_EQ(Unit1.MediaLength, length);
    EXPECT_EQ(Unit1.SeekStep, step);
    EXPECT_EQ(Form().ProgressBar1->Max(), length);
  }
}

// The name is what follows the last '/'; on Linux '\' and ':' belong to the name.
TEST_F(OpenCommand, NameIsHeldWholeAndCountedInCharacters) {
  const std::string k150(150, 'x');
  const std::string k99(99, 'y');
  const struct {
    std::string path;
    std::string name;
    std::int32_t characters;
  } kNames[] = {
      {"/music/a.wav", "a.wav", 5},
      {"song.mp3", "song.mp3", 8},
      {"C:\\Music\\tune.mid", "C:\\Music\\tune.mid", 17},
      {"/srv/a:b\\c.ogg", "a:b\\c.ogg", 9},
      {"/music/Песня №1.mp3", "Песня №1.mp3", 12},
      {"/music/\xff\xfe.wav", "\xff\xfe.wav", 6},  // each stray byte is a character
      {"/music/" + k150, k150, 150},
      {"/music/" + k99, k99, 99},
      {"/music/b.wav", "b.wav", 5},  // shorter after longer: nothing of the old name shows
  };
  for (const auto& n : kNames) {
    SCOPED_TRACE(n.path);
    Open(n.path, 1000);
    EXPECT_EQ(Unit1.MediaName, n.name);
    EXPECT_EQ(Unit1.NameLength, n.characters);
    ASSERT_GE(Unit1.NameBuffer.size(), std::max<std::size_t>(100, n.characters + 1));
    EXPECT_EQ(Held(), DecodeUtf8(n.name));
    EXPECT_EQ(Unit1.NameBuffer[n.characters], U'\0');
  }
}

TEST_F(OpenCommand, SecondOpenClosesTheFirstDeviceAndKeepsTheMarqueeRunning) {
  Open("/m/long-name.wav", 4000);
  Media().AddFile("/m/b.wav", 3000);
  Dialogs().Choose("/m/b.wav");
  EXPECT_EQ(CallsOf(&TForm1::SpeedButton1Click), (Calls{"close", "open /m/b.wav"}));
  EXPECT_EQ(Held(), U"b.wav");
  EXPECT_EQ(Unit1.MediaLength, 3000);
  EXPECT_TRUE(Form().Timer1->Enabled());
  EXPECT_EQ(Eye(), "ins");
}

TEST_F(OpenCommand, WhilePlayingOrPausedDoesNothingAtAll) {
  for (const bool paused : {false, true}) {
    SCOPED_TRACE(paused ? "paused" : "playing");
    Open("/m/a.wav", 4000);
    Run(&TForm1::SpeedButton3Click);
    if (paused) Run(&TForm1::SpeedButton6Click);
    Unit1.MarqueeStart = 3;
    const std::string before = State();
    const std::size_t requests = Dialogs().Requests.size();
    Media().AddFile("/m/b.wav", 1000);
    Dialogs().Choose("/m/b.wav");

    EXPECT_EQ(CallsOf(&TForm1::SpeedButton1Click), Calls{});
    EXPECT_EQ(Dialogs().Requests.size(), requests);
    EXPECT_EQ(Unit1.MarqueeStart, 3);
    EXPECT_EQ(Unit1.MediaPath, "/m/a.wav");
    EXPECT_EQ(State(), before);
    Run(&TForm1::SpeedButton2Click);
    Dialogs().Choices.clear();
  }
}

TEST_F(OpenCommand, CancelledChangesOnlyTheMarqueeStart) {
  Open("/m/a.wav", 4000);
  Unit1.MarqueeStart = 5;
  const ModuleState before = Unit1;
  const std::string state = State();
  Dialogs().Cancel();

  EXPECT_EQ(CallsOf(&TForm1::SpeedButton1Click), Calls{});
  EXPECT_EQ(Unit1.MarqueeStart, -1);
  EXPECT_EQ(State(), state);
  EXPECT_EQ(Unit1.MediaPath, before.MediaPath);
  EXPECT_EQ(Form().MediaPlayer1->FileName, "/m/a.wav");
  EXPECT_EQ(Unit1.NameBuffer, before.NameBuffer);
  EXPECT_EQ(Unit1.MediaLength, before.MediaLength);
  EXPECT_TRUE(Form().Timer1->Enabled());
  EXPECT_TRUE(Dialogs().Messages.empty());
}

// A failed open ends the command at the open: the new names are taken and the old device is
// gone, but the length, pictures and the marquee's name are the former ones.
TEST_F(OpenCommand, FailedOpenAfterALoadedFileShowsTheErrorOnceAndKeepsTheRest) {
  Open("/m/good.wav", 5000);
  Unit1.MarqueeStart = 2;
  Media().AddBadFile("/m/bad.wav", "The file is not a supported media file");
  Dialogs().Choose("/m/bad.wav");

  EXPECT_EQ(CallsOf(&TForm1::SpeedButton1Click), (Calls{"close", "open /m/bad.wav"}));

  ASSERT_EQ(Dialogs().Messages.size(), 1u);
  EXPECT_EQ(Dialogs().Messages[0].Caption, "ТВЛ");
  EXPECT_EQ(Dialogs().Messages[0].Text, "The file is not a supported media file.");
  EXPECT_EQ(Unit1.MarqueeStart, -1);
  EXPECT_EQ(Unit1.MediaPath, "/m/bad.wav");
  EXPECT_EQ(Unit1.MediaName, "bad.wav");
  EXPECT_EQ(Form().MediaPlayer1->FileName, "/m/bad.wav");
  EXPECT_FALSE(Media().IsOpen());

  EXPECT_EQ(Unit1.MediaLength, 5000);
  EXPECT_EQ(Unit1.SeekStep, 500);
  EXPECT_EQ(Form().ProgressBar1->Max(), 5000);
  EXPECT_EQ(Eye(), "ins");
  EXPECT_EQ(Unit1.NameLength, 8);
  EXPECT_EQ(Held(), U"good.wav");
  EXPECT_TRUE(Form().Timer1->Enabled());
}

TEST_F(OpenCommand, FailedOpenWhenIdleLeavesTheWindowIdle) {
  Media().AddBadFile("/m/bad.wav", "");
  Dialogs().Choose("/m/bad.wav");
  Run(&TForm1::SpeedButton1Click);

  ASSERT_EQ(Dialogs().Messages.size(), 1u);
  EXPECT_EQ(Dialogs().Messages[0].Text, "Unknown error code.");
  EXPECT_EQ(Eye(), "play0");
  EXPECT_EQ(Unit1.NameLength, 0);
  EXPECT_EQ(Unit1.MediaLength, 0);
  EXPECT_EQ(Form().ProgressBar1->Max(), 100);
  EXPECT_FALSE(Form().Timer1->Enabled());
}

}  // namespace
