#include "SingleInstanceLock.h"
#include "TestEnvironment.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>

#include <gtest/gtest.h>

using platform::SingleInstanceLock;

namespace {
QString Holder()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("lock_holder"));
}
} // namespace

TEST(SingleInstanceLock, ASecondProcessIsKeptOutUntilTheFirstEnds)
{
    SingleInstanceLock lock(QStringLiteral("DUDURE-test"));
    ASSERT_TRUE(lock.TryAcquire());
    EXPECT_EQ(QProcess::execute(Holder(), {QStringLiteral("DUDURE-test"), QStringLiteral("0")}), 1)
        << "the other process must not get the lock";
    lock.Release();
    EXPECT_EQ(QProcess::execute(Holder(), {QStringLiteral("DUDURE-test"), QStringLiteral("0")}), 0);
}

TEST(SingleInstanceLock, AKilledHolderLeavesNoLockBehind)
{
    QProcess holder;
    holder.start(Holder(), {QStringLiteral("DUDURE-crash"), QStringLiteral("60000")});
    ASSERT_TRUE(holder.waitForReadyRead(10000)); // it says when it holds the lock
    SingleInstanceLock lock(QStringLiteral("DUDURE-crash"));
    EXPECT_FALSE(lock.TryAcquire());
    holder.kill();
    holder.waitForFinished();
    EXPECT_TRUE(lock.TryAcquire());
}

// A process that ends by exit() with its lock held (its display went) lets
// the next start in before the rest of its exit work is done.
TEST(SingleInstanceLock, AnExitLetsTheLockGoBeforeTheRestOfItsExitWork)
{
    QProcess holder;
    holder.start(Holder(), {QStringLiteral("DUDURE-exit"), QStringLiteral("60000"), QStringLiteral("exit-slow")});
    ASSERT_TRUE(holder.waitForReadyRead(10000));
    SingleInstanceLock lock(QStringLiteral("DUDURE-exit"));
    const bool got = testsupport::WaitFor([&] { return lock.TryAcquire() || holder.state() == QProcess::NotRunning; });
    EXPECT_TRUE(got && lock.IsHeld());
    EXPECT_EQ(holder.state(), QProcess::Running) << "the lock was held to the very end of the process";
    holder.kill();
    holder.waitForFinished();
}
