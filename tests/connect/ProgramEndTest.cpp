// The main program's process ends, whatever ends it, and lets the next start
// in: a child process holds the instance lock and shows live pictures from
// the test's simulated sensor, then ends by exit() while its picture thread
// waits for the GUI thread (as when the display goes), or by SIGTERM while
// the sensor answers none of the end's calls. Each case prints how long the
// end took and the machine's load.

#include "ProgramEndFixture.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>

namespace {

// An end by exit() is no hang; the exit work of a sanitizer build is slow.
constexpr int kExitEndMs = 5000;

} // namespace

// The fault was a hang for ever: the exit handlers destroyed what the
// waiting picture thread waited on, and that destruction waited for it.
TEST_F(ProgramEnd, AnExitWhileThePictureThreadWaitsForTheGuiThreadEndsTheProcess)
{
    ASSERT_NO_FATAL_FAILURE(StartChild("exit-in-hand-over", "exit"));
    QElapsedTimer ending;
    ending.start();
    const bool ended = child.WaitForEnd(kExitEndMs);
    const qint64 took = ending.elapsed();
    std::printf("| exit(1) with the picture thread in a hand-over | ended %s after %lld ms | load %s |\n",
                ended ? "yes" : "no", static_cast<long long>(took), qPrintable(LoadAverage()));
    ASSERT_TRUE(ended) << "the process still runs " << kExitEndMs << " ms after exit(1)";
    EXPECT_EQ(child.ExitCode(), 1);
    EXPECT_TRUE(NextStartGetsIn()) << "the instance lock is free once the process is gone";
}

// Every call of the end (the live stop, leaving edit mode, the disconnect)
// waits for a sensor that does not answer, each up to a call limit of 10 s:
// the end does not wait for them, and the next start gets in within the
// program end's bound.
TEST_F(ProgramEnd, ASensorThatStopsAnsweringHoldsTheEndAndTheInstanceLockNoLongerThanTheEndsBound)
{
    ASSERT_NO_FATAL_FAILURE(StartChild("end-on-signal", "live"));
    ASSERT_TRUE(testsupport::WaitFor([this] { return testsupport::CatchesSignal(child.Pid(), SIGTERM); },
                                     60000));
    EXPECT_FALSE(NextStartGetsIn()) << "the live program holds the instance lock";
    const std::string liveStop = sensorsim::VqsMethod("StopLiveImageServer");
    for (const char* function : {"StopLiveImageServer", "SetEditMode", "Disconnect"})
        sim->ScriptHang(sensorsim::VqsMethod(function));

    QElapsedTimer ending;
    ending.start();
    ::kill(static_cast<pid_t>(child.Pid()), SIGTERM);
    ASSERT_TRUE(testsupport::WaitFor(NextStartGetsIn, 60000)) << "the instance lock is never let go";
    const qint64 took = ending.elapsed();
    std::printf("| SIGTERM, the sensor answers none of the end's calls | lock free after %lld ms | load %s |\n",
                static_cast<long long>(took), qPrintable(LoadAverage()));
    EXPECT_LT(took, kProgramEndMs) << "the end waited for the stalled sensor";
    EXPECT_GE(sim->CallCount(liveStop), 1) << "the end asked the sensor to stop its pictures";
    ASSERT_TRUE(child.WaitForEnd(60000));
    EXPECT_EQ(child.ExitCode(), 0);
}
