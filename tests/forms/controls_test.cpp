#include <gtest/gtest.h>

#include <QCursor>
#include <QEvent>
#include <QImage>
#include <QProgressBar>
#include <QRegion>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "forms/Image.h"
#include "forms/Label.h"
#include "forms/ProgressBar.h"
#include "forms/SpeedButton.h"
#include "tests/forms/FormsFixture.h"
#include "tests/support/PaintWatch.h"

namespace {

using ControlsTest = FormsFixture;

TEST_F(ControlsTest, ProgressBarHoldsItsPositionWithinTheRange) {
  struct Case {
    int max;
    int position;
    std::optional<int> laterMax;
    int held;
  };
  // clang-format off
  const Case kCases[] = {
      {100,  40,   {}, 40},
      {100,  -5,   {}, 0},
      {100,  150,  {}, 100},
      {100,  100,  {}, 100},
      {100,  80,   50, 50},
      {100,  80,   90, 80},
      {0,    10,   {}, 0},
      {100,  30,   0,  0},
      {7000, 6999, {}, 6999},
  };
  // clang-format on
  TForm& form = MakeForm(20, 100);
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << "max " << c.max << " position " << c.position);
    TProgressBar bar(form, {0, 0, 7, 100});
    bar.SetMax(c.max);
    bar.SetPosition(c.position);
    if (c.laterMax) bar.SetMax(*c.laterMax);
    EXPECT_EQ(bar.Position(), c.held);

    // What the desktop's bar shows: the held value, and never Qt's busy animation, which it
    // plays for an empty range.
    const auto* shown = qobject_cast<const QProgressBar*>(bar.Widget());
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->minimum(), 0);
    EXPECT_GT(shown->maximum(), shown->minimum());
    EXPECT_EQ(shown->value(), c.held);
    EXPECT_EQ(shown->orientation(), Qt::Vertical);
  }
}

// Controls of every kind stacked on one box: the pointer finds the newest one shown, whatever
// its kind, and hiding it hands the box to the one made before.
TEST_F(ControlsTest, TheNewestShownControlHoldsTheBox) {
  TForm& form = MakeForm(40, 40);
  const TBounds box{10, 10, 20, 20};
  const QPoint centre(20, 20);
  std::vector<std::unique_ptr<TControl>> stack;
  stack.push_back(std::make_unique<TImage>(form, box, "", false, true));
  stack.push_back(std::make_unique<TSpeedButton>(form, box));
  stack.push_back(std::make_unique<TLabel>(form, box, TFontSpec{"Sans", 12, clBlack}));
  stack.push_back(std::make_unique<TProgressBar>(form, box));
  stack.push_back(std::make_unique<TImage>(form, box, "", false, false));
  EXPECT_FALSE(stack.back()->Visible());
  EXPECT_EQ(form.Client()->childAt(centre), stack[3]->Widget());
  stack.back()->Show();
  for (auto top = stack.rbegin(); top != stack.rend(); ++top) {
    SCOPED_TRACE(testing::Message() << "control " << stack.rend() - top);
    EXPECT_TRUE((*top)->Visible());
    EXPECT_EQ(form.Client()->childAt(centre), (*top)->Widget());
    (*top)->Hide();
    EXPECT_FALSE((*top)->Visible());
  }
  EXPECT_EQ(form.Client()->childAt(centre), nullptr);
}

// Setting the state a picture or the label already has redraws nothing. Each step pairs that
// with a real change elsewhere, whose paint shows that every pending paint has happened.
TEST_F(ControlsTest, UnchangedStateRedrawsNothing) {
  QTemporaryDir dir;
  const QString picture = dir.filePath("p.bmp");
  ASSERT_TRUE(SavePicture(picture, {20, 20}, Qt::red));

  TForm& form = MakeForm(100, 20);
  const QRect imageBox(0, 0, 20, 20);
  const QRect labelBox(40, 0, 40, 20);
  TImage image(form, {0, 0, 20, 20}, picture.toStdString(), false, true);
  TLabel label(form, {40, 0, 40, 20}, {"Sans", 12, clBlack});
  ASSERT_TRUE(ShowDrawn(form));
  // A shown picture is drawn alone, without the form beneath it: each is watched.
  PaintWatch client(form.Client()), imagePaints(image.Widget()), labelPaints(label.Widget());
  auto painted = [&] {
    return client.Painted() + imagePaints.Painted().translated(imageBox.topLeft()) +
           labelPaints.Painted().translated(labelBox.topLeft());
  };

  struct Step {
    const char* what;
    std::function<void()> unchanged;
    QRect untouched;
    std::function<void()> change;
    QRect changed;
  };
  const Step kSteps[] = {
      {"show a shown picture", [&] { image.Show(); }, imageBox, [&] { label.SetCaption("a"); },
       labelBox},
      {"same text", [&] { label.SetCaption("a"); }, labelBox, [&] { image.Hide(); }, imageBox},
      {"hide a hidden picture", [&] { image.Hide(); }, imageBox, [&] { label.SetCaption("b"); },
       labelBox},
      {"same colour", [&] { label.SetFontColor(clBlack); }, labelBox, [&] { image.Show(); },
       imageBox},
  };
  for (const Step& step : kSteps) {
    SCOPED_TRACE(step.what);
    for (PaintWatch* watch : {&client, &imagePaints, &labelPaints}) watch->Reset();
    step.unchanged();
    step.change();
    ASSERT_TRUE(QTest::qWaitFor([&] { return painted().intersects(step.changed); }, 5000));
    EXPECT_FALSE(painted().intersects(step.untouched));
  }
}

