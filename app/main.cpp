#include <QtGlobal>
#include <utility>

#include "app/Display.h"
#include "app/MallocArenas.h"
#include "app/Startup.h"
#include "forms/Application.h"
#include "playback/gst/GstBackend.h"
#include "ui/Form1.h"

int main(int argc, char** argv) {
  ShareOneMallocArena();
  if (!PrepareDisplay()) return 1;
  TApplication Application(argc, argv);
  const int code = RunApplication(Application, [](TApplication& app) {
    // Qt has the display now; from here on its messages go their usual way.
    qInstallMessageHandler(nullptr);
    // The window answers the desktop while an open waits on a slow file or plugins loading.
    GstBackendOptions media;
    media.patience.whileWaiting = [&app] { app.KeepResponding(); };
    app.CreateForm(Form1, GstBackendFactory(std::move(media)));
  });
  Form1 = nullptr;
  return code;
}
