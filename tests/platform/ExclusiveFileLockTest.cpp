/*
 * Tests ExclusiveFileLock against two other takers of the same path, another ExclusiveFileLock and
 * a QLockFile. Each taker is given as a take function that returns its release, or null when the
 * lock could not be taken. Acquire returns 0 once the lock is held, kHeldByAnother while another
 * taker has it, and kNoLockFile when the file cannot be made. The tests cover holding, waiting on
 * another thread, files left behind and a folder that does not exist.
 */
#include "ExclusiveFileLock.h"
#include "TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QLockFile>

#include <functional>
#include <memory>
#include <thread>

#include <gtest/gtest.h>

using platform::ExclusiveFileLock;

namespace {

QString LockPath(const QString& folder)
{
    return QDir(testsupport::FreshFolder(folder)).filePath(QStringLiteral("registry.ini.lock"));
}

// Another taker of the same lock file: this lock in another object, or
// QLockFile as versions before took it.
struct Holder {
    const char* name;
    std::function<std::function<void()>(const QString& path)> take; // the release, or null when not taken
};

const Holder kHolders[] = {
    {"another object",
     [](const QString& path) -> std::function<void()> {
         // The lock is shared with the release closure, so it stays alive, and held, until the
         // caller runs that release.
         auto lock = std::make_shared<ExclusiveFileLock>(path);
         if (lock->Acquire(0) != 0)
             return nullptr;
         return [lock] { lock->Release(); };
     }},
    {"QLockFile",
     [](const QString& path) -> std::function<void()> {
         auto lock = std::make_shared<QLockFile>(path);
         if (!lock->tryLock(0))
             return nullptr;
         return [lock] { lock->unlock(); };
     }},
};

} // namespace

TEST(ExclusiveFileLock, AHolderKeepsOthersOutUntilItLetsGo)
{
    for (const Holder& holder : kHolders) {
        const QString path = LockPath(QStringLiteral("lock-held"));
        const std::function<void()> release = holder.take(path);
        ASSERT_TRUE(release) << holder.name;
        ExclusiveFileLock lock(path);
        EXPECT_EQ(lock.Acquire(0), ExclusiveFileLock::kHeldByAnother) << holder.name;
        EXPECT_FALSE(lock.IsHeld()) << holder.name;
        release();
        EXPECT_EQ(lock.Acquire(0), 0) << holder.name;
        EXPECT_TRUE(lock.IsHeld()) << holder.name;
        // Acquiring again while already holding the lock returns 0, not kHeldByAnother.
        EXPECT_EQ(lock.Acquire(0), 0) << holder.name << ": a holder that asks again still holds it";
    }
}

TEST(ExclusiveFileLock, WhileItIsHeldNoOtherTakerGetsIn)
{
    for (const Holder& other : kHolders) {
        const QString path = LockPath(QStringLiteral("lock-holds"));
        ExclusiveFileLock lock(path);
        ASSERT_EQ(lock.Acquire(0), 0) << other.name;
        // While this lock is held, the other taker gets nothing, whether it is another
        // ExclusiveFileLock or a QLockFile.
        EXPECT_FALSE(other.take(path)) << other.name;
        lock.Release();
        EXPECT_FALSE(QFile::exists(path)) << other.name << ": the lock file exists only while it is held";
        const std::function<void()> release = other.take(path);
        EXPECT_TRUE(release) << other.name;
        if (release)
            release();
    }
}

TEST(ExclusiveFileLock, AFileLeftByAHolderThatEndedKeepsNobodyOut)
{
    // Empty as this lock leaves it; with an owner's lines as QLockFile leaves it.
    for (const QByteArray& left : {QByteArray(), QByteArray("999999\ntofra\nsomehost\n")}) {
        const QString path = LockPath(QStringLiteral("lock-left"));
        ASSERT_TRUE(testsupport::WriteFileBytes(path, left));
        ExclusiveFileLock lock(path);
        // A file left behind, empty or carrying QLockFile's owner lines, does not count as held:
        // the lock is taken at once, and Release removes the file.
        EXPECT_EQ(lock.Acquire(0), 0) << left.size();
        lock.Release();
        EXPECT_FALSE(QFile::exists(path)) << left.size();
    }
}

TEST(ExclusiveFileLock, AWaitingTakerGetsTheLockTheHolderLetsGo)
{
    const QString path = LockPath(QStringLiteral("lock-wait"));
    ExclusiveFileLock holder(path);
    ASSERT_EQ(holder.Acquire(0), 0);
    ExclusiveFileLock waiter(path);
    // waited starts at 1, so a taker thread that never set it fails the check against 0.
    int waited = 1;
    // The taker may wait up to 60000 ms; the holder's Release lets it in, whether that comes
    // before or during its wait.
    std::thread taker([&] { waited = waiter.Acquire(60000); });
    holder.Release();
    taker.join();
    EXPECT_EQ(waited, 0);
    // Its lock is on the file now at the path, not on the one removed.
    ExclusiveFileLock third(path);
    EXPECT_EQ(third.Acquire(0), ExclusiveFileLock::kHeldByAnother);
    EXPECT_TRUE(QFile::exists(path));
}

TEST(ExclusiveFileLock, ALockFileThatCannotBeMadeIsNoWait)
{
    ExclusiveFileLock lock(QDir(testsupport::FreshFolder(QStringLiteral("lock-none")))
                               .filePath(QStringLiteral("missing folder/registry.ini.lock")));
    // The folder named in the path does not exist, so no lock file can be made; Acquire returns
    // kNoLockFile without spending its 60000 ms wait.
    EXPECT_EQ(lock.Acquire(60000), ExclusiveFileLock::kNoLockFile);
    EXPECT_FALSE(lock.IsHeld());
}
