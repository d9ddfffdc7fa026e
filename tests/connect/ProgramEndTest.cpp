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
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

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

// A child process with its standard input and output piped, started by
// posix_spawn: the thread checker follows that start, and loses its way in
// the clone() with which QProcess starts one.
class ChildProcess {
public:
    ChildProcess() = default;
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    ~ChildProcess()
    {
        if (Running()) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, &m_status, 0);
        }
        for (int fd : {m_in, m_out})
            if (fd >= 0)
                ::close(fd);
    }

    bool Start(const QString& program, const QStringList& arguments)
    {
        int in[2];
        int out[2];
        if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0)
            return false;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        std::vector<QByteArray> texts{QFile::encodeName(program)};
        for (const QString& argument : arguments)
            texts.push_back(argument.toLocal8Bit());
        std::vector<char*> argv;
        for (QByteArray& text : texts)
            argv.push_back(text.data());
        argv.push_back(nullptr);
        const int spawned = posix_spawn(&m_pid, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(in[0]);
        ::close(out[1]);
        m_in = in[1];
        m_out = out[0];
        return spawned == 0;
    }

    qint64 Pid() const { return m_pid; }

    void Write(const QByteArray& bytes)
    {
        [[maybe_unused]] const ssize_t written = ::write(m_in, bytes.constData(), static_cast<size_t>(bytes.size()));
    }

    // The child has printed this line; false once it ended or the time passed.
    bool WaitForLine(const QByteArray& line, int timeoutMs)
    {
        const QDeadlineTimer deadline(timeoutMs);
        for (;;) {
            for (qsizetype end = m_read.indexOf('\n'); end >= 0; end = m_read.indexOf('\n')) {
                const QByteArray got = m_read.left(end).trimmed();
                m_read.remove(0, end + 1);
                if (got == line)
                    return true;
            }
            if (!Running() || deadline.hasExpired())
                return false;
            pollfd p{m_out, POLLIN, 0};
            if (::poll(&p, 1, 20) > 0) {
                char chunk[256];
                const ssize_t got = ::read(m_out, chunk, sizeof chunk);
                if (got > 0)
                    m_read.append(chunk, got);
            }
        }
    }

    // The child has ended within the time.
    bool WaitForEnd(int timeoutMs)
    {
        const QDeadlineTimer deadline(timeoutMs);
        while (Running()) {
            if (deadline.hasExpired())
                return false;
            QThread::msleep(2);
        }
        return true;
    }

    bool Running()
    {
        if (m_pid <= 0 || m_ended)
            return false;
        if (::waitpid(m_pid, &m_status, WNOHANG) == m_pid)
            m_ended = true;
        return !m_ended;
    }
    // Of an ended child: its exit status, -1 when a signal ended it.
    int ExitCode() const { return WIFEXITED(m_status) ? WEXITSTATUS(m_status) : -1; }

private:
    pid_t m_pid = -1;
    int m_in = -1;
    int m_out = -1;
    QByteArray m_read;
    int m_status = 0;
    bool m_ended = false;
};

class ProgramEnd : public ::testing::Test {
protected:
    void TearDown() override
    {
        if (sim) {
            sim->ReleaseHang();
            sim->Stop();
        }
    }

    // The child, live, until it has printed line. It is started before the
    // sensor, while this process runs one thread.
    void StartChild(const char* mode, const QByteArray& line)
    {
        const QString registry = testsupport::FreshFolder(QStringLiteral("registry")) + QStringLiteral("/store.ini");
        ASSERT_TRUE(child.Start(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("program_end_child")),
                                {QString::fromLatin1(mode), registry}));
        sim = testsupport::MakeTestSensor();
        ASSERT_EQ(sim->Start(), 0);
        child.Write(QByteArray::fromStdString(sim->Address()) + ' ' + QByteArray::number(sim->XmlRpcPort()) + '\n');
        ASSERT_TRUE(child.WaitForLine(line, 90000)) << "no \"" << line.constData() << "\" from the child";
        ASSERT_TRUE(child.Running()) << "the child ended with " << child.ExitCode();
    }

    // Another start would get the instance lock now.
    static bool NextStartGetsIn()
    {
        platform::SingleInstanceLock next(QStringLiteral("DUDURE"));
        return next.TryAcquire();
    }

    std::unique_ptr<sensorsim::SimSensor> sim;
    ChildProcess child;
};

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
