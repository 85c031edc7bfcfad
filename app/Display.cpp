#include "app/Display.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

std::string Variable(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

DisplayEnvironment CurrentEnvironment() {
  return {Variable("QT_QPA_PLATFORM"), Variable("DISPLAY"), Variable("WAYLAND_DISPLAY")};
}

// Qt's reports of a display it cannot reach: its platforms' own, and the first line of the
// Wayland one's, which comes without a category.
bool AboutTheDisplay(const QMessageLogContext& context, const QString& message) {
  return (context.category && std::strncmp(context.category, "qt.qpa", 6) == 0) ||
         message.startsWith(QLatin1String("Failed to create wl_display"));
}

// Qt reports an unreachable display with several lines and then aborts; say it once and leave.
void StartupMessages(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (AboutTheDisplay(context, message)) return;
  if (type == QtFatalMsg) {
    std::fprintf(stderr, "torvel: cannot open the display %s\n",
                 ChooseDisplay(CurrentEnvironment()).display.c_str());
    std::_Exit(1);
  }
  std::fprintf(stderr, "%s\n", qPrintable(message));
}

}  // namespace

DisplayChoice ChooseDisplay(const DisplayEnvironment& env) {
  DisplayChoice choice;
  if (!env.platform.empty())
    choice.platform = env.platform;
  else if (!env.x11.empty())
    choice.platform = "xcb";
  else if (!env.wayland.empty())
    choice.platform = "wayland";
  if (choice.platform.starts_with("xcb"))
    choice.display = env.x11;
  else if (choice.platform.starts_with("wayland"))
    choice.display = env.wayland;
  if (choice.display.empty()) choice.display = choice.platform;
  return choice;
}

bool PrepareDisplay(const std::string& platform, const std::string& display) {
  // Qt's xcb platform opens the display its option names: the variable then says the same, so
  // that a failure names the display that failed and the media layer's windows go there too.
  if (!display.empty()) qputenv("DISPLAY", QByteArray::fromStdString(display));
  if (!platform.empty()) qputenv("QT_QPA_PLATFORM", QByteArray::fromStdString(platform));
  const DisplayChoice choice = ChooseDisplay(CurrentEnvironment());
  if (choice.platform.empty()) {
    std::fprintf(stderr,
                 "torvel: no graphical display (neither DISPLAY nor WAYLAND_DISPLAY is set)\n");
    return false;
  }
  // Qt's own choice would be Wayland whenever its plugin is installed and a session offers it.
  qputenv("QT_QPA_PLATFORM", QByteArray::fromStdString(choice.platform));
  qInstallMessageHandler(StartupMessages);
  return true;
}
