/*
 * Writes one window property over Qt's X connection: the property's name is turned into an atom,
 * then five words replace whatever value the window already has. Without a connection or an atom,
 * the call ends early and the window's hints stay as they were.
 */
#include "forms/MotifHints.h"

#include <xcb/xcb.h>

#include <QWidget>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "forms/XConnection.h"

namespace {

// _MOTIF_WM_HINTS as window managers read it: five 32-bit words.
struct MotifWmHints {
  std::uint32_t flags;
  std::uint32_t functions;
  std::uint32_t decorations;
  std::int32_t inputMode;
  std::uint32_t status;
};

constexpr std::uint32_t kHasFunctions = 1u << 0;
constexpr std::uint32_t kHasDecorations = 1u << 1;

constexpr std::uint32_t kFunctionMove = 1u << 2;
constexpr std::uint32_t kFunctionMinimize = 1u << 3;
constexpr std::uint32_t kFunctionClose = 1u << 5;

constexpr std::uint32_t kDecorationBorder = 1u << 1;
constexpr std::uint32_t kDecorationTitle = 1u << 3;

// Waits for the X server's answer, a round trip. xcb allocates the reply with malloc, so free
// releases it; a null reply, from an error or a lost connection, becomes XCB_ATOM_NONE.
xcb_atom_t InternAtom(xcb_connection_t* connection, const char* name) {
  const xcb_intern_atom_cookie_t cookie =
      xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
  const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
      xcb_intern_atom_reply(connection, cookie, nullptr), &std::free);
  if (!reply) return XCB_ATOM_NONE;
  return reply->atom;
}

}  // namespace

namespace forms::detail {

void SetMotifHints(QWidget& window) {
  xcb_connection_t* connection = XConnection();
  if (!connection) return;
  const xcb_atom_t atom = InternAtom(connection, "_MOTIF_WM_HINTS");
  if (atom == XCB_ATOM_NONE) return;
  // The flags word says which of the others count: functions is 4 + 8 + 32 = 44 and decorations 2
  // + 8 = 10, while inputMode and status stay unmarked.
  const MotifWmHints hints{kHasFunctions | kHasDecorations,
                           kFunctionMove | kFunctionMinimize | kFunctionClose,
                           kDecorationBorder | kDecorationTitle, 0, 0};
  // Format 32 makes the length count words rather than bytes: 20 / 4 = 5.
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(window.winId()),
                      atom, atom, 32, sizeof(hints) / sizeof(std::uint32_t), &hints);
}

}  // namespace forms::detail
