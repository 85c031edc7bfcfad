#include <gtest/gtest.h>

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QRegion>
#include <QTemporaryDir>
#include <QWindow>
#include <string>
#include <vector>

#include "forms/Image.h"
#include "tests/forms/FormsFixture.h"

namespace {

using FormTest = FormsFixture;

TFormSettings PlayerLike() {
  TFormSettings s;
  s.Caption = "ТОРВЕЛЬ";
  s.Left = 201;
  s.Top = 165;
  s.ClientWidth = 421;
  s.ClientHeight = 129;
  s.Color = clSkyBlue;
  s.TransparentColor = true;
  return s;
}

TEST_F(FormTest, FixedClientAreaPlaceAndCaptionOnlyTitleBar) {
  TForm& form = MakeForm(PlayerLike());
  ASSERT_TRUE(ShowDrawn(form));
  const QWidget* window = form.Window();
  EXPECT_EQ(form.Client()->size(), QSize(421, 129));
  EXPECT_EQ(window->minimumSize(), QSize(421, 129));
  EXPECT_EQ(window->maximumSize(), QSize(421, 129));
  EXPECT_EQ(window->pos(), QPoint(201, 165));
  EXPECT_EQ(window->windowTitle(), "ТОРВЕЛЬ");
  EXPECT_EQ(window->windowIconText(), "ТВЛ");

  const Qt::WindowFlags flags = window->windowFlags();
  EXPECT_TRUE(flags.testFlag(Qt::Window));
  EXPECT_TRUE(flags.testFlag(Qt::WindowTitleHint));
  EXPECT_TRUE(flags.testFlag(Qt::CustomizeWindowHint));
  for (const Qt::WindowType button :
       {Qt::WindowSystemMenuHint, Qt::WindowMinimizeButtonHint, Qt::WindowMaximizeButtonHint,
        Qt::WindowCloseButtonHint, Qt::WindowContextHelpButtonHint})
    EXPECT_FALSE(flags.testFlag(button)) << button;
}

TEST_F(FormTest, TitleSetLaterReachesTheMainFormsIconText) {
  TForm& form = MakeForm(10, 10);
  App().SetTitle("Другое");
  EXPECT_EQ(form.Window()->windowIconText(), "Другое");
  EXPECT_EQ(form.Window()->windowTitle(), "test");
}

TEST_F(FormTest, ClosingTheMainFormRunsOnCloseAndTerminates) {
  TForm& form = MakeForm(10, 10);
  ASSERT_TRUE(ShowDrawn(form));
  int closes = 0;
  form.OnClose = [&](TObject* sender, TCloseAction&) {
    EXPECT_EQ(sender, &form);
    ++closes;
  };
  form.Close();
  EXPECT_EQ(closes, 1);
  EXPECT_FALSE(form.Visible());
  EXPECT_TRUE(App().Terminated());
}

TEST_F(FormTest, CaNoneKeepsTheFormOpen) {
  TForm& form = MakeForm(10, 10);
  ASSERT_TRUE(ShowDrawn(form));
  form.OnClose = [](TObject*, TCloseAction& action) { action = TCloseAction::caNone; };
  form.Close();
  EXPECT_TRUE(form.Visible());
  EXPECT_FALSE(App().Terminated());
}

TEST_F(FormTest, OnlyAFormThatIsNotTheMainOneClosesWithoutTerminating) {
  MakeForm(10, 10);
  TForm& second = MakeForm(10, 10);
  ASSERT_TRUE(ShowDrawn(second));
  second.Close();
  EXPECT_FALSE(second.Visible());
  EXPECT_FALSE(App().Terminated());
}

// A client area larger than what its controls cover leaves that strip out of the window's shape:
// there it is see-through and click-through.
TEST_F(FormTest, ColourKeyLeavesTheUncoveredStripOut) {
  QTemporaryDir dir;
  const QString picture = dir.filePath("p.bmp");
  ASSERT_TRUE(SavePicture(picture, {30, 20}, Qt::red));

  struct Case {
    const char* what;
    QSize client;
    QRegion shape;  // empty: the whole window
  };
  const Case kCases[] = {
      {"covered", {30, 20}, {}},
      {"wider", {50, 20}, QRegion(0, 0, 30, 20)},
      {"taller", {30, 35}, QRegion(0, 0, 30, 20)},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    TFormSettings keyed = PlayerLike();
    keyed.ClientWidth = c.client.width();
    keyed.ClientHeight = c.client.height();
    TForm& form = MakeForm(keyed);
    {
      // The picture goes before its form, which would otherwise delete its widget.
      TImage image(form, {0, 0, 30, 20}, picture.toStdString(), false, true);
      ASSERT_TRUE(ShowDrawn(form));
      EXPECT_EQ(form.Window()->mask(), c.shape);
    }
    App().DestroyForms();
  }
}

TEST_F(FormTest, WithoutColourKeyTheWholeWindowIsDrawn) {
  TFormSettings opaque = PlayerLike();
  opaque.TransparentColor = false;
  TForm& form = MakeForm(opaque);
  ASSERT_TRUE(ShowDrawn(form));
  EXPECT_TRUE(form.Window()->mask().isEmpty());
}

}  // namespace

namespace {

// A drag over the form's window at a point, and its drop there, as the desktop delivers them.
bool Drop(TForm& form, const QByteArray& uriList, QPoint at) {
  QMimeData data;
  data.setData("text/uri-list", uriList);
  QWindow* window = form.Window()->windowHandle();
  QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(window, &enter);
  QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(window, &drop);
  return drop.isAccepted();
}

TEST_F(FormTest, AFileDroppedOnAControlReachesTheFormAsItsFirstLocalFile) {
  QTemporaryDir dir;
  const QString picture = dir.filePath("p.png");
  ASSERT_TRUE(SavePicture(picture, {40, 20}, Qt::red));
  TForm& form = MakeForm(40, 20);
  TImage image(form, {0, 0, 40, 20}, picture.toStdString(), false, true);
  ASSERT_TRUE(ShowDrawn(form));

  EXPECT_FALSE(Drop(form, "file:///a\r\n", {5, 5})) << "taken with no handler to take it";

  std::vector<std::string> dropped;
  form.OnDropFile = [&](TObject* sender, const std::string& path) {
    EXPECT_EQ(sender, &form);
    dropped.push_back(path);
  };
  EXPECT_TRUE(Drop(form, "http://x/a\r\nfile:///music/b%E9.ogg\r\nfile:///c\r\n", {5, 5}));
  EXPECT_FALSE(Drop(form, "http://x/a\r\n", {30, 15}));
  EXPECT_EQ(dropped, std::vector<std::string>{"/music/b\xE9.ogg"});
}

}  // namespace
