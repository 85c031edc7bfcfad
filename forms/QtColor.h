/*
 * Unpacks a colour from its low byte up: 0xF0CAA6 becomes QColor(166, 202, 240).
 */
#pragma once

#include <QColor>

#include "forms/Object.h"

namespace forms::detail {

inline QColor ToQColor(TColor c) {
  return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

}  // namespace forms::detail
