#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QWidget>
#include <QtTest/QTest>
#include <array>
#include <vector>

#include "tests/support/WindowFixture.h"

// The window shown on the offscreen desktop, driven by mouse events that Qt routes as it would
// real ones (QTEST_QPA_MOUSE_HANDLING), with every button's click recorded instead of run.
class ShownWindowFixture : public WindowFixture {
 protected:
  void SetUp() override {
    // The skin animation would show and hide pictures under the pointer.
    Form().Wav1->SetEnabled(false);
    for (int n = 1; n <= 10; ++n) Button(n).OnClick = [this, n](TObject*) { clicks_.push_back(n); };
    Form().Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Form().Window()));
    QCoreApplication::processEvents();
    // Qt sends a control its enter event only once a move within this window has told it where
    // the pointer was, and drops a move to where the pointer already is: two distinct moves.
    QTest::mouseMove(Form().Window(), QPoint(400, 5));
    QTest::mouseMove(Form().Window(), QPoint(401, 5));
  }

  TSpeedButton& Button(int n) {
    const std::array<TSpeedButton*, 10> buttons = {
        Form().SpeedButton1.get(), Form().SpeedButton2.get(), Form().SpeedButton3.get(),
        Form().SpeedButton4.get(), Form().SpeedButton5.get(), Form().SpeedButton6.get(),
        Form().SpeedButton7.get(), Form().SpeedButton8.get(), Form().SpeedButton9.get(),
        Form().SpeedButton10.get()};
    return *buttons.at(n - 1);
  }

  // The numbers of the buttons whose click ran, in order; and forgets them.
  std::vector<int> TakeClicks() { return std::exchange(clicks_, {}); }

  QWidget* Window() { return Form().Window(); }

 private:
  std::vector<int> clicks_;
};
