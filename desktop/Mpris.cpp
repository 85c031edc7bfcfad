#include "desktop/Mpris.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QString>
#include <QStringList>

#include "desktop/MprisMetadata.h"
#include "desktop/MprisPlayer.h"
#include "desktop/MprisRoot.h"
#include "desktop/Requests.h"
#include "desktop/SessionBus.h"
#include "forms/Application.h"
#include "forms/FileUri.h"
#include "ui/Form1.h"

namespace {

QVariantMap PlayerProperties(const PlayerState& state, const QVariantMap& metadata) {
  return {{"PlaybackStatus", QString::fromStdString(state.status)},
          {"CanPlay", state.canPlay},
          {"CanPause", state.canPause},
          {"Metadata", metadata}};
}

}  // namespace

std::unique_ptr<Mpris> Mpris::Register(TForm1& form, Requests& requests) {
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) return nullptr;
  std::unique_ptr<Mpris> mpris(new Mpris(form, requests));
  // The object first: a client that sees the name appear finds it at once.
  if (!bus.registerObject(kMprisPath, mpris.get(), QDBusConnection::ExportAdaptors)) return nullptr;
  const auto claimed =
      bus.interface()->registerService(kMprisService, QDBusConnectionInterface::DontQueueService,
                                       QDBusConnectionInterface::DontAllowReplacement);
  if (claimed.value() != QDBusConnectionInterface::ServiceRegistered) return nullptr;
  return mpris;
}

Mpris::Mpris(TForm1& form, Requests& requests)
    : form_(form), requests_(requests), state_(StateOf(form)) {
  new MprisRoot(*this);
  player_ = new MprisPlayer(*this);
}

Mpris::~Mpris() {
  // The name goes with the connection when the program ends; asking the bus to release it first
  // would make the exit wait on the bus.
  QDBusConnection::sessionBus().unregisterObject(kMprisPath);
}

void Mpris::Publish() {
  PlayerState now = StateOf(form_);
  if (now == state_) return;
  const bool jumped = now.jumps != state_.jumps;
  const QVariantMap before = PlayerProperties(state_, Metadata());
  state_ = std::move(now);
  QVariantMap changed = PlayerProperties(state_, Metadata());
  for (auto it = changed.begin(); it != changed.end();)
    it = it.value() == before.value(it.key()) ? changed.erase(it) : std::next(it);
  if (!changed.isEmpty()) {
    QDBusMessage signal = QDBusMessage::createSignal(kMprisPath, "org.freedesktop.DBus.Properties",
                                                     "PropertiesChanged");
    signal << QString(kMprisPlayerInterface) << changed << QStringList();
    QDBusConnection::sessionBus().send(signal);
  }
  // Clients count the position on from the last they were told; only a jump needs telling.
  if (jumped && state_.hasTrack) emit player_->Seeked(DevicePositionUsOf(form_));
}

void Mpris::Raise() {
  form_.BringToFront();
}

bool Mpris::Run(MprisCommand command) {
  // The button is chosen when the command runs, by the state the commands before it left.
  return requests_.Post([this, command] {
    if (TSpeedButton* button = ButtonFor(form_, command)) button->Click();
  });
}

Mpris::Opening Mpris::OpenUri(const QString& uri) {
  auto path = LocalFileOfUri(uri.toStdString());
  if (!path) return Opening::NotLocal;
  const bool taken = requests_.Post([this, path = std::move(*path)] {
    form_.Application().Dispatch([&] { form_.OpenFile(path); });
  });
  return taken ? Opening::Taken : Opening::TooMany;
}

void Mpris::Refuse(const QDBusMessage& call, const QString& error, const QString& why) {
  call.setDelayedReply(true);
  // A caller that expects no reply (a new start handing over its file) would not see one.
  if (call.isReplyRequired()) QDBusConnection::sessionBus().send(call.createErrorReply(error, why));
}

void Mpris::RefuseTooMany(const QDBusMessage& call) {
  Refuse(call, QStringLiteral("org.freedesktop.DBus.Error.LimitsExceeded"),
         QStringLiteral("Too many commands are waiting for the player; this one was dropped"));
}

QVariantMap Mpris::Metadata() const {
  return MprisMetadata(state_);
}

qint64 Mpris::PositionUs() const {
  return PositionUsOf(form_);
}
