#include "desktop/MprisPlayer.h"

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

void MprisPlayer::Play(const QDBusMessage& call) {
  Run(MprisCommand::Play, call);
}

void MprisPlayer::Pause(const QDBusMessage& call) {
  Run(MprisCommand::Pause, call);
}

void MprisPlayer::PlayPause(const QDBusMessage& call) {
  Run(MprisCommand::PlayPause, call);
}

void MprisPlayer::Stop(const QDBusMessage& call) {
  Run(MprisCommand::Stop, call);
}

void MprisPlayer::OpenUri(const QString& uri, const QDBusMessage& call) {
  switch (mpris_.OpenUri(uri)) {
    case Mpris::Opening::Taken:
      return;
    case Mpris::Opening::NotLocal:
      Mpris::Refuse(call, QStringLiteral("org.freedesktop.DBus.Error.NotSupported"),
                    QStringLiteral("Only local files (file: URIs) can be opened"));
      return;
    case Mpris::Opening::TooMany:
      Mpris::RefuseTooMany(call);
      return;
  }
}

void MprisPlayer::Run(MprisCommand command, const QDBusMessage& call) {
  if (!mpris_.Run(command)) Mpris::RefuseTooMany(call);
}
