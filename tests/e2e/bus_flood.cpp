// Sends one method call many times over, all at once as a hostile client would, and prints how
// many were answered and how many refused as too many: "<answered> <refused>".
// bus_flood ADDRESS DESTINATION PATH INTERFACE METHOD COUNT [STRING-ARGUMENT | @FILE-HOLDING-IT]
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QFile>
#include <cstdio>
#include <cstdlib>
#include <vector>

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc < 7) return 2;
  QDBusConnection bus = QDBusConnection::connectToBus(QString::fromLocal8Bit(argv[1]), "flood");
  if (!bus.isConnected()) return 1;
  QDBusMessage call = QDBusMessage::createMethodCall(argv[2], argv[3], argv[4], argv[5]);
  if (argc > 7) {
    // One argument may hold no more than 128 KiB; a longer one comes from a file.
    QString argument = QString::fromLocal8Bit(argv[7]);
    if (argument.startsWith('@')) {
      QFile file(argument.mid(1));
      if (!file.open(QIODevice::ReadOnly)) return 1;
      argument = QString::fromUtf8(file.readAll());
    }
    call << argument;
  }
  std::vector<QDBusPendingCall> pending;
  const int count = std::atoi(argv[6]);
  constexpr int kTenMinutes = 600000;
  for (int i = 0; i < count; ++i) pending.push_back(bus.asyncCall(call, kTenMinutes));
  int answered = 0;
  int refused = 0;
  for (QDBusPendingCall& reply : pending) {
    reply.waitForFinished();
    if (!reply.isError())
      ++answered;
    else if (reply.error().name() == "org.freedesktop.DBus.Error.LimitsExceeded")
      ++refused;
  }
  std::printf("%d %d\n", answered, refused);
  return 0;
}
