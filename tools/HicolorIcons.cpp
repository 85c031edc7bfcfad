#include "tools/HicolorIcons.h"

#include <QImage>
#include <QString>

#include "tools/IconArt.h"

namespace skin {

bool WriteHicolorIcons(const QDir& root) {
  // The sizes panels, menus, launchers and software centres ask the hicolor theme for.
  for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
    const QString folder = QString("hicolor/%1x%1/apps").arg(size);
    if (!root.mkpath(folder)) return false;
    if (!PaintIcon(size).save(root.filePath(folder + "/torvel.png"), "PNG")) return false;
  }
  return true;
}

}  // namespace skin
