#include "ExclusiveFileLock.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QThread>

#include <algorithm>
#include <cerrno>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

constexpr int kLongestPauseMs = 32;

// A holder removes the file before it lets the lock go, so a lock got on a
// file that is no longer at the path keeps nobody out.
bool IsStillAt(int fd, const QByteArray& path)
{
    struct stat opened {};
    struct stat named {};
    return ::fstat(fd, &opened) == 0 && ::stat(path.constData(), &named) == 0 && opened.st_dev == named.st_dev
        && opened.st_ino == named.st_ino;
}

} // namespace

ExclusiveFileLock::ExclusiveFileLock(QString lockFilePath) : m_path(std::move(lockFilePath)) {}

ExclusiveFileLock::~ExclusiveFileLock()
{
    Release();
}

int ExclusiveFileLock::Acquire(int waitMs)
{
    if (m_fd >= 0)
        return 0;
    const QByteArray path = QFile::encodeName(m_path);
    const QDeadlineTimer deadline(std::max(waitMs, 0));
    int pauseMs = 1;
    for (;;) {
        const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        if (fd < 0)
            return kNoLockFile;
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            if (IsStillAt(fd, path)) {
                m_fd = fd;
                return 0;
            }
            ::close(fd);
            if (deadline.hasExpired())
                return kHeldByAnother;
            continue;
        }
        const int error = errno;
        ::close(fd);
        if (error != EWOULDBLOCK && error != EINTR)
            return kNoLockFile;
        const qint64 left = deadline.remainingTime();
        if (left <= 0)
            return kHeldByAnother;
        QThread::msleep(static_cast<unsigned long>(std::min<qint64>(pauseMs, left)));
        pauseMs = std::min(pauseMs * 2, kLongestPauseMs);
    }
}

void ExclusiveFileLock::Release()
{
    if (m_fd < 0)
        return;
    // Removed while still held, so that no taker locks it once it is let go.
    ::unlink(QFile::encodeName(m_path).constData());
    ::close(m_fd);
    m_fd = -1;
}

} // namespace platform
