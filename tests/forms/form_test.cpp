#include <gtest/gtest.h>

#include <QRegion>
#include <QTemporaryDir>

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
