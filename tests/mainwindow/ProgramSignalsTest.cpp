// The built programs, asked to end by SIGTERM or SIGINT while their windows
// are up, end in order with the result of a closed window, not cut off by
// the signal.

#include "TestEnvironment.h"

#include <QProcess>

#include <gtest/gtest.h>

#include <csignal>

TEST(ProgramSignals, EndTheProgramsInOrder)
{
    const struct {
        const char* program;
        int signal;
    } cases[] = {{"tofra", SIGTERM}, {"tofra", SIGINT}, {"pisetup", SIGTERM}, {"pisetup", SIGINT}};
    for (const auto& c : cases) {
        QProcess process;
        process.setProgram(testsupport::BinFolder() + QLatin1Char('/') + QLatin1String(c.program));
        process.setProcessChannelMode(QProcess::ForwardedChannels);
        process.start();
        ASSERT_TRUE(process.waitForStarted()) << c.program;
        ASSERT_TRUE(testsupport::WaitFor([&] {
            return process.state() == QProcess::Running
                && testsupport::CatchesSignal(process.processId(), c.signal);
        }, 60000)) << c.program << " did not come up";
        ::kill(static_cast<pid_t>(process.processId()), c.signal);
        ASSERT_TRUE(process.waitForFinished(60000)) << c.program;
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit) << c.program << " " << c.signal;
        EXPECT_EQ(process.exitCode(), 0) << c.program << " " << c.signal;
    }
}
