// Takes the single-instance lock, says so, holds it for the given time, and
// exits 0 when it got the lock, 1 when another process holds it.

#include "SingleInstanceLock.h"

#include <QCoreApplication>
#include <QThread>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 3)
        return 2;
    platform::SingleInstanceLock lock(QString::fromLocal8Bit(argv[1]));
    if (!lock.TryAcquire())
        return 1;
    std::printf("held\n");
    std::fflush(stdout);
    QThread::msleep(static_cast<unsigned long>(QString::fromLocal8Bit(argv[2]).toInt()));
    return 0;
}
