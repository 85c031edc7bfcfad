#include <unistd.h>

#include <QtGlobal>
#include <cstdio>
#include <memory>
#include <utility>

#include "app/Display.h"
#include "app/Startup.h"
#include "desktop/Desktop.h"
#include "desktop/GivenFile.h"
#include "desktop/SessionBus.h"
#include "forms/Application.h"
#include "playback/gst/GstBackend.h"
#include "playback/gst/MallocArenas.h"
#include "playback/gst/PipelineShutdown.h"
#include "ui/Form1.h"

int main(int argc, char** argv) {
  ShareOneMallocArena();
  if (!PrepareDisplay()) return 1;
  TApplication Application(argc, argv);
  // Its bus objects go before the application's Qt does.
  std::unique_ptr<Desktop> desktop;
  const int code = RunApplication(Application, [&](TApplication& app) {
    // Qt has the display now; from here on its messages go their usual way.
    qInstallMessageHandler(nullptr);
    // Qt has taken its own options out of the arguments by now.
    const auto file = GivenFile(argc, argv);
    // One window per session: a player already running takes the file.
    if (HandOverToRunningPlayer(file)) {
      app.Terminate();
      return;
    }
    // The window answers the desktop while an open waits on a slow file or plugins loading.
    GstBackendOptions media;
    media.patience.whileWaiting = [&app] { app.KeepResponding(); };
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
