#pragma once

#include <QString>
#include <QStringList>
#include <string>

struct CommandResult {
  int exitCode = -1;   // -1 when the program could not be started or did not exit by itself
  std::string output;  // standard output and error, interleaved
};

// Runs a program with these arguments, no shell between, and waits for it however long it takes.
CommandResult RunCommand(const QString& program, const QStringList& arguments);
