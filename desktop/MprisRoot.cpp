#include "desktop/MprisRoot.h"

#include "desktop/MimeTypes.h"
#include "desktop/Mpris.h"
#include "ui/AppNames.h"

MprisRoot::MprisRoot(Mpris& mpris) : QDBusAbstractAdaptor(&mpris), mpris_(mpris) {}

QString MprisRoot::Identity() const {
  return QString::fromUtf8(kApplicationTitle);
}

QString MprisRoot::DesktopEntry() const {
  return QString::fromUtf8(kDesktopEntryId);
}

QStringList MprisRoot::SupportedMimeTypes() const {
  QStringList types;
  for (const char* type : kMediaMimeTypes) types << type;
  return types;
}

void MprisRoot::Raise() {
  mpris_.Raise();
}

void MprisRoot::Quit(const QDBusMessage& call) {
  if (!mpris_.Run(MprisCommand::Quit)) Mpris::RefuseTooMany(call);
}
