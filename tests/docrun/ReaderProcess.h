#pragma once
// Starting and ending the built programs from a test, with a PATH the test
// chooses (so that no PDF viewer of this machine is found).

#include <QProcess>
#include <QString>
#include <QStringList>

#include <memory>

std::unique_ptr<QProcess> StartProgram(const QString& program, const QStringList& arguments,
                                       const QString& workingFolder, const QString& path);
// Asks a process to end (SIGTERM) and waits until it is gone.
bool EndProcess(qint64 pid);
