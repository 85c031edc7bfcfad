#include <gtest/gtest.h>

#include <QAccessible>
#include <QCoreApplication>
#include <QCursor>
#include <QDialog>
#include <QEvent>
#include <QImage>
#include <QObject>
#include <QPoint>
#include <QScreen>
#include <QWidget>
#include <vector>

#include "tests/effects/WindowPixels.h"
#include "tests/ui/ShownWindowFixture.h"

namespace {

// The events of the given types that reach one widget, in order.
class EventLog : public QObject {
 public:
  EventLog(QWidget* widget, std::vector<QEvent::Type> types)
      : widget_(widget), types_(std::move(types)) {
    widget_->installEventFilter(this);
  }
  ~EventLog() override { widget_->removeEventFilter(this); }
  EventLog(const EventLog&) = delete;
  EventLog& operator=(const EventLog&) = delete;

  std::vector<QEvent::Type> Take() { return std::exchange(seen_, {}); }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    for (const QEvent::Type type : types_)
      if (event->type() == type) seen_.push_back(type);
    return false;
  }

 private:
  QWidget* widget_;
  std::vector<QEvent::Type> types_;
  std::vector<QEvent::Type> seen_;
};

// Fire (columns 0 to 42) over the colour button (42 to 64) and the skin, shown and hidden with
// the pointer resting away from its box, where it hides in place, or in it, where Qt's own show
// and hide run.
class PictureTogglesTest : public ShownWindowFixture {
 protected:
  static constexpr QPoint kAway{140, 118};       // on the play button
  static constexpr QPoint kOnFire{20, 60};       // Fire's box over the skin alone
  static constexpr QPoint kShared{42, 118};      // Fire's last column over the colour button
  static constexpr QPoint kButtonOnly{55, 118};  // the colour button beside Fire's box

  // Moves the pointer as the desktop does: the window sees the move, and Qt's own look-up of the
  // pointer finds it there too.
  void RestPointer(QPoint at) {
    QCursor::setPos(Window()->mapToGlobal(at));
    QCoreApplication::processEvents();
  }

  void Toggle(bool shown) {
    if (shown)
      Form().Fire->Show();
    else
      Form().Fire->Hide();
  }

  // What the desktop was given to show in Fire's box, once every pending paint has happened.
  QImage OnScreen() {
    EXPECT_TRUE(FlushPaints(Form().SpeedButton5->Widget()));
    const QRect box = Form().Fire->Widget()->geometry();
    return Window()
        ->screen()
        ->grabWindow(Window()->winId(), box.x(), box.y(), box.width(), box.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
  }

  QWidget* Fire() { return Form().Fire->Widget(); }
};

// Clicked at column 42 after each change: the shown picture takes the click and does nothing
// with it, the hidden one lets it through to the button; it draws over the skin only when shown.
TEST_F(PictureTogglesTest, AShownPictureTakesClicksAndDrawsAHiddenOneNeither) {
  struct Case {
    QPoint restingAt;
    bool shown;
  };
  const Case kCases[] = {
      {kAway, true}, {kAway, false},   {kOnFire, true}, {kOnFire, false},
      {kAway, true}, {kOnFire, false}, {kOnFire, true}, {kAway, false},
  };
  ASSERT_FALSE(Form().Fire->Visible());
  const QImage beneath = OnScreen();
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << (c.shown ? "shown" : "hidden") << " with the pointer at "
                                    << c.restingAt.x() << "," << c.restingAt.y());
    RestPointer(c.restingAt);
    Toggle(c.shown);
    EXPECT_EQ(Form().Fire->Visible(), c.shown);
    EXPECT_EQ(Window()->childAt(kShared) == Fire(), c.shown);
    const QImage shown = OnScreen();
    if (c.shown)
      EXPECT_GT(CountChanged(beneath, shown), 0);
    else
      EXPECT_EQ(shown, beneath);
    QTest::mouseClick(Window(), Qt::LeftButton, {}, kShared);
    EXPECT_EQ(TakeClicks(), c.shown ? std::vector<int>{} : std::vector<int>{10});
  }
}

