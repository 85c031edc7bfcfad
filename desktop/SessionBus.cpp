#include "desktop/SessionBus.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QString>

#include "forms/FileUri.h"

namespace {

bool Call(QDBusConnection& bus, const char* interface, const char* method,
          const QVariantList& arguments = {}) {
  QDBusMessage call = QDBusMessage::createMethodCall(kMprisService, kMprisPath, interface, method);
  call.setArguments(arguments);
  return bus.call(call).type() == QDBusMessage::ReplyMessage;
}

}  // namespace

bool HandOverToRunningPlayer(const std::optional<std::string>& file) {
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected() || !bus.interface()->isServiceRegistered(kMprisService)) return false;
  if (file) {
    const QString uri = QString::fromStdString(FileUriOf(*file));
    if (!Call(bus, kMprisPlayerInterface, "OpenUri", {uri})) return false;
  }
  // Also after a file: the window shows it, or shows why it was not taken (a medium in play).
  return Call(bus, kMprisRootInterface, "Raise") || file.has_value();
}
