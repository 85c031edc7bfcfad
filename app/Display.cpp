#include "app/Display.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

bool Set(const char* name) {
  const char* value = std::getenv(name);
  return value && *value;
}

// Qt reports an unreachable display with several lines and then aborts; say it once and leave.
void StartupMessages(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (context.category && std::strncmp(context.category, "qt.qpa", 6) == 0) return;
  if (type == QtFatalMsg) {
    std::fprintf(stderr, "torvel: cannot open the display %s\n", std::getenv("DISPLAY"));
    std::_Exit(1);
  }
  std::fprintf(stderr, "%s\n", qPrintable(message));
}

}  // namespace

bool PrepareDisplay() {
  if (!Set("QT_QPA_PLATFORM")) {
    if (!Set("DISPLAY") && !Set("WAYLAND_DISPLAY")) {
      std::fprintf(stderr,
                   "torvel: no graphical display (neither DISPLAY nor WAYLAND_DISPLAY is set)\n");
      return false;
    }
    // Under Wayland a window can neither place itself nor key a colour: go through XWayland.
    if (Set("DISPLAY")) qputenv("QT_QPA_PLATFORM", QByteArray("xcb"));
  }
  qInstallMessageHandler(StartupMessages);
  return true;
}