// A picture that appears or goes under the resting pointer gives the button beneath the leave
// or the enter that a move would; one whose box the pointer is not in gives it nothing.
TEST_F(PictureTogglesTest, TheButtonBeneathHoversAsIfThePointerHadMoved) {
  struct Case {
    QPoint restingAt;
    bool shown;
    std::vector<QEvent::Type> button;  // the colour button's enter and leave
    bool buttonHovered;
    bool fireHovered;
  };
  const Case kCases[] = {
      {kShared, true, {QEvent::Leave}, false, true},
      {kShared, false, {QEvent::Enter}, true, false},
      {kButtonOnly, true, {}, true, false},
      {kButtonOnly, false, {}, true, false},
  };
  QWidget* button = Button(10).Widget();
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << (c.shown ? "shown" : "hidden") << " with the pointer at "
                                    << c.restingAt.x() << "," << c.restingAt.y());
    RestPointer(c.restingAt);
    EventLog crossings(button, {QEvent::Enter, QEvent::Leave});
    Toggle(c.shown);
    QCoreApplication::processEvents();
    EXPECT_EQ(crossings.Take(), c.button);
    EXPECT_EQ(button->underMouse(), c.buttonHovered);
    EXPECT_EQ(Fire()->underMouse(), c.fireHovered);
  }
}

// While a modal dialog holds the window, Qt gives it none of the pointer's moves; a picture that
// appears under the pointer once the dialog is gone still takes it from what lies beneath.
TEST_F(PictureTogglesTest, APointerMovedUnseenDuringADialogIsFoundAfterIt) {
  RestPointer(kAway);
  {
    QDialog dialog;
    dialog.setModal(true);
    dialog.setGeometry(700, 500, 50, 50);  // away from the window
    dialog.show();
    QCoreApplication::processEvents();
    RestPointer(kOnFire);
  }
  QCoreApplication::processEvents();
  Form().Fire->Show();
  QCoreApplication::processEvents();
  EXPECT_TRUE(Fire()->underMouse());
}

// Qt's own show of a child, and its hide of the one under the pointer, ask the X server where
// the pointer is. With the pointer away from the box no change goes through them; with it in the
// box every change does, so that the widgets beneath get their enter and leave.
TEST_F(PictureTogglesTest, OnlyAChangeUnderThePointerGoesThroughQtsShowAndHide) {
  struct Case {
    QPoint restingAt;
    bool throughQt;
  };
  const Case kCases[] = {{kAway, false}, {kButtonOnly, false}, {kOnFire, true}, {kShared, true}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << "pointer at " << c.restingAt.x() << "," << c.restingAt.y());
    RestPointer(c.restingAt);
    EventLog qts(Fire(), {QEvent::Show, QEvent::Hide});
    for (const bool shown : {true, false, true, false}) {
      Toggle(shown);
      EXPECT_EQ(Form().Fire->Visible(), shown);
      EXPECT_EQ(qts.Take().empty(), !c.throughQt);
    }
  }
}

// Screen readers are told of each change as Qt tells them of a show and a hide, and see the
// picture as not shown while it is hidden, whichever way it was; it stays out of the window's
// controls either way.
TEST_F(PictureTogglesTest, ScreenReadersSeeTheStateNotTheWay) {
  QAccessibleInterface* window = QAccessible::queryAccessibleInterface(Window());
  QAccessibleInterface* fire = QAccessible::queryAccessibleInterface(Fire());
  ASSERT_NE(window, nullptr);
  ASSERT_NE(fire, nullptr);
  for (const QPoint at : {kAway, kOnFire}) {
    SCOPED_TRACE(testing::Message() << "pointer at " << at.x() << "," << at.y());
    RestPointer(at);
    for (const bool shown : {true, false}) {
      Toggle(shown);
      EXPECT_EQ(fire->state().invisible, !shown);
      EXPECT_EQ(window->indexOfChild(fire), -1);
    }
  }
}

}  // namespace
