// The memory of tofra at rest: the program started as a user starts it, its
// main window up and nothing more happening; its address space beside its
// resident memory (both from /proc). Address space that is reserved but
// never used (a buffer of a file's largest size for every file read) shows
// here long before it makes the program fail under an address-space limit.

#include "BenchKit.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>

#include <csignal>

namespace {

constexpr int kSettleMs = 2000;  // the figures stay the same this long: at rest
constexpr int kPollMs = 100;
constexpr int kGiveUpMs = 60000;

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
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return memory;
    for (const QByteArray& line : status.readAll().split('\n')) {
        const QList<QByteArray> words = line.simplified().split(' ');
        if (words.size() < 2)
            continue;
        if (words[0] == "VmSize:")
            memory.addressKb = words[1].toLongLong();
        else if (words[0] == "VmRSS:")
            memory.residentKb = words[1].toLongLong();
    }
    return memory;
}

} // namespace

int main(int argc, char** argv)
{
    bench::PrepareEnvironment(true);
    QCoreApplication app(argc, argv);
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
    figure.reference = "its resident memory";
    figure.referenceValue = last.residentKb / 1024.0;
    figure.bound = bench::ValueAtMost(1000, "address space");
    figure.decimals = 0;
    bench::PrintFigure(figure);
    return 0;
}
