#pragma once
// Every test binary runs in a home of its own, so parallel tests never share
// a settings file, a log or a lock.

#include <QByteArray>
#include <QString>

#include <functional>

namespace testsupport {

// The temporary home of this test binary (HOME and the XDG folders lie in it).
QString TestHome();
// A fresh empty folder inside the test home.
QString FreshFolder(const QString& name);
// The folder with the built programs and lib/ (TOFRA_BIN_DIR).
QString BinFolder();
// Runs the event loop until pred holds or timeoutMs passed; returns pred().
// The limit is generous: it only counts when a test fails, and a machine
// that runs many builds at once can take seconds for what takes milliseconds.
bool WaitFor(const std::function<bool()>& pred, int timeoutMs = 30000);
// The whole content of a file; empty when it cannot be read.
QByteArray FileBytes(const QString& path);
// Writes the bytes as the whole file; false when that fails.
bool WriteFileBytes(const QString& path, const QByteArray& bytes);
// True once the process catches the signal (its handler is installed: for
// the programs, their event loop runs).
bool CatchesSignal(qint64 pid, int signal);

} // namespace testsupport
