#pragma once

class QRegion;
class QWidget;

namespace forms::detail {

// Makes only the drawn part of a Wayland top-level's client area, and the title bar and frame
// that Qt draws around it on the same surface, take the pointer; the rest lets clicks fall
// through to what lies behind. Qt 6.4 hands a window's mask to the compositor as it is, in
// surface coordinates, where a mask of the client area alone would miss the frame and stand off
// by its margins. Call again whenever the margins may have changed (the window moved or resized).
void SetInputRegion(QWidget& window, const QRegion& drawn);

}  // namespace forms::detail
