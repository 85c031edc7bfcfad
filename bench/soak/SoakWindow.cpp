#include "bench/soak/SoakWindow.h"

#include <QEventLoop>
#include <QTimer>

#include "playback/ModuleState.h"
#include "tests/support/FakeSinks.h"

SoakWindow::SoakWindow() {
  app_.App().Initialize();
  Unit1 = ModuleState{};
  app_.App().CreateForm(Form1, FakeSinkBackend());
  form_ = Form1;
}

SoakWindow::~SoakWindow() {
  app_.App().DestroyForms();
  Form1 = nullptr;
}

std::string SoakWindow::Open(const std::string& path) {
  auto& messages = app_.Dialogs().Messages;
  messages.clear();
  // The script keeps every request it answered; a soak would measure that record growing.
  app_.Dialogs().Requests.clear();
  app_.Dialogs().Choose(path);
  Run(&TForm1::SpeedButton1Click);
  return messages.empty() ? std::string() : messages.front().Text;
}

void SoakWindow::ProcessEvents(std::chrono::milliseconds time) {
  QEventLoop wait;
  QTimer::singleShot(time, &wait, &QEventLoop::quit);
  wait.exec();
}
