#include <gtest/gtest.h>

#include <QEvent>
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
  PaintWatch client(form.Client());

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
    client.Reset();
    step.unchanged();
    step.change();
    ASSERT_TRUE(QTest::qWaitFor([&] { return client.Painted().intersects(step.changed); }, 5000));
    EXPECT_FALSE(client.Painted().intersects(step.untouched));
  }
}

}  // namespace
