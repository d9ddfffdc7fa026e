#pragma once
// Keeps one instance of a program per user. The lock is an advisory lock on a
// file in the user's runtime folder; the system drops it when the holder ends,
// so a crashed instance never keeps the next start out.

#include <QString>

namespace platform {

class SingleInstanceLock {
public:
    explicit SingleInstanceLock(const QString& name);
    ~SingleInstanceLock();
    SingleInstanceLock(const SingleInstanceLock&) = delete;
    SingleInstanceLock& operator=(const SingleInstanceLock&) = delete;

    // True when this process now holds the lock (or already held it).
    bool TryAcquire();
    void Release();
    bool IsHeld() const { return m_fd >= 0; }
    QString FilePath() const { return m_path; }

private:
    QString m_path;
    int m_fd = -1;
};

} // namespace platform
