#pragma once
// Keeps other processes (and other objects of this one) out while a shared
// file is read and replaced: an advisory lock (flock) on a lock file that
// exists only while it is held.
//
// - A free lock costs a create and, on release, a remove of an empty file:
//   nothing is written into it and nothing waits for the disk, so a save
//   waits for the disk only for the file it saves.
// - The system drops the lock of a holder that ends, so a crashed holder
//   leaves at most an empty file, which the next taker locks as it stands.
// - Versions before took the same file name with QLockFile, which creates it
//   exclusively and then locks it the same way: each kind waits while the
//   other holds it (all but the instant between QLockFile's create and its
//   lock).
// - Only a taker that finds the lock held waits, in pauses that grow from a
//   millisecond, so a short save of another process delays it about as long.

#include <QString>

namespace platform {

class ExclusiveFileLock {
public:
    // Results of Acquire.
    static constexpr int kHeldByAnother = -1; // still held when the wait ended
    static constexpr int kNoLockFile = -2;    // the lock file cannot be made or locked

    explicit ExclusiveFileLock(QString lockFilePath);
    ~ExclusiveFileLock();
    ExclusiveFileLock(const ExclusiveFileLock&) = delete;
    ExclusiveFileLock& operator=(const ExclusiveFileLock&) = delete;

    // 0 when this object now holds the lock (or already held it); waits at
    // most waitMs for another holder to let it go.
    int Acquire(int waitMs);
    void Release();
    bool IsHeld() const { return m_fd >= 0; }

private:
    QString m_path;
    int m_fd = -1;
};

} // namespace platform
