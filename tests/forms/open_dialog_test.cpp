#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <functional>

#include "forms/NameFilters.h"
#include "forms/OpenDialog.h"
#include "forms/Timer.h"
#include "tests/forms/FormsFixture.h"
#include "tests/forms/WhenOpen.h"

namespace {

using OpenDialogTest = FormsFixture;

const char kPlayerFilter[] =
    "All files|*.mid;*.rmi;*.midi;*.mpeg;*.mpg;*.m1v;*.mp2;*.mpa;*.mpe;*.vob;*.ogg;*.ogm;*.wav;"
    "*.snd;*.au;*.aif;*.aifc;*.aiff;*.wma;*.mp3;*.asf;*.wm;*.wma;*.wmv;*.wmd;*.avi;*.wmv;"
    "|Movie|*.mpeg;*.mpg;*.m1v;*.mp2;*.mpa;*.mpe;*.vob|Ogg|*.ogg;*.ogm"
    "|Audio|*.wav;*.snd;*.au;*.aif;*.aifc;*.aiff;*.wma;*.mp3|WM file|*.asf;*.wm;*.wma;*.wmv;*.wmd"
    "|Video|*.avi;*.wmv|MIDI|*.mid;*.rmi;*.midi";

TEST_F(OpenDialogTest, ExecutePassesItsSettingsAndRemembersTheChoice) {
  TForm& form = MakeForm(10, 10);
  TOpenDialog dialog(form);
  dialog.Title = "Выбери медиа файл";
  dialog.Filter = kPlayerFilter;
  dialog.FilterIndex = 3;
  dialog.FileName = "/music/old.ogg";

  Dialogs().Choose("/music/Ёлка.mp3", 4);
  ASSERT_TRUE(dialog.Execute());
  ASSERT_EQ(Dialogs().Requests.size(), 1u);
  const OpenDialogRequest& asked = Dialogs().Requests[0];
  EXPECT_EQ(asked.Title, "Выбери медиа файл");
  EXPECT_EQ(asked.Filter, kPlayerFilter);
  EXPECT_EQ(asked.FilterIndex, 3);
  EXPECT_EQ(asked.FileName, "/music/old.ogg");
  EXPECT_EQ(dialog.FileName, "/music/Ёлка.mp3");
  EXPECT_EQ(dialog.FilterIndex, 4);

  // The next time offers the last choice; cancelling keeps it.
  Dialogs().Cancel();
  EXPECT_FALSE(dialog.Execute());
  ASSERT_EQ(Dialogs().Requests.size(), 2u);
  EXPECT_EQ(Dialogs().Requests[1].FileName, "/music/Ёлка.mp3");
  EXPECT_EQ(Dialogs().Requests[1].FilterIndex, 4);
  EXPECT_EQ(dialog.FileName, "/music/Ёлка.mp3");
  EXPECT_EQ(dialog.FilterIndex, 4);
}

TEST(QtNameFilters, OneFilterPerEntryInOrderWithoutEmptyOrRepeatedPatterns) {
  const QStringList expected = {
      "All files (*.mid *.rmi *.midi *.mpeg *.mpg *.m1v *.mp2 *.mpa *.mpe *.vob *.ogg *.ogm *.wav "
      "*.snd *.au *.aif *.aifc *.aiff *.wma *.mp3 *.asf *.wm *.wmv *.wmd *.avi)",
      "Movie (*.mpeg *.mpg *.m1v *.mp2 *.mpa *.mpe *.vob)",
      "Ogg (*.ogg *.ogm)",
      "Audio (*.wav *.snd *.au *.aif *.aifc *.aiff *.wma *.mp3)",
      "WM file (*.asf *.wm *.wma *.wmv *.wmd)",
      "Video (*.avi *.wmv)",
      "MIDI (*.mid *.rmi *.midi)",
  };
  EXPECT_EQ(forms::detail::QtNameFilters(kPlayerFilter), expected);
}

TEST_F(OpenDialogTest, QtFileDialogShowsTheRequestAndAcceptsATypedMissingFile) {
  TForm& form = MakeForm(10, 10);
  TTimer ticking(form, 10, true);
  int ticks = 0;
  ticking.OnTimer = [&](TObject*) { ++ticks; };

  QString title;
  QStringList filters;
  QString offered;
  bool placesShown = true;
  const QStringList qtFilters = forms::detail::QtNameFilters(kPlayerFilter);
  QTemporaryDir dir;
  const QString missing = dir.filePath("missing.avi");
  WhenOpen<QFileDialog> user([&](QFileDialog& d) {
    title = d.windowTitle();
    filters = d.nameFilters();
    offered = d.selectedNameFilter();  // the description only: the patterns are hidden
    auto* places = d.findChild<QWidget*>("sidebar");
    placesShown = places && places->isVisible();
    // The user waits a moment, picks another entry and types the name of a missing file.
    EXPECT_TRUE(QTest::qWaitFor([&] { return ticks >= 3; }, 5000));
    d.selectNameFilter(qtFilters[5]);
    d.findChild<QLineEdit*>("fileNameEdit")->setText(missing);
    static_cast<QDialog&>(d).accept();
  });

  const auto dialogs = MakeQtDialogs();
  const auto choice =
      dialogs->ChooseFile({"Выбери медиа файл", kPlayerFilter, 3, "/nonexistent/old.ogg"});
  ASSERT_TRUE(user.Found());
  EXPECT_EQ(title, "Выбери медиа файл");
  EXPECT_EQ(filters, qtFilters);
  EXPECT_EQ(offered, "Ogg");
  EXPECT_FALSE(placesShown);
  EXPECT_GE(ticks, 3);  // the timers went on while the dialog was open
  ASSERT_TRUE(choice.has_value());
  EXPECT_EQ(choice->FileName, missing.toStdString());
  EXPECT_EQ(choice->FilterIndex, 6);
}

TEST_F(OpenDialogTest, QtFileDialogCancelledChoosesNothing) {
  WhenOpen<QFileDialog> user([](QFileDialog& d) { d.reject(); });
  const auto choice = MakeQtDialogs()->ChooseFile({"t", kPlayerFilter, 1, ""});
  ASSERT_TRUE(user.Found());
  EXPECT_FALSE(choice.has_value());
}

}  // namespace
