// Takes the single-instance lock, says so, holds it for the given time, and
// exits 0 when it got the lock, 1 when another process holds it.
//
//   lock_holder NAME MS            holds it MS, then returns from main
//   lock_holder NAME MS exit-slow  ends at once by exit(0), without freeing
//                                  the lock itself, and its exit work then
//                                  takes MS (a handler that was there first)

#include "SingleInstanceLock.h"

#include <QCoreApplication>
#include <QThread>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

unsigned long g_exitWorkMs = 0;
// Never freed on the way out by exit(): nothing but the lock's own exit
// handler lets it go then.
platform::SingleInstanceLock* g_lock = nullptr;

void SlowExitWork()
{
    QThread::msleep(g_exitWorkMs);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 3)
        return 2;
    const unsigned long ms = static_cast<unsigned long>(QString::fromLocal8Bit(argv[2]).toInt());
    const bool exitSlowly = argc > 3 && std::strcmp(argv[3], "exit-slow") == 0;
    if (exitSlowly) {
        g_exitWorkMs = ms;
        std::atexit(SlowExitWork);
    }
    g_lock = new platform::SingleInstanceLock(QString::fromLocal8Bit(argv[1]));
    if (!g_lock->TryAcquire()) {
        delete g_lock;
        return 1;
    }
    std::printf("held\n");
    std::fflush(stdout);
    if (exitSlowly)
        std::exit(0);
    QThread::msleep(ms);
    delete g_lock;
    return 0;
}
