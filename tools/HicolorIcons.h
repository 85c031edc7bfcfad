#pragma once

#include <QDir>

namespace skin {

// The application icon as the desktop's icon theme looks it up: one PNG per standard size,
// each painted at that size, under <root>/hicolor/NxN/apps/torvel.png. False when one cannot
// be written.
bool WriteHicolorIcons(const QDir& root);

}  // namespace skin
