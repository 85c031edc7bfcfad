#pragma once

#include <QObject>
#include <QVariantMap>
#include <memory>

#include "desktop/MprisCommand.h"
#include "desktop/PlayerState.h"

class QDBusMessage;
class QString;
class MprisPlayer;
class Requests;
class TApplication;
class TForm1;

// The player as the desktop's media controls see it: the object at kMprisPath with the MPRIS
// root and player interfaces, under kMprisService on the session bus. Every command runs the
// click of the button that does the same; what no button does is not offered.
class Mpris : public QObject {
 public:
  // Registered on the session bus; nullptr when there is none or another player holds the name.
  static std::unique_ptr<Mpris> Register(TForm1& form, Requests& requests);
  ~Mpris() override;

  // Tells the bus what changed since the last call; runs after every handler.
  void Publish();

  // For the interfaces.
  void Raise();
  // False, and nothing done, when too many commands wait already.
  bool Run(MprisCommand command);
  enum class Opening { Taken, NotLocal, TooMany };
  // Nothing done unless uri names a local file and the window can take one more command.
  Opening OpenUri(const QString& uri);
  const PlayerState& State() const { return state_; }
  QVariantMap Metadata() const;
  qint64 PositionUs() const;

  // Answers call with an error of the given name: the caller learns why nothing happens, and the
  // window shows nothing.
  static void Refuse(const QDBusMessage& call, const QString& error, const QString& why);
  // Refuses a command that came while the window had too many to run already.
  static void RefuseTooMany(const QDBusMessage& call);

 private:
  Mpris(TForm1& form, Requests& requests);

  TForm1& form_;
  Requests& requests_;
  PlayerState state_;
  MprisPlayer* player_ = nullptr;  // a child, which tells the bus of jumps
};
