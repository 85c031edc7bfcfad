#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>
#include <QtTest/QTest>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "forms/Application.h"
#include "forms/Form.h"
#include "forms/SpeedButton.h"
#include "forms/Timer.h"

// Xlib's macros clash with Qt's and GoogleTest's names: it comes last.
#include "tests/e2e/XServer.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

XServer* server = nullptr;

// Plays the window manager's part: pings a window the way mutter and kwin do, and watches the
// root window for the answer, which comes to whoever listens to the root's structure.
class PingingManager {
 public:
  PingingManager() : display_(XOpenDisplay(server->Name().c_str())) {
    XSelectInput(display_, DefaultRootWindow(display_), StructureNotifyMask);
  }
  ~PingingManager() { XCloseDisplay(display_); }

  void Ping(Window w, long stamp) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = w;
    event.xclient.message_type = Atom("WM_PROTOCOLS");
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(Atom("_NET_WM_PING"));
    event.xclient.data.l[1] = stamp;
    event.xclient.data.l[2] = static_cast<long>(w);
    XSendEvent(display_, w, False, NoEventMask, &event);
    XFlush(display_);
  }

  bool Answered(long stamp) {
    while (XPending(display_)) {
      XEvent event;
      XNextEvent(display_, &event);
      if (event.type == ClientMessage &&
          event.xclient.data.l[0] == static_cast<long>(Atom("_NET_WM_PING")) &&
          event.xclient.data.l[1] == stamp)
        return true;
    }
    return false;
  }

 private:
  ::Atom Atom(const char* name) { return XInternAtom(display_, name, False); }
  Display* display_;
};

TEST(KeepResponding, AnswersTheDesktopWhileNoOtherHandlerRunsAndAHeldCloseFollows) {
  int argc = 1;
  char name[] = "responding";
  char* argv[] = {name, nullptr};
  TApplication app(argc, argv);
  app.Initialize();
  TForm* form = nullptr;
  TFormSettings settings;
  settings.Caption = "waiting";
  settings.ClientWidth = 100;
  settings.ClientHeight = 40;
  app.CreateForm(form, settings);
  TSpeedButton button(*form, {0, 0, 100, 40});
  TTimer timer(*form, 20, true);

  bool waiting = false;
  std::vector<std::string> ran;  // what ran, and whether it ran inside the waiting handler
  auto note = [&](const std::string& what) { ran.push_back(what + (waiting ? " inside" : "")); };
  timer.OnTimer = [&](TObject*) { note("tick"); };
  button.OnClick = [&](TObject*) { note("click"); };
  form->OnClose = [&](TObject*, TCloseAction&) { note("close"); };
  form->Show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form->Window()));
  const Window window = form->Window()->winId();

  PingingManager manager;
  bool answered = false;
  app.Dispatch([&] {
    waiting = true;
    manager.Ping(window, 4242);
    server->Click(window, 50, 20);
    server->RequestClose(window);
    // Long enough for many ticks to fall due; a hang guard only past that.
    const auto ticksDue = Clock::now() + 400ms;
    const auto guard = Clock::now() + 60s;
    while ((!answered || Clock::now() < ticksDue) && Clock::now() < guard) {
      app.KeepResponding();
      answered = answered || manager.Answered(4242);
      std::this_thread::sleep_for(10ms);
    }
    waiting = false;
  });
  EXPECT_TRUE(answered) << "the ping went unanswered while the handler waited";
  EXPECT_TRUE(form->Visible()) << "the close ran before the waiting handler returned";

  const auto guard = Clock::now() + 60s;
  auto seen = [&](const std::string& what) {
    return std::find(ran.begin(), ran.end(), what) != ran.end();
  };
  while (!(seen("close") && seen("click") && seen("tick")) && Clock::now() < guard)
    QApplication::processEvents(QEventLoop::AllEvents, 50);
  for (const std::string& what : ran) EXPECT_EQ(what.find("inside"), std::string::npos) << what;
  EXPECT_TRUE(seen("close")) << "the held close was lost";
  EXPECT_TRUE(seen("click")) << "the click was lost";
  EXPECT_TRUE(seen("tick")) << "the timer stopped";
}

}  // namespace

// The tests need a real X server, and Qt must meet it when it starts.
int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // Listing them, as CTest does to find them, needs none: a build machine has no Xvfb.
  if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();
  XServer x;
  server = &x;
  qputenv("DISPLAY", QByteArray::fromStdString(x.Name()));
  qputenv("QT_QPA_PLATFORM", "xcb");
  return RUN_ALL_TESTS();
}
