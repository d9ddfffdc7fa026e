#include "ThreadPriority.h"

#include <algorithm>
#include <cerrno>
#include <sys/resource.h>
#include <unistd.h>

namespace platform {

namespace {
constexpr int kLowestNice = 19;
}

void StartThread(QThread& thread, QThread::Priority priority)
{
    if (priority >= QThread::NormalPriority) {
        thread.start(priority);
        return;
    }
    // Emitted on the new thread before its run(); a new thread starts with
    // the nice value of the one that created it, and nice values are per thread.
    QObject::connect(&thread, &QThread::started, &thread,
                     [] {
                         const int nice = std::min(CurrentThreadNice() + kBelowNormalNiceSteps, kLowestNice);
                         setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), nice);
                     },
                     static_cast<Qt::ConnectionType>(Qt::DirectConnection | Qt::SingleShotConnection));
    thread.start(QThread::InheritPriority);
}

int CurrentThreadNice()
{
    errno = 0;
    const int nice = getpriority(PRIO_PROCESS, static_cast<id_t>(gettid()));
    return errno == 0 ? nice : 0;
}

} // namespace platform
