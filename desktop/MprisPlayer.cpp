#include "desktop/MprisPlayer.h"

#include <QDBusConnection>
#include <QDBusError>

#include "desktop/Mpris.h"

MprisPlayer::MprisPlayer(Mpris& mpris) : QDBusAbstractAdaptor(&mpris), mpris_(mpris) {}

QString MprisPlayer::PlaybackStatus() const {
  return QString::fromStdString(mpris_.State().status);
}

QVariantMap MprisPlayer::Metadata() const {
  return mpris_.Metadata();
}

qlonglong MprisPlayer::Position() const {
  return mpris_.PositionUs();
}

bool MprisPlayer::CanPlay() const {
  return mpris_.State().canPlay;
}

bool MprisPlayer::CanPause() const {
  return mpris_.State().canPause;
}

void MprisPlayer::Play() {
  mpris_.Run(MprisCommand::Play);
}

void MprisPlayer::Pause() {
  mpris_.Run(MprisCommand::Pause);
}

void MprisPlayer::PlayPause() {
  mpris_.Run(MprisCommand::PlayPause);
}

void MprisPlayer::Stop() {
  mpris_.Run(MprisCommand::Stop);
}

void MprisPlayer::OpenUri(const QString& uri, const QDBusMessage& call) {
  if (mpris_.OpenUri(uri)) return;
  // The caller learns why nothing happens; the window shows nothing.
  call.setDelayedReply(true);
  QDBusConnection::sessionBus().send(call.createErrorReply(
      QDBusError::NotSupported, "Only local files (file: URIs) can be opened"));
}
