/*
 * Makes a named pipe, reads newline-ended command lines from it without blocking, and removes it
 * on close. Create must come first: it makes the pipe, notes its inode, and opens a read end plus
 * a write end of its own, so writers that come and go never end a read with end-of-file. Read is
 * then called in a loop, and the bytes of an unfinished line stay in m_pending between calls.
 * Close, also run by the destructor, closes both ends and unlinks the pipe only if it is still the
 * one it made.
 */
#include "ControlPipe.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sensorsim {

ControlPipe::~ControlPipe()
{
    Close();
}

std::string ControlPipe::Create(const std::string& path)
{
    if (path.empty())
        return "no path given";
    if (::mkfifo(path.c_str(), 0600) != 0) {
        if (errno == EEXIST)
            return path + " exists already (remove it, or name a path that does not exist)";
        return path + ": " + std::strerror(errno);
    }
    m_path = path;
    struct stat made{};
    if (::lstat(path.c_str(), &made) == 0)
        m_inode = made.st_ino;
    // The read end must open first: a nonblocking write-only open of a pipe that has no reader
    // fails, while a nonblocking read-only open succeeds on its own.
    m_read = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (m_read >= 0)
        m_keepOpen = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (m_read < 0 || m_keepOpen < 0) {
        // errno is read before Close, whose close and unlink calls may change it; Close also
        // removes the pipe just made.
        const std::string why = path + ": " + std::strerror(errno);
        Close();
        return why;
    }
    return {};
}

void ControlPipe::Read(int timeoutMs, const LineHandler& onLine)
{
    if (m_read < 0) {
        ::poll(nullptr, 0, timeoutMs);
        return;
    }
    pollfd p{m_read, POLLIN, 0};
    if (::poll(&p, 1, timeoutMs) <= 0)
        return;
    char chunk[1024];
    // Because the pipe's own writer stays open, an empty pipe makes read return -1 rather than 0,
    // and the loop ends there.
    for (;;) {
        const ssize_t got = ::read(m_read, chunk, sizeof chunk);
        if (got <= 0)
            return;
        for (ssize_t i = 0; i < got; ++i) {
            const char c = chunk[i];
            if (c == '\n') {
                onLine(m_pending, m_skipping);
                m_pending.clear();
                m_skipping = false;
            } else if (!m_skipping && c != '\r') {
                m_pending.push_back(c);
                // Past kMaxLine, characters are dropped until the next newline, and the handler
                // then gets an empty line with tooLong set; carriage returns are never counted.
                if (m_pending.size() > kMaxLine) {
                    m_pending.clear();
                    m_skipping = true;
                }
            }
        }
    }
}

void ControlPipe::Close()
{
    for (int* fd : {&m_read, &m_keepOpen})
        if (*fd >= 0) {
            ::close(*fd);
            *fd = -1;
        }
    // Only the pipe it made: something put there since is left alone.
    struct stat info{};
    if (!m_path.empty() && ::lstat(m_path.c_str(), &info) == 0 && S_ISFIFO(info.st_mode) && info.st_ino == m_inode)
        ::unlink(m_path.c_str());
    // Clearing the path makes a second Close, such as the destructor's after an explicit one,
    // unlink nothing.
    m_path.clear();
}

} // namespace sensorsim
