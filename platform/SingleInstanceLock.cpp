#include "SingleInstanceLock.h"

#include <QDir>
#include <QStandardPaths>

#include <atomic>
#include <cstdlib>
#include <mutex>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace platform {

namespace {

QString LockFolder()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    return folder;
}

QString SafeFileName(const QString& name)
{
    QString out;
    for (const QChar c : name)
        out += c.isLetterOrNumber() ? c : QLatin1Char('_');
    return out;
}

// The lock taken last, let go by an exit handler as well: a process that
// ends by exit() while its windows are up (the display plugin's end when the
// display goes) never runs the destructor that lets it go, and the next
// start need not wait for the rest of its exit work. The file stays open for
// its object; only the lock is let go.
std::atomic<int> g_heldAtExit{-1};

void ReleaseAtExit()
{
    const int fd = g_heldAtExit.exchange(-1);
    if (fd >= 0)
        ::flock(fd, LOCK_UN);
}

void KeepForExit(int fd)
{
    static std::once_flag registered;
    std::call_once(registered, [] { std::atexit(ReleaseAtExit); });
    g_heldAtExit = fd;
}

} // namespace

SingleInstanceLock::SingleInstanceLock(const QString& name)
    : m_path(QDir(LockFolder()).filePath(SafeFileName(name) + QStringLiteral(".lock")))
{
}

SingleInstanceLock::~SingleInstanceLock()
{
    Release();
}

bool SingleInstanceLock::TryAcquire()
{
    if (m_fd >= 0)
        return true;
    const QByteArray path = QFile::encodeName(m_path);
    const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return false;
    }
    m_fd = fd;
    KeepForExit(fd);
    return true;
}

void SingleInstanceLock::Release()
{
    if (m_fd < 0)
        return;
    int kept = m_fd;
    g_heldAtExit.compare_exchange_strong(kept, -1);
    ::flock(m_fd, LOCK_UN);
    ::close(m_fd);
    m_fd = -1;
}

} // namespace platform
