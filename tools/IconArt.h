#pragma once

#include <QImage>

namespace skin {

// The application icon at `size` pixels: the thunder-crowned face with red eyes, transparent
// around its round badge.
QImage PaintIcon(int size);

}  // namespace skin
