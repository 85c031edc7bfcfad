#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QDialog>
#include <QWidget>
#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "forms/Exception.h"
#include "tests/ui/ShownWindowFixture.h"

namespace {

QAccessibleInterface* Face(const TControl& control) {
  return QAccessible::queryAccessibleInterface(control.Widget());
}

// A screen reader's press, and the event loop's turn that runs its click.
void Press(const TControl& control) {
  Face(control)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  QCoreApplication::processEvents();
}

using AccessibilityTest = ShownWindowFixture;

// Each name reaches its own button's click, through the click's own path; none takes the focus.
TEST_F(AccessibilityTest, EachButtonIsANamedPushButtonWhosePressClicksIt) {
  const std::pair<const char*, int> kNames[] = {
      {"Open", 1},  {"Close", 2}, {"Play", 3}, {"Back", 4},   {"Forward", 5},
      {"Pause", 6}, {"Stop", 7},  {"Exit", 8}, {"Repeat", 9}, {"Colour", 10},
  };
  for (const auto& [name, number] : kNames) {
    SCOPED_TRACE(name);
    QAccessibleInterface* face = Face(Button(number));
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->role(), QAccessible::Button);
    EXPECT_EQ(face->text(QAccessible::Name).toStdString(), name);
    EXPECT_FALSE(face->state().focusable);
    EXPECT_EQ(face->actionInterface()->actionNames(),
              QStringList{QAccessibleActionInterface::pressAction()});
    Press(Button(number));
    EXPECT_EQ(TakeClicks(), std::vector<int>{number});
    EXPECT_EQ(QApplication::focusWidget(), nullptr);
  }
}

// The screen reader waits for the press's answer; a click that shows a modal dialog would keep
// it waiting as long as the dialog is open.
TEST_F(AccessibilityTest, APressAnswersAtOnceAndClicksFromTheEventLoop) {
  Face(Button(1))->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  EXPECT_TRUE(TakeClicks().empty());
  QCoreApplication::processEvents();
  EXPECT_EQ(TakeClicks(), std::vector<int>{1});
}

TEST_F(AccessibilityTest, APressThatFailsEndsInTheErrorBoxAsAClickDoes) {
  Button(3).OnClick = [](TObject*) { throw Exception("No MCI device open"); };
  Press(Button(3));
  ASSERT_EQ(Dialogs().Messages.size(), 1u);
  EXPECT_EQ(Dialogs().Messages[0].Text, "No MCI device open.");
}

// The mouse cannot reach a window that a modal dialog blocks; neither can a screen reader.
TEST_F(AccessibilityTest, APressDoesNothingWhileAModalDialogBlocksTheWindow) {
  {
    QDialog modal(Window());
    modal.setModal(true);
    modal.show();
    ASSERT_EQ(QApplication::activeModalWidget(), &modal);
    Press(Button(9));
    EXPECT_TRUE(TakeClicks().empty());
  }
  Press(Button(9));
  EXPECT_EQ(TakeClicks(), std::vector<int>{9});
}

// Pictures are decoration (their meaning is in the window's description); the label and the bar
// are told.
TEST_F(AccessibilityTest, TheWindowTellsItsControlsButNoPicture) {
  QAccessibleInterface* window = QAccessible::queryAccessibleInterface(Window());
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->role(), QAccessible::Window);
  std::vector<QAccessible::Role> roles;
  for (int i = 0; i < window->childCount(); ++i) {
    QAccessibleInterface* child = window->child(i);
    roles.push_back(child->role());
    EXPECT_EQ(window->indexOfChild(child), i);
    EXPECT_EQ(child->parent(), window);
  }
  std::vector<QAccessible::Role> expected(9, QAccessible::Button);
  expected.insert(expected.end(),
                  {QAccessible::StaticText, QAccessible::Button, QAccessible::ProgressBar});
  EXPECT_EQ(roles, expected);
  EXPECT_EQ(window->indexOfChild(Face(*Form().bez)), -1);

  QAccessibleValueInterface* bar = Face(*Form().ProgressBar1)->valueInterface();
  ASSERT_NE(bar, nullptr);
  Form().ProgressBar1->SetMax(245000);
  Form().ProgressBar1->SetPosition(81666);
  EXPECT_EQ(bar->minimumValue().toInt(), 0);
  EXPECT_EQ(bar->maximumValue().toInt(), 245000);
  EXPECT_EQ(bar->currentValue().toInt(), 81666);
}

class AccessibleStateTest : public WindowFixture {
 protected:
  void Open(const std::string& path) {
    Media().AddFile(path, 5000);
    Dialogs().Choose(path);
    Run(&TForm1::SpeedButton1Click);
  }
  std::string Description() {
    return QAccessible::queryAccessibleInterface(Form().Window())
        ->text(QAccessible::Description)
        .toStdString();
  }
  std::string LabelName() { return Face(*Form().Label1)->text(QAccessible::Name).toStdString(); }
};

// The description follows the eyes (and the repeat picture); the skin animation's pictures
// change nothing of it.
TEST_F(AccessibleStateTest, TheDescriptionSaysWhatTheEyesShow) {
  const auto run = [this](void (TForm1::*handler)(TObject*)) {
    return [this, handler] { Run(handler); };
  };
  struct Step {
    const char* what;
    std::function<void()> act;
    const char* description;
  };
  const Step kSteps[] = {
      {"animation ticks",
       [&] {
         for (int i = 0; i < 5; ++i) Run(&TForm1::Wav1Timer);
       },
       "idle"},
      {"play with nothing open", run(&TForm1::SpeedButton3Click), "idle"},
      {"open", [&] { Open("song.ogg"); }, "loaded"},
      {"play", run(&TForm1::SpeedButton3Click), "playing"},
      {"pause", run(&TForm1::SpeedButton6Click), "paused"},
      {"resume", run(&TForm1::SpeedButton6Click), "playing"},
      {"repeat", run(&TForm1::SpeedButton9Click), "playing, repeat on"},
      {"stop", run(&TForm1::SpeedButton7Click), "loaded, repeat on"},
      {"close", run(&TForm1::SpeedButton2Click), "idle, repeat on"},
      {"repeat off", run(&TForm1::SpeedButton9Click), "idle"},
  };
  EXPECT_EQ(Description(), "idle");
  for (const Step& s : kSteps) {
    SCOPED_TRACE(s.what);
    s.act();
    EXPECT_EQ(Description(), s.description);
  }
}

// The label is named by the whole name, which the marquee's steps leave alone (so a screen reader
// hears of it once per medium), and by nothing once the medium is closed.
TEST_F(AccessibleStateTest, TheLabelIsNamedByTheWholeNameNotTheSlice) {
  EXPECT_EQ(LabelName(), "");
  Open("Гроза над рекой.ogg");
  EXPECT_EQ(LabelName(), "Гроза над рекой.ogg");
  std::vector<std::string> slices;
  for (int tick = 0; tick < 80; ++tick) {
    Run(&TForm1::Timer1Timer);
    slices.push_back(Form().Label1->Caption());
    EXPECT_EQ(LabelName(), "Гроза над рекой.ogg");
  }
  EXPECT_NE(std::find(slices.begin(), slices.end(), "над рекой.ogg"), slices.end());

  Run(&TForm1::SpeedButton2Click);
  EXPECT_EQ(LabelName(), "");
}

}  // namespace
