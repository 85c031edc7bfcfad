#include "tests/install/Command.h"

#include <QProcess>

CommandResult RunCommand(const QString& program, const QStringList& arguments) {
  QProcess process;
  process.setProcessChannelMode(QProcess::MergedChannels);
  process.start(program, arguments);
  CommandResult result;
  if (!process.waitForStarted(-1)) {
    result.output = process.errorString().toStdString();
    return result;
  }
  process.waitForFinished(-1);
  result.output = process.readAll().toStdString();
  if (process.exitStatus() == QProcess::NormalExit) result.exitCode = process.exitCode();
  return result;
}
