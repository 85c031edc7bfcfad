/*
 * Mouse events are sent to fixed points of the shown window, and the button numbers TakeClicks
 * hands back are compared with those expected to run. The tests settle which control owns a point
 * where boxes overlap, which sequences of press, move and release make a click, and what follows
 * when a handler throws. The points are plain window coordinates, so a change of layout calls for
 * new ones here.
 */
#include <gtest/gtest.h>

#include <QPoint>
#include <QtTest/QTest>
#include <functional>
#include <vector>

#include "forms/Exception.h"
#include "tests/ui/ShownWindowFixture.h"

namespace {

using RoutingTest = ShownWindowFixture;

// A height that crosses all ten buttons, so the cases on this row differ by column alone.
constexpr int kButtonRow = 118;

// Where a left click lands: the button whose click runs, or 0 for none.
TEST_F(RoutingTest, ClickGoesToTheLastShownControlHoldingThePointer) {
  struct Case {
    QPoint at;
    bool fireShown;
    int runs;
  };
  // Neighbouring columns pin the edges: 341 still runs button 9 while 342 runs nothing. On row 109
  // the label takes columns 72 to 328, so 71 and 329 reach the buttons again.
  const Case kCases[] = {
      {{80, kButtonRow}, false, 1},  // inside one button only
      {{94, kButtonRow}, false, 2},  // shared columns: the later button of the table
      {{125, kButtonRow}, false, 3},
      {{156, kButtonRow}, false, 4},
      {{187, kButtonRow}, false, 5},
      {{218, kButtonRow}, false, 6},
      {{248, kButtonRow}, false, 7},
      {{249, kButtonRow}, false, 7},
      {{280, kButtonRow}, false, 8},
      {{310, kButtonRow}, false, 9},
      {{311, kButtonRow}, false, 9},
      {{341, kButtonRow}, false, 9},
      {{63, kButtonRow}, false, 10},
      {{64, kButtonRow}, false, 10},
      {{342, kButtonRow}, false, 0},  // the skin beside the last button
      {{200, 128}, false, 5},         // the buttons' bottom row
      {{72, 109}, false, 0},          // row 109 under the label's box
      {{200, 109}, false, 0},
      {{328, 109}, false, 0},
      {{71, 109}, false, 1},  // beside the label's box
      {{329, 109}, false, 9},
      {{42, kButtonRow}, false, 10},  // Fire hidden: the colour button
      {{42, kButtonRow}, true, 0},    // Fire shown: the picture takes it
      {{43, kButtonRow}, true, 10},   // right of Fire's box
      {{3, kButtonRow}, false, 0},    // the progress bar
      {{3, kButtonRow}, true, 0},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message()
                 << "at " << c.at.x() << "," << c.at.y() << (c.fireShown ? " with Fire" : ""));
    // One window serves the whole table, so Fire is set for every row; left shown by one case, it
    // would take the click at column 42 in another.
    if (c.fireShown)
      Form().Fire->Show();
    else
      Form().Fire->Hide();
    QTest::mouseClick(Window(), Qt::LeftButton, {}, c.at);
    // A 0 becomes an empty list, not a list holding 0.
    EXPECT_EQ(TakeClicks(), c.runs ? std::vector<int>{c.runs} : std::vector<int>{});
  }
}

TEST_F(RoutingTest, TheProgressBarLiesAboveEverything) {
  Form().Fire->Show();
  for (const QPoint at : {QPoint(0, 0), QPoint(6, 64), QPoint(6, 128)})
    EXPECT_EQ(Window()->childAt(at), Form().ProgressBar1->Widget());
  // Column 7 is the first beyond the bar. Finding Fire here proves it was visible while the bar
  // was checked above.
  EXPECT_EQ(Window()->childAt(7, 64), Form().Fire->Widget());
}

// Press, moves and release on SpeedButton3 (columns 125 to 156) and around it.
TEST_F(RoutingTest, OnlyAReleaseInsideThePressedButtonClicks) {
  const QPoint on(140, kButtonRow);
  const QPoint out(140, 60);
  const QPoint neighbour(110, kButtonRow);  // SpeedButton2
  using Gesture = std::function<void(QWidget*)>;
  struct Case {
    const char* what;
    Gesture gesture;
    std::vector<int> runs;
  };
  // The press and the release must both fall on the button; the way between them does not matter,
  // so leaving and coming back still gives {3}. A double click runs the handler twice, while the
  // right and middle buttons run nothing.
  const Case kCases[] = {
      {"click", [&](QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, on); }, {3}},
      {"press, move out, release",
       [&](QWidget* w) {
         QTest::mousePress(w, Qt::LeftButton, {}, on);
         QTest::mouseMove(w, out);
         QTest::mouseRelease(w, Qt::LeftButton, {}, out);
       },
       {}},
      {"press, out and back in, release",
       [&](QWidget* w) {
         QTest::mousePress(w, Qt::LeftButton, {}, on);
         QTest::mouseMove(w, out);
         QTest::mouseMove(w, on);
         QTest::mouseRelease(w, Qt::LeftButton, {}, on);
       },
       {3}},
      {"press beside, release on it",
       [&](QWidget* w) {
         QTest::mousePress(w, Qt::LeftButton, {}, out);
         QTest::mouseMove(w, on);
         QTest::mouseRelease(w, Qt::LeftButton, {}, on);
       },
       {}},
      {"press on the neighbour, release on it",
       [&](QWidget* w) {
         QTest::mousePress(w, Qt::LeftButton, {}, neighbour);
         QTest::mouseMove(w, on);
         QTest::mouseRelease(w, Qt::LeftButton, {}, on);
       },
       {}},
      {"double click", [&](QWidget* w) { QTest::mouseDClick(w, Qt::LeftButton, {}, on); }, {3, 3}},
      {"right click", [&](QWidget* w) { QTest::mouseClick(w, Qt::RightButton, {}, on); }, {}},
      {"middle click", [&](QWidget* w) { QTest::mouseClick(w, Qt::MiddleButton, {}, on); }, {}},
      {"right double click",
       [&](QWidget* w) { QTest::mouseDClick(w, Qt::RightButton, {}, on); },
       {}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    c.gesture(Window());
    EXPECT_EQ(TakeClicks(), c.runs);
  }
}

// A click whose handler fails shows the box; the next click runs as before.
TEST_F(RoutingTest, AFailingClickIsReportedAndTheNextOneRuns) {
  // This takes the place of the handler that records button 3, so the failing click leaves no
  // number and the final list holds 4 alone.
  Button(3).OnClick = [](TObject*) { throw Exception("No MCI device open"); };
  QTest::mouseClick(Window(), Qt::LeftButton, {}, QPoint(140, kButtonRow));
  ASSERT_EQ(Dialogs().Messages.size(), 1u);
  EXPECT_EQ(Dialogs().Messages[0].Caption, "ТВЛ");
  // The box adds the full stop; the thrown text has none.
  EXPECT_EQ(Dialogs().Messages[0].Text, "No MCI device open.");

  QTest::mouseClick(Window(), Qt::LeftButton, {}, QPoint(170, kButtonRow));
  EXPECT_EQ(TakeClicks(), std::vector<int>{4});
}

}  // namespace
