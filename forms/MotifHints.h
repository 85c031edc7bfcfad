#pragma once

class QWidget;

namespace forms::detail {

// Lets the X11 window manager move, minimise and close the window, but neither resize nor
// maximise it, and asks for a border and a title bar without buttons of their own. Qt's window
// flags cannot say this: Qt's Motif hints allow resizing whenever they name any function, and the
// minimise function always brings its button. Call once the native window exists and before it
// is mapped, since Qt writes its own hints when it creates the window. Does nothing off X11.
void SetMotifHints(QWidget& window);

}  // namespace forms::detail
