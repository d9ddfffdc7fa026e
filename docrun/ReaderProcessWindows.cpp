#include "ReaderProcessWindows.h"

#include "ReaderWindowRecords.h"

#include <QDeadlineTimer>
#include <QThread>

#include <csignal>
#include <sys/types.h>

namespace {

// How long a reader may take to close its window; one that is stuck is left
// behind rather than holding the help request forever.
constexpr int kCloseAnswerMs = 5000;

} // namespace

std::vector<qint64> ReaderProcessWindows::Enumerate()
{
    std::vector<qint64> windows;
    for (const ReaderWindowRecord& record : ReaderWindowRecords::Load())
        windows.push_back(record.pid);
    return windows;
}

QString ReaderProcessWindows::Title(qint64 window)
{
    for (const ReaderWindowRecord& record : ReaderWindowRecords::Load()) {
        if (record.pid == window)
            return record.title;
    }
    return QString();
}

void ReaderProcessWindows::CloseAndWait(qint64 window)
{
    if (!ReaderWindowRecords::IsRunningReader(window))
        return;
    if (::kill(static_cast<pid_t>(window), SIGTERM) != 0)
        return;
    QDeadlineTimer deadline(kCloseAnswerMs);
    while (ReaderWindowRecords::IsRunningReader(window) && !deadline.hasExpired())
        QThread::msleep(5);
    ReaderWindowRecords::Remove(window);
}
