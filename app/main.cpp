#include <QtGlobal>

#include "app/Display.h"
#include "app/Startup.h"
#include "forms/Application.h"
#include "playback/gst/GstBackend.h"
#include "ui/Form1.h"

int main(int argc, char** argv) {
  if (!PrepareDisplay()) return 1;
  TApplication Application(argc, argv);
  const int code = RunApplication(Application, [](TApplication& app) {
    // Qt has the display now; from here on its messages go their usual way.
    qInstallMessageHandler(nullptr);
    app.CreateForm(Form1, MakeGstBackend);
  });
  Form1 = nullptr;
  return code;
}
