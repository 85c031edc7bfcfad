#include "app/Startup.h"

#include <QGuiApplication>

#include "forms/Application.h"
#include "forms/Exception.h"

int RunApplication(TApplication& application,
                   const std::function<void(TApplication&)>& createForms) {
  try {
    application.Initialize();
    application.SetTitle(kApplicationTitle);
    QGuiApplication::setDesktopFileName(kDesktopEntryId);
    createForms(application);
    application.Run();
  } catch (const Exception& e) {
    application.ShowException(e);
  } catch (...) {
    application.ShowException(Exception(""));
  }
  application.DestroyForms();
  return 0;
}
