#include "forms/ImageTransport.h"

#include <QByteArray>
#include <QtGlobal>

namespace forms::detail {

// With shared-memory images Qt waits for the X server to be done with an area before it paints
// that area again: a round trip on nearly every tick, since the ticks repaint the same few boxes,
// which wakes this thread and Qt's X event thread twice each. The boxes are small; sent through
// the socket they need no round trip. Whoever sets the variable themselves keeps their choice.
void PreferSocketImageTransport() {
  if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM")) qputenv("QT_XCB_NO_MITSHM", QByteArray("1"));
}

}  // namespace forms::detail
