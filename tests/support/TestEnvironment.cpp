/*
 * Provides the helpers that test binaries share: paths read from the environment (HOME and
 * TOFRA_BIN_DIR) at each call, freshly emptied numbered folders in the test home, polling a
 * condition while the event loop runs, whole-file reads and writes, and whether a process has a
 * handler for a signal.
 */
#include "TestEnvironment.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QThread>

namespace testsupport {

QString TestHome()
{
    return QString::fromLocal8Bit(qgetenv("HOME"));
}

QString FreshFolder(const QString& name)
{
    static int counter = 0;
    // The prefix counts calls, so FreshFolder("x") twice gives "t1-x" and then "t2-x": two tests
    // asking for one name still get separate folders.
    const QString path = QDir(TestHome()).filePath(QStringLiteral("t%1-%2").arg(++counter).arg(name));
    QDir(path).removeRecursively();
    QDir().mkpath(path);
    return path;
}

QString BinFolder()
{
    return QString::fromLocal8Bit(qgetenv("TOFRA_BIN_DIR"));
}

bool WaitFor(const std::function<bool()>& pred, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!pred()) {
        if (deadline.hasExpired())
            return pred();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(1);
    }
    return true;
}

QByteArray FileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool WriteFileBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

bool CatchesSignal(qint64 pid, int signal)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return false;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("SigCgt:"))
            return (line.mid(7).trimmed().toULongLong(nullptr, 16) >> (signal - 1)) & 1;
    return false;
}

} // namespace testsupport
