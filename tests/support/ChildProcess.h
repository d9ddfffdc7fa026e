#pragma once
// A test's child process with its standard input and output piped: lines
// written to it, lines it prints awaited, its end timed.

#include <QByteArray>
#include <QDeadlineTimer>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QThread>

#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <vector>

extern char** environ;

namespace testsupport {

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

} // namespace testsupport
