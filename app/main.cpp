#include <unistd.h>

#include <QtGlobal>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/CommandLine.h"
#include "app/Display.h"
#include "app/Startup.h"
#include "desktop/Desktop.h"
#include "desktop/GivenFile.h"
#include "desktop/SessionBus.h"
#include "forms/Application.h"
#include "playback/gst/GstBackend.h"
#include "playback/gst/MallocArenas.h"
#include "playback/gst/PipelineShutdown.h"
#include "ui/AppNames.h"
#include "ui/Form1.h"

int main(int argc, char** argv) {
  ShareOneMallocArena();
  const CommandLine line = ParseCommandLine(std::vector<std::string>(argv, argv + argc));
  switch (line.action) {
    case CommandLine::Action::Help:
      std::fputs(UsageText().c_str(), stdout);
      return 0;
    case CommandLine::Action::Version:
      std::fputs(VersionText().c_str(), stdout);
      return 0;
    case CommandLine::Action::Refuse:
      std::fprintf(stderr, "%s\n", line.refusal.c_str());
      return 2;
    case CommandLine::Action::Run:
      break;
  }
  if (!PrepareDisplay(line.platform, line.display)) return 1;
  std::vector<std::string> qtArguments = line.qtArguments;
  std::vector<char*> qtArgv;
  for (std::string& argument : qtArguments) qtArgv.push_back(argument.data());
  qtArgv.push_back(nullptr);
  int qtArgc = static_cast<int>(qtArguments.size());
  TApplication Application(qtArgc, qtArgv.data());
  // Its bus objects go before the application's Qt does.
  std::unique_ptr<Desktop> desktop;
  const int code = RunApplication(Application, [&](TApplication& app) {
    // Qt has the display now; from here on its messages go their usual way.
    qInstallMessageHandler(nullptr);
    const auto file = line.file ? GivenFile(*line.file) : std::nullopt;
    // One window per session: a player already running takes the file.
    if (HandOverToRunningPlayer(file)) {
      app.Terminate();
      return;
    }
    // The window answers the desktop while an open waits on a slow file or plugins loading.
    GstBackendOptions media;
    media.patience.whileWaiting = [&app] { app.KeepResponding(); };
    media.sound = {kApplicationTitle, kIconName, kDesktopEntryId};
    app.CreateForm(Form1, GstBackendFactory(std::move(media)));
    desktop = std::make_unique<Desktop>(app, *Form1);
    if (file) desktop->Open(*file);
  });
  Form1 = nullptr;
  // A medium's shutdown given up on (a streaming thread stuck in a read of a hung share) would
  // hold the exit for as long as the read: the window is gone, so the program leaves now.
  if (PipelineShutdownsLeftBehind()) {
    desktop.reset();
    std::fflush(nullptr);
    _exit(code);
  }
  return code;
}
