// The main program's process ends, whatever ends it, and lets the next start
// in: a child process holds the instance lock and shows live pictures from
// the test's simulated sensor, then ends by exit() while its picture thread
// waits for the GUI thread (as when the display goes), or by SIGTERM while
// the sensor answers none of the end's calls. Each case prints how long the
// end took and the machine's load.

#include "SimulatedSensorRig.h"
#include "SingleInstanceLock.h"
#include "TestEnvironment.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>

namespace {

// Exit ends the program within 2 s, with a sensor that stopped answering too.
constexpr int kProgramEndMs = 2000;
// An end by exit() is no hang; the exit work of a sanitizer build is slow.
constexpr int kExitEndMs = 5000;

QString LoadAverage()
{
    QFile load(QStringLiteral("/proc/loadavg"));
    return load.open(QIODevice::ReadOnly) ? QString::fromLatin1(load.readAll().trimmed()) : QString();
}

class ProgramEnd : public ::testing::Test {
protected:
    void SetUp() override
    {
        sim = testsupport::MakeTestSensor();
        ASSERT_EQ(sim->Start(), 0);
    }

    void TearDown() override
    {
        if (child.state() != QProcess::NotRunning) {
            child.kill();
            child.waitForFinished();
        }
        sim->ReleaseHang();
        sim->Stop();
    }

    // The child, live, until it has printed line.
    void StartChild(const char* mode, const QByteArray& line)
    {
        const QString registry = testsupport::FreshFolder(QStringLiteral("registry")) + QStringLiteral("/store.ini");
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("program_end_child")),
                    {QString::fromLatin1(mode), QString::fromStdString(sim->Address()),
                     QString::number(sim->XmlRpcPort()), registry});
        ASSERT_TRUE(child.waitForStarted());
        ASSERT_NO_FATAL_FAILURE(WaitForLine(line));
    }

    void WaitForLine(const QByteArray& line)
    {
        ASSERT_TRUE(testsupport::WaitFor([&] {
            while (child.canReadLine())
                if (child.readLine().trimmed() == line)
                    return true;
            return child.state() == QProcess::NotRunning;
        }, 90000)) << "no \"" << line.constData() << "\" from the child";
        ASSERT_EQ(child.state(), QProcess::Running) << "the child ended with " << child.exitCode();
    }

    // Another start would get the instance lock now.
    static bool NextStartGetsIn()
    {
        platform::SingleInstanceLock next(QStringLiteral("DUDURE"));
        return next.TryAcquire();
    }

    std::unique_ptr<sensorsim::SimSensor> sim;
    QProcess child;
};

} // namespace

// The fault was a hang for ever: the exit handlers destroyed what the
// waiting picture thread waited on, and that destruction waited for it.
TEST_F(ProgramEnd, AnExitWhileThePictureThreadWaitsForTheGuiThreadEndsTheProcess)
{
    ASSERT_NO_FATAL_FAILURE(StartChild("exit-in-hand-over", "exit"));
    QElapsedTimer ending;
    ending.start();
    const bool ended = child.waitForFinished(kExitEndMs);
    const qint64 took = ending.elapsed();
    std::printf("| exit(1) with the picture thread in a hand-over | ended %s after %lld ms | load %s |\n",
                ended ? "yes" : "no", static_cast<long long>(took), qPrintable(LoadAverage()));
    ASSERT_TRUE(ended) << "the process still runs " << kExitEndMs << " ms after exit(1)";
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(child.exitCode(), 1);
    EXPECT_TRUE(NextStartGetsIn()) << "the instance lock is free once the process is gone";
}

// Every call of the end (the live stop, leaving edit mode, the disconnect)
// waits for a sensor that does not answer, each up to a call limit of 10 s:
// the end does not wait for them, and the next start gets in within the
// program end's bound.
TEST_F(ProgramEnd, ASensorThatStopsAnsweringHoldsTheEndAndTheInstanceLockNoLongerThanTheEndsBound)
{
    ASSERT_NO_FATAL_FAILURE(StartChild("end-on-signal", "live"));
    ASSERT_TRUE(testsupport::WaitFor([this] { return testsupport::CatchesSignal(child.processId(), SIGTERM); },
                                     60000));
    EXPECT_FALSE(NextStartGetsIn()) << "the live program holds the instance lock";
    const std::string liveStop = sensorsim::VqsMethod("StopLiveImageServer");
    for (const char* function : {"StopLiveImageServer", "SetEditMode", "Disconnect"})
        sim->ScriptHang(sensorsim::VqsMethod(function));

    QElapsedTimer ending;
    ending.start();
    ::kill(static_cast<pid_t>(child.processId()), SIGTERM);
    ASSERT_TRUE(testsupport::WaitFor(NextStartGetsIn, 60000)) << "the instance lock is never let go";
    const qint64 took = ending.elapsed();
    std::printf("| SIGTERM, the sensor answers none of the end's calls | lock free after %lld ms | load %s |\n",
                static_cast<long long>(took), qPrintable(LoadAverage()));
    EXPECT_LT(took, kProgramEndMs) << "the end waited for the stalled sensor";
    EXPECT_GE(sim->CallCount(liveStop), 1) << "the end asked the sensor to stop its pictures";
    ASSERT_TRUE(child.waitForFinished(60000));
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(child.exitCode(), 0);
}
