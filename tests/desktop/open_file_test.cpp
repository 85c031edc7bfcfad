#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QWindow>
#include <QtTest/QTest>
#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "playback/PathLimit.h"
#include "tests/playback/PlaybackFixture.h"

namespace {

using Calls = std::vector<std::string>;

// A file given by the desktop goes through the open command without its dialog.
class OpenFile : public PlaybackFixture {
 protected:
  void OpenGiven(const std::string& path) {
    App().Dispatch([&] { Form().OpenFile(path); });
  }

  // Dropped on the play button's place, as a file manager drops it.
  void Drop(const std::string& path) {
    if (!Form().Visible()) {
      Form().Show();
      ASSERT_TRUE(QTest::qWaitForWindowExposed(Form().Window()));
    }
    QMimeData data;
    data.setData("text/uri-list", QByteArray::fromStdString("file://" + path + "\r\n"));
    QWindow* window = Form().Window()->windowHandle();
    const QPoint at(170, 118);
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &enter);
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &drop);
  }
};

TEST_F(OpenFile, LoadsAsTheDialogsChoiceWouldWithoutShowingIt) {
  Open("/m/first.ogg", 5000);
  Unit1.MarqueeStart = 3;
  Media().AddFile("/m/second.wav", 25);
  Media().ClearCalls();
  OpenGiven("/m/second.wav");
  EXPECT_EQ(Media().Calls(), (Calls{"close", "open /m/second.wav"}));
  EXPECT_EQ(Dialogs().Requests.size(), 1u) << "only the first open showed the dialog";
  EXPECT_EQ(Unit1.MediaPath, "/m/second.wav");
  EXPECT_EQ(Unit1.MediaName, "second.wav");
  EXPECT_EQ(Unit1.MediaLength, 25);
  EXPECT_EQ(Unit1.SeekStep, 2);
  EXPECT_EQ(Form().ProgressBar1->Max(), 25);
  EXPECT_EQ(Unit1.NameLength, 10);
  EXPECT_EQ(Unit1.MarqueeStart, -1);
  EXPECT_EQ(Eye(), "ins");
  EXPECT_TRUE(Form().Timer1->Enabled());
}

TEST_F(OpenFile, IsIgnoredWhileAMediumIsInPlay) {
  Open("/m/a.wav", 5000);
  Run(&TForm1::SpeedButton3Click);
  Media().AddFile("/m/b.wav", 25);
  for (const char* eye : {"play1", "play2"}) {
    SCOPED_TRACE(eye);
    const std::string before = State();
    Media().ClearCalls();
    OpenGiven("/m/b.wav");
    Drop("/m/b.wav");
    EXPECT_TRUE(Media().Calls().empty());
    EXPECT_EQ(State(), before);
    EXPECT_EQ(Unit1.MediaPath, "/m/a.wav");
    Run(&TForm1::SpeedButton6Click);
  }
}

TEST_F(OpenFile, AFileThatCannotBeOpenedShowsTheErrorBoxAsFromTheDialog) {
  Media().AddBadFile("/m/text.wav", "Could not determine type of stream.");
  OpenGiven("/m/text.wav");
  ASSERT_EQ(Dialogs().Messages.size(), 1u);
  EXPECT_EQ(Dialogs().Messages[0].Caption, "ТВЛ");
  EXPECT_EQ(Dialogs().Messages[0].Text, "Could not determine type of stream.");
  EXPECT_EQ(Eye(), "play0");
}

TEST_F(OpenFile, DroppedOnTheWindowOpensIt) {
  Media().AddFile("/m/dropped song.mp3", 4000);
  Drop("/m/dropped%20song.mp3");
  EXPECT_EQ(Media().Calls(), (Calls{"open /m/dropped song.mp3"}));
  EXPECT_EQ(Unit1.MediaName, "dropped song.mp3");
  EXPECT_EQ(Eye(), "ins");
}

// The system's own limits: PATH_MAX bytes with the terminating zero, NAME_MAX for each name.
TEST(PathLimit, IsTheSystemsOwnInItsOwnWords) {
  const std::string name255(255, 'n');
  std::string longest;  // 4095 bytes, no name longer than 255
  while (longest.size() + 256 <= 4095) longest += "/" + name255;
  longest += "/" + std::string(4095 - longest.size() - 1, 'x');
  ASSERT_EQ(longest.size(), 4095u);
  const std::pair<std::string, bool> kCases[] = {
      {"", true},
      {"/m/" + name255 + "/a.wav", true},
      {longest, true},
      {longest + "x", false},
      {"/m/" + name255 + "n.wav", false},
      {"/m/" + name255 + "n", false},
      {std::string(1 << 20, '/'), false},
  };
  for (const auto& [path, fits] : kCases) {
    SCOPED_TRACE(path.size());
    const auto refusal = PathTooLong(path);
    EXPECT_EQ(!refusal, fits);
    if (refusal) {
      EXPECT_EQ(*refusal, std::strerror(ENAMETOOLONG));
    }
  }
}

TEST_F(OpenFile, APathTheSystemWouldRefuseIsRefusedAtOnceAndTheFormerMediumStays) {
  Open("/m/first.ogg", 5000);
  const std::string tooLong = "/m/" + std::string(1 << 20, 'n') + ".wav";
  Media().ClearCalls();
  OpenGiven(tooLong);
  Drop(tooLong);
  EXPECT_TRUE(Media().Calls().empty());
  ASSERT_EQ(Dialogs().Messages.size(), 2u);
  for (const auto& message : Dialogs().Messages)
    EXPECT_EQ(message.Text, std::string(std::strerror(ENAMETOOLONG)) + ".");
  EXPECT_EQ(Unit1.MediaPath, "/m/first.ogg");
  EXPECT_EQ(Eye(), "ins");
}

}  // namespace
