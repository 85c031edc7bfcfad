#pragma once

#include <QDBusAbstractAdaptor>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QString>
#include <QVariantMap>

#include "desktop/MprisCommand.h"

class Mpris;

// org.mpris.MediaPlayer2.Player: the transport. Playback runs through the window's buttons, so
// rate and volume are fixed, and next, previous and seeking are not offered.
class MprisPlayer : public QDBusAbstractAdaptor {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.mpris.MediaPlayer2.Player")
  Q_PROPERTY(QString PlaybackStatus READ PlaybackStatus)
  Q_PROPERTY(double Rate READ Rate)
  Q_PROPERTY(double MinimumRate READ Rate)
  Q_PROPERTY(double MaximumRate READ Rate)
  Q_PROPERTY(double Volume READ Volume)
  Q_PROPERTY(QVariantMap Metadata READ Metadata)
  Q_PROPERTY(qlonglong Position READ Position)
  Q_PROPERTY(bool CanGoNext READ No)
  Q_PROPERTY(bool CanGoPrevious READ No)
  Q_PROPERTY(bool CanPlay READ CanPlay)
  Q_PROPERTY(bool CanPause READ CanPause)
  Q_PROPERTY(bool CanSeek READ No)
  Q_PROPERTY(bool CanControl READ CanControl)

 public:
  explicit MprisPlayer(Mpris& mpris);

  QString PlaybackStatus() const;
  double Rate() const { return 1.0; }
  double Volume() const { return 1.0; }
  QVariantMap Metadata() const;
  qlonglong Position() const;
  bool No() const { return false; }
  bool CanPlay() const;
  bool CanPause() const;
  bool CanControl() const { return true; }

 public slots:
  // Refused with LimitsExceeded while too many commands wait.
  void Play(const QDBusMessage& call);
  void Pause(const QDBusMessage& call);
  void PlayPause(const QDBusMessage& call);
  void Stop(const QDBusMessage& call);
  // No button does these: with CanGoNext, CanGoPrevious and CanSeek false they do nothing.
  void Next() {}
  void Previous() {}
  void Seek(qlonglong) {}
  void SetPosition(const QDBusObjectPath&, qlonglong) {}
  // Refused with NotSupported unless the URI names a local file.
  void OpenUri(const QString& uri, const QDBusMessage& call);

 signals:
  // The medium jumped (back, forward, a restart, a rewind) to this position, in microseconds.
  void Seeked(qlonglong Position);

 private:
  void Run(MprisCommand command, const QDBusMessage& call);

  Mpris& mpris_;
};
