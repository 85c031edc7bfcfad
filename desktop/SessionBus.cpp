#include "desktop/SessionBus.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QString>

#include "forms/FileUri.h"

namespace {

// Sent without waiting for an answer: a player that is stopped or busy takes it when it can.
void Tell(QDBusConnection& bus, const QString& owner, const char* interface, const char* method,
          const QVariantList& arguments = {}) {
  QDBusMessage call = QDBusMessage::createMethodCall(owner, kMprisPath, interface, method);
  call.setArguments(arguments);
  bus.send(call);
}

}  // namespace

bool HandOverToRunningPlayer(const std::optional<std::string>& file) {
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) return false;
  // The bus daemon answers for the name, whatever its owner is doing.
  const QString owner = bus.interface()->serviceOwner(kMprisService);
  if (owner.isEmpty()) return false;
  if (file)
    Tell(bus, owner, kMprisPlayerInterface, "OpenUri", {QString::fromStdString(FileUriOf(*file))});
  // The window shows the file, or why it was not taken (a medium in play).
  Tell(bus, owner, kMprisRootInterface, "Raise");
  // The daemon reads a connection's messages in order: once it has answered this, it holds the
  // two above for the player, and the program may end.
  bus.interface()->serviceOwner(kMprisService);
  return true;
}