// A picture drawn over the form hides what lies beneath only where it sets every pixel of its
// box: without alpha and not smaller than the box, or stretched. Only then may its appearing
// leave the form beneath undrawn; a hidden one, blank in place, lets the form be drawn again.
TEST_F(ControlsTest, OnlyAPictureThatFillsItsBoxLeavesTheFormBeneathUndrawn) {
  struct Case {
    const char* what;
    QSize size;
    QImage::Format format;
    bool stretch;
    bool covers;
  };
  const Case kCases[] = {
      {"opaque, its box's size", {20, 20}, QImage::Format_RGB32, false, true},
      {"opaque, larger and cut", {30, 30}, QImage::Format_RGB32, false, true},
      {"opaque, smaller", {10, 20}, QImage::Format_RGB32, false, false},
      {"opaque, smaller and stretched", {10, 10}, QImage::Format_RGB32, true, true},
      {"with alpha", {20, 20}, QImage::Format_ARGB32, false, false},
  };
  QTemporaryDir dir;
  TForm& form = MakeForm(60, 40);
  ASSERT_TRUE(ShowDrawn(form));
  const QRect box(10, 10, 20, 20);
  const QRect other(40, 10, 10, 10);
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    QImage picture(c.size, c.format);
    picture.fill(c.format == QImage::Format_ARGB32 ? QColor(255, 0, 0, 128) : QColor(Qt::red));
    const QString path = dir.filePath(QString::fromLatin1(c.what) + ".png");
    ASSERT_TRUE(picture.save(path));
    TImage image(form, {box.x(), box.y(), box.width(), box.height()}, path.toStdString(), c.stretch,
                 false);
    // A change elsewhere shows when the form has drawn all that is pending.
    TImage marker(form, {other.x(), other.y(), other.width(), other.height()}, "", false, false);
    QCoreApplication::processEvents();
    PaintWatch beneath(form.Client());
    for (const bool shown : {true, false}) {
      SCOPED_TRACE(shown ? "shown" : "hidden");
      beneath.Reset();
      if (shown)
        image.Show();
      else
        image.Hide();
      if (marker.Visible())
        marker.Hide();
      else
        marker.Show();
      ASSERT_TRUE(QTest::qWaitFor([&] { return beneath.Painted().intersects(other); }, 5000));
      EXPECT_EQ(beneath.Painted().intersects(box), !(shown && c.covers));
    }
  }
}

// A window the pointer has never crossed is told nothing of it; asked once, it hides and shows a
// picture in place while the pointer rests away from the picture's box, and through Qt (which
// hides the widget itself) while it rests in the box.
TEST_F(ControlsTest, AWindowThePointerNeverCrossedAsksWhereItIs) {
  struct Case {
    const char* where;
    QPoint restingAt;  // from the form's outer corner
    bool throughQt;
  };
  const Case kCases[] = {
      {"outside the window", {200, 200}, false},
      {"in the window, away from the box", {5, 5}, false},
      {"in the box", {20, 20}, true},
  };
  constexpr QPoint kFormAt(300, 300);
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.where);
    QCursor::setPos(kFormAt + c.restingAt);
    TFormSettings settings;
    settings.ClientWidth = 60;
    settings.ClientHeight = 40;
    settings.Left = kFormAt.x();
    settings.Top = kFormAt.y();
    TForm& form = MakeForm(settings);
    TImage image(form, {10, 10, 20, 20}, "", false, true);
    ASSERT_TRUE(ShowDrawn(form));
    // The window's frame, if any, moves the client area by a few pixels; each case still holds.
    const QPoint at = form.Client()->mapFromGlobal(QCursor::pos());
    ASSERT_EQ(image.Widget()->geometry().contains(at), c.throughQt);
    ASSERT_EQ(form.Client()->rect().contains(at), c.restingAt.x() < 60);
    for (int i = 0; i < 2; ++i) {
      image.Hide();
      EXPECT_EQ(image.Widget()->isHidden(), c.throughQt);
      image.Show();
      EXPECT_FALSE(image.Widget()->isHidden());
    }
  }
}

}  // namespace
