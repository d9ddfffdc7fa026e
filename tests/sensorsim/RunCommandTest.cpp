// The run command when its simulated sensor cannot start, as a person meets
// it: it names the address and ports the sensor tried (those of a network
// write kept in its state file, when there is one), the state file and what
// to do, and opens no program. The run uses the programs of this build as
// they are (TOFRA_RUN_BIN) and its fixed ports on the test's own addresses,
// which no other test process uses.

#include "LoopbackAddress.h"
#include "SimProgram.h"
#include "TestEnvironment.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>

namespace {

using simtest::NetworkWrite;
using simtest::SimProgram;
using sensorwire::RpcOutcome;

constexpr int kRunXmlRpcPort = 8080;
constexpr int kRunVideoPort = 50002;

struct RunResult {
    int exitCode = -1; // -1: it did not end by itself
    QString errors;
};

class RunCommand : public ::testing::Test {
protected:
    void SetUp() override
    {
        dataHome = testsupport::FreshFolder(QStringLiteral("run-data"));
        state = dataHome + QStringLiteral("/tofra/sensorsim.state");
    }

    // `TOFRA_RUN_ADDRESS=address bash scripts/run` with a data folder of its own.
    RunResult Run(const QString& address) const
    {
        QProcess run;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("TOFRA_RUN_BIN"), testsupport::BinFolder());
        environment.insert(QStringLiteral("TOFRA_RUN_ADDRESS"), address);
        environment.insert(QStringLiteral("XDG_DATA_HOME"), dataHome);
        run.setProcessEnvironment(environment);
        run.setWorkingDirectory(QStringLiteral(TOFRA_SOURCE_DIR));
        run.start(QStringLiteral("bash"), {QStringLiteral("scripts/run")});
        RunResult result;
        if (!run.waitForFinished(60000)) {
            run.kill();
            run.waitForFinished();
            return result;
        }
        result.exitCode = run.exitStatus() == QProcess::NormalExit ? run.exitCode() : -1;
        result.errors = QString::fromLocal8Bit(run.readAllStandardError());
        return result;
    }

    QString dataHome;
    QString state;
};

} // namespace

TEST_F(RunCommand, AStateFileThatMovedTheSensorIsNamedWithTheAddressItTried)
{
    const QString free = testsupport::TestLoopbackNet() + QStringLiteral("5");
    const QString moved = testsupport::TestLoopbackNet() + QStringLiteral("6");
    // A network write moves the sensor of an earlier run; its state file keeps it.
    {
        SimProgram earlier;
        ASSERT_TRUE(earlier.Start({"--state", state, "--address", free}, false)) << earlier.Errors().toStdString();
        XmlRpc::XmlRpcValue result;
        ASSERT_EQ(earlier.Call("vqs.SetNetworkParams", NetworkWrite(moved.toStdString(), 8085, 50012), result).kind,
                  RpcOutcome::Ok);
        ASSERT_TRUE(earlier.NextLine().startsWith(QStringLiteral("sensorsim: restarted after a network write: ") + moved));
        ASSERT_EQ(earlier.Stop(), 0);
    }
    ASSERT_TRUE(QFile::exists(state));
    // Something else listens where the write put it.
    SimProgram other;
    ASSERT_TRUE(other.Start({"--address", moved, "--xmlrpc-port", "8085", "--video-port", "50012"}, false));

    const RunResult run = Run(free);
    EXPECT_EQ(run.exitCode, 1) << run.errors.toStdString();
    const std::string errors = run.errors.toStdString();
    EXPECT_TRUE(run.errors.contains(QStringLiteral("sensorsim: cannot start on %1 XML-RPC port 8085, video port 50012")
                                        .arg(moved)))
        << errors;
    EXPECT_TRUE(run.errors.contains(QStringLiteral("The simulated sensor could not start on %1 (XML-RPC port 8085, "
                                                   "video port 50012), so no program was opened.")
                                        .arg(moved)))
        << errors;
    EXPECT_TRUE(run.errors.contains(state + QStringLiteral(" keeps them"))) << errors;
    EXPECT_TRUE(run.errors.contains(QStringLiteral("%1 to start the sensor afresh on %2").arg(state, free))) << errors;
    EXPECT_FALSE(run.errors.contains(QStringLiteral("start on %1").arg(free))) << "it never tried " << free.toStdString();
    EXPECT_FALSE(run.errors.contains(QStringLiteral("(code"))) << "no bare code: " << errors;
    EXPECT_TRUE(QFile::exists(state)) << "the run deletes nothing";
    EXPECT_EQ(other.Stop(), 0);
}

TEST_F(RunCommand, AnAddressInUseIsNamedWithAnotherToChoose)
{
    const QString taken = testsupport::TestLoopbackNet() + QStringLiteral("7");
    SimProgram other;
    ASSERT_TRUE(other.Start({"--address", taken, "--xmlrpc-port", QString::number(kRunXmlRpcPort), "--video-port",
                             QString::number(kRunVideoPort)},
                            false));

    const RunResult run = Run(taken);
    EXPECT_EQ(run.exitCode, 1) << run.errors.toStdString();
    const std::string errors = run.errors.toStdString();
    EXPECT_TRUE(run.errors.contains(QStringLiteral("The simulated sensor could not start on %1 (XML-RPC port 8080, "
                                                   "video port 50002), so no program was opened.")
                                        .arg(taken)))
        << errors;
    EXPECT_TRUE(run.errors.contains(QStringLiteral("TOFRA_RUN_ADDRESS=%1 bash scripts/run")
                                        .arg(testsupport::TestLoopbackNet() + QStringLiteral("9"))))
        << errors;
    EXPECT_FALSE(run.errors.contains(QStringLiteral("state"))) << "no state file had moved it: " << errors;
    EXPECT_FALSE(QFile::exists(state)) << "a sensor that did not start writes no state";
    EXPECT_EQ(other.Stop(), 0);
}
