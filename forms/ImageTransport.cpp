#include "forms/ImageTransport.h"

#include <sys/socket.h>

#include <QByteArray>
#include <QtGlobal>

#include "forms/XConnection.h"

namespace forms::detail {

// With shared-memory images Qt waits for the X server to be done with an area before it paints
// that area again: a round trip on nearly every tick, since the ticks repaint the same few boxes,
// which wakes this thread and Qt's X event thread twice each. The boxes are small; sent through
// the socket they need no round trip. Whoever sets the variable themselves keeps their choice.
// Measured: 6.7 wake-ups a second loaded instead of 20.9, 27 playing instead of 41; the window's
// pixels then count as the process's own memory, 0.3 MB more private dirty.
void PreferSocketImageTransport() {
  if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM")) qputenv("QT_XCB_NO_MITSHM", QByteArray("1"));
}

// xcb waits for the socket to take more before each write, and a local socket takes more only
// while what the server has yet to read is under a quarter of its send buffer: with the default
// buffer, an animation tick that changes several pictures (about 100 KB of pixels) stops this
// thread until the server catches up, once or more. A larger buffer holds such a tick whole; the
// kernel caps what is asked at what the system allows.
void WidenImageSocket() {
  constexpr int kWanted = 1 << 20;
  xcb_connection_t* connection = XConnection();
  if (!connection) return;
  const int display = xcb_get_file_descriptor(connection);
  int held = 0;
  socklen_t length = sizeof(held);
  if (getsockopt(display, SOL_SOCKET, SO_SNDBUF, &held, &length) != 0 || held >= kWanted) return;
  setsockopt(display, SOL_SOCKET, SO_SNDBUF, &kWanted, sizeof(kWanted));
}

}  // namespace forms::detail
