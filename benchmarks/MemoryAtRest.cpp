// tofra at rest: the program started as a user starts it, its main window up,
// not connected and nothing more happening. Its wake-ups a second (every
// thread's voluntary context switches, from /proc) beside those of an empty
// Qt main window started the same way (this program with --empty-window);
// and its
// address space (from /proc): address space that is reserved but never used
// (a buffer of a file's largest size for every file read) shows here long
// before it makes the program fail under an address-space limit.
//
//   tofra_memory_benchmark [seconds of wake-ups]

#include "BenchKit.h"

#include <QApplication>
#include <QMainWindow>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QThread>

#include <algorithm>
#include <csignal>
#include <cstdlib>

namespace {

constexpr int kSettleMs = 2000;  // the figures stay the same this long: at rest
constexpr int kPollMs = 100;
constexpr int kGiveUpMs = 60000;
constexpr int kEmptyWindowSettleMs = 2000;

// VmSize and VmRSS in kilobytes; zeros when the process is gone.
struct Memory {
    qint64 addressKb = 0;
    qint64 residentKb = 0;
    bool operator==(const Memory& other) const
    {
        return addressKb == other.addressKb && residentKb == other.residentKb;
    }
};

Memory Read(qint64 pid)
{
    Memory memory;
    if (pid <= 0) // gone: 0 would be this process
        return memory;
    memory.addressKb = std::max(0LL, bench::StatusNumber("VmSize:", pid));
    memory.residentKb = std::max(0LL, bench::StatusNumber("VmRSS:", pid));
    return memory;
}

// Wake-ups a second of a running process over a span.
double WakeupsPerSecond(qint64 pid, int seconds)
{
    QElapsedTimer span;
    const long long before = bench::WakeUps(pid);
    span.start();
    QThread::msleep(static_cast<unsigned long>(seconds) * 1000);
    const long long after = bench::WakeUps(pid);
    return span.elapsed() > 0 ? 1000.0 * static_cast<double>(after - before) / static_cast<double>(span.elapsed()) : 0;
}

// The empty window's wake-ups a second once it has settled; negative when it did not run.
double EmptyWindowWakeups(int seconds)
{
    QProcess empty;
    empty.setProgram(QCoreApplication::applicationFilePath());
    empty.setArguments({QStringLiteral("--empty-window")});
    empty.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    empty.start();
    if (!empty.waitForStarted())
        return -1;
    QThread::msleep(kEmptyWindowSettleMs);
    const double wakeups = empty.state() == QProcess::Running ? WakeupsPerSecond(empty.processId(), seconds) : -1;
    empty.terminate();
    empty.waitForFinished(10000);
    return wakeups;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && qstrcmp(argv[1], "--empty-window") == 0) {
        QApplication app(argc, argv);
        QMainWindow window;
        window.resize(1024, 740);
        window.show();
        return app.exec();
    }
    bench::PrepareEnvironment(true);
    QCoreApplication app(argc, argv);
    const int seconds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    const char* name = "tofra at rest: address space";
    const QString program = QFileInfo(bench::SensorProgram()).dir().filePath(QStringLiteral("tofra"));
    QProcess tofra;
    tofra.setProgram(program);
    tofra.setWorkingDirectory(QFileInfo(program).absolutePath());
    tofra.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    tofra.start();
    if (!tofra.waitForStarted()) {
        bench::PrintFailure(name, "tofra did not start");
        return 1;
    }
    QElapsedTimer running;
    running.start();
    QElapsedTimer steady;
    steady.start();
    Memory last = Read(tofra.processId());
    while (steady.elapsed() < kSettleMs && running.elapsed() < kGiveUpMs && tofra.state() == QProcess::Running) {
        QThread::msleep(kPollMs);
        const Memory now = Read(tofra.processId());
        if (!(now == last))
            steady.restart();
        last = now;
    }
    const bool atRest = steady.elapsed() >= kSettleMs && tofra.state() == QProcess::Running;
    const double wakeups = atRest ? WakeupsPerSecond(tofra.processId(), seconds) : 0;
    ::kill(static_cast<pid_t>(tofra.processId()), SIGTERM);
    tofra.waitForFinished(30000);
    if (!atRest || last.residentKb == 0) {
        bench::PrintFailure(name, "tofra did not come to rest");
        return 1;
    }
    bench::Figure figure;
    figure.name = name;
    figure.value = last.addressKb / 1024.0;
    figure.unit = "MB";
    figure.bound = bench::ValueAtMost(1000);
    figure.decimals = 0;
    bench::PrintFigure(figure);
    const double emptyWakeups = EmptyWindowWakeups(seconds);
    if (emptyWakeups >= 0)
        bench::PrintFigure({"tofra at rest, not connected: wake-ups a second (every thread's voluntary context switches)",
                            wakeups, "/s", "an empty Qt main window started the same way", emptyWakeups,
                            bench::RatioAtMost(3), 1});
    else
        bench::PrintFailure("tofra at rest, not connected: wake-ups a second", "the empty window did not run");
    return 0;
}
