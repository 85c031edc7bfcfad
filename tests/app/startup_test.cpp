#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <stdexcept>

#include "app/Startup.h"
#include "forms/Application.h"
#include "forms/Exception.h"
#include "forms/Form.h"
#include "tests/support/ScriptedApplication.h"
#include "tests/support/ScriptedDialogs.h"

namespace {

const TFormSettings kSmallWindow{
    .Caption = "w", .ClientWidth = 40, .ClientHeight = 30, .IconResource = ""};

// A main window whose construction runs `fail` half-way, as a window whose pictures or timers
// cannot be had would.
struct FailingForm : TForm {
  FailingForm(TApplication& app, const std::function<void()>& fail) : TForm(app, kSmallWindow) {
    fail();
  }
};

bool AnyWindowShown() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible()) return true;
  return false;
}

struct StartupFailure {
  const char* what;
  std::function<void()> fail;
  const char* shown;
};

TEST(StartupTest, FailureWhileCreatingTheWindowIsShownAndEndsWithZero) {
  const StartupFailure cases[] = {
      {"Exception", [] { throw EOutOfResources("Not enough timers available"); },
       "Not enough timers available."},
      {"EAbort is still a failure of start-up", [] { throw EAbort(); }, "Operation aborted."},
      {"other object", [] { throw 42; }, ""},
      {"std::exception", [] { throw std::runtime_error("bad"); }, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ScriptedApplication scripted;
    TApplication& app = scripted.App();
    ScriptedDialogs& seen = scripted.Dialogs();
    bool windowShownDuringBox = true;
    seen.WhileOpen = [&] { windowShownDuringBox = AnyWindowShown(); };

    const int code = RunApplication(app, [&](TApplication& a) {
      FailingForm* form = nullptr;
      a.CreateForm(form, c.fail);
    });

    EXPECT_EQ(code, 0);
    ASSERT_EQ(seen.Messages.size(), 1u);
    EXPECT_EQ(seen.Messages[0].Caption, "ТВЛ");
    EXPECT_EQ(seen.Messages[0].Text, c.shown);
    EXPECT_FALSE(windowShownDuringBox);
    EXPECT_EQ(app.MainForm(), nullptr);
    EXPECT_FALSE(AnyWindowShown());
  }
}

TEST(StartupTest, RunShowsTheMainWindowAndReturnsZeroOnTheQuitRequest) {
  ScriptedApplication scripted;
  TApplication& app = scripted.App();
  ScriptedDialogs& seen = scripted.Dialogs();
  bool shownInLoop = false;
  std::string iconText;

  const int code = RunApplication(app, [&](TApplication& a) {
    TForm* form = nullptr;
    a.CreateForm(form, kSmallWindow);
    EXPECT_FALSE(form->Visible());
    QTimer::singleShot(0, [&a, form, &shownInLoop, &iconText] {
      shownInLoop = form->Visible();
      iconText = form->Window()->windowIconText().toStdString();
      a.Terminate();
    });
  });

  EXPECT_EQ(code, 0);
  EXPECT_TRUE(shownInLoop);
  EXPECT_EQ(iconText, "ТВЛ");
  EXPECT_EQ(QGuiApplication::desktopFileName().toStdString(), kDesktopEntryId);
  EXPECT_TRUE(seen.Messages.empty());
  EXPECT_EQ(app.MainForm(), nullptr);
}

}  // namespace
