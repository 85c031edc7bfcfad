#include <QtGlobal>

#include "app/Display.h"
#include "forms/Application.h"
#include "forms/Exception.h"
#include "playback/gst/GstBackend.h"
#include "ui/Form1.h"

int main(int argc, char** argv) {
  if (!PrepareDisplay()) return 1;
  TApplication Application(argc, argv);
  try {
    Application.Initialize();
    qInstallMessageHandler(nullptr);
    Application.SetTitle("ТВЛ");
    Application.CreateForm(Form1, MakeGstBackend);
    Application.Run();
  } catch (const Exception& e) {
    Application.ShowException(e);
  } catch (...) {
    Application.ShowException(Exception(""));
  }
  Application.DestroyForms();
  Form1 = nullptr;
  return 0;
}
