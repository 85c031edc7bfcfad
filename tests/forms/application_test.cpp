#include <gtest/gtest.h>

#include <QEventLoop>
#include <QTimer>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "forms/Exception.h"
#include "forms/Timer.h"
#include "tests/forms/FormsFixture.h"

namespace {

using ApplicationTest = FormsFixture;

TEST(ErrorBoxText, FullStopOnlyAfterACharacterSortingAfterIt) {
  const std::pair<std::string, std::string> kCases[] = {
      {"No MCI device open", "No MCI device open."},
      {"x.", "x."},
      {"x!", "x!"},
      {"", ""},
      {"x-", "x-"},     // '-' sorts before '.'
      {"x/", "x/."},    // '/' just after it
      {"шум", "шум."},  // bytes of a UTF-8 letter sort after every ASCII sign
  };
  for (const auto& [message, shown] : kCases) EXPECT_EQ(ErrorBoxText(message), shown) << message;
}

// What leaves a handler, and the box it leads to: none, or caption and text.
TEST_F(ApplicationTest, WhatLeavesAHandlerDecidesTheBox) {
  struct Case {
    const char* what;
    std::function<void()> handler;
    bool boxed;
    std::string caption;
    std::string text;
  };
  const Case kCases[] = {
      {"Exception", [] { throw Exception("No MCI device open"); }, true, "ТВЛ",
       "No MCI device open."},
      {"derived Exception", [] { throw EOutOfResources("Not enough timers available"); }, true,
       "ТВЛ", "Not enough timers available."},
      {"EAbort", [] { throw EAbort(); }, false, "", ""},
      {"std::runtime_error", [] { throw std::runtime_error("broken"); }, true, "Application Error",
       "broken."},
      {"int", [] { throw 42; }, true, "Application Error", "Unknown exception."},
      {"nothing", [] {}, false, "", ""},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    Dialogs().Messages.clear();
    App().Dispatch(c.handler);
    ASSERT_EQ(Dialogs().Messages.size(), c.boxed ? 1u : 0u);
    if (!c.boxed) continue;
    EXPECT_EQ(Dialogs().Messages[0].Caption, c.caption);
    EXPECT_EQ(Dialogs().Messages[0].Text, c.text);
  }
}

TEST_F(ApplicationTest, BoxCaptionFollowsTheTitle) {
  App().SetTitle("Другое");
  App().Dispatch([] { throw Exception("x"); });
  ASSERT_EQ(Dialogs().Messages.size(), 1u);
  EXPECT_EQ(Dialogs().Messages[0].Caption, "Другое");
}

// A timer whose every tick throws something else keeps ticking inside a running Qt loop.
TEST_F(ApplicationTest, LoopAndTimerGoOnAfterEachKindOfThrow) {
  TForm& form = MakeForm(10, 10);
  TTimer timer(form, 0, false);
  QEventLoop loop;
  const std::vector<std::function<void()>> kThrows = {
      [] { throw Exception("a"); },
      [] { throw EAbort(); },
      [] { throw std::runtime_error("b"); },
      [] { throw 42; },
  };
  const int kTicks = 2 * static_cast<int>(kThrows.size());
  int ticks = 0;
  timer.OnTimer = [&](TObject*) {
    const auto& raise = kThrows[ticks % kThrows.size()];
    if (++ticks == kTicks) loop.quit();
    raise();
  };
  timer.SetEnabled(true);
  // Only a safety net: the loop ends on the last tick well before this.
  QTimer::singleShot(10000, &loop, &QEventLoop::quit);
  loop.exec();

  EXPECT_EQ(ticks, kTicks);
  EXPECT_EQ(Dialogs().Messages.size(), 6u);  // every throw but the two EAborts
  EXPECT_TRUE(timer.Enabled());
}

// A close that reaches the form while a handler waits (X11 holds the desktop's request back with
// the input; other platforms deliver it as it comes) runs once that handler has returned.
TEST_F(ApplicationTest, AFormClosedWhileAHandlerWaitsClosesAfterIt) {
  TForm& form = MakeForm(10, 10);
  ASSERT_TRUE(ShowDrawn(form));
  bool waiting = false;
  std::vector<bool> closedWhileWaiting;
  form.OnClose = [&](TObject*, TCloseAction&) { closedWhileWaiting.push_back(waiting); };
  App().Dispatch([&] {
    waiting = true;
    QMetaObject::invokeMethod(
        form.Window(), [&] { form.Close(); }, Qt::QueuedConnection);
    for (int i = 0; i < 5; ++i) App().KeepResponding();
    waiting = false;
  });
  EXPECT_TRUE(closedWhileWaiting.empty());
  EXPECT_TRUE(form.Visible());
  for (int i = 0; i < 100 && closedWhileWaiting.empty(); ++i)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  EXPECT_EQ(closedWhileWaiting, std::vector<bool>{false});
}

// Whatever watches the window hears of each handler once it is over, also when a handler ran
// inside it (a tick during a modal dialog) or when it threw.
TEST_F(ApplicationTest, TheObserverRunsOnceTheLastHandlerHasReturned) {
  std::vector<std::string> seen;
  App().SetDispatchObserver([&] { seen.push_back(App().Dispatching() ? "inside" : "after"); });
  EXPECT_FALSE(App().Dispatching());
  App().Dispatch([&] {
    EXPECT_TRUE(App().Dispatching());
    App().Dispatch([&] { seen.push_back("nested"); });
    seen.push_back("outer");
  });
  App().Dispatch([] { throw Exception("No MCI device open"); });
  App().SetDispatchObserver(nullptr);
  App().Dispatch([] {});
  EXPECT_EQ(seen, (std::vector<std::string>{"nested", "outer", "after", "after"}));
}

}  // namespace
