#pragma once
// The simulated sensor program's control pipe: a named pipe that it creates
// and reads command lines from while it runs, for any number of writers one
// after another (echo ... > PATH). It removes the pipe when it ends.

#include <functional>
#include <string>

namespace sensorsim {

class ControlPipe {
public:
    ControlPipe() = default;
    ~ControlPipe();
    ControlPipe(const ControlPipe&) = delete;
    ControlPipe& operator=(const ControlPipe&) = delete;

    // Creates the pipe at path. A path that exists already, of any kind, is
    // refused: it may be another program's pipe or file. Empty on success,
    // else why not.
    std::string Create(const std::string& path);
    // Waits up to timeoutMs for input and hands over each whole line read;
    // a line longer than kMaxLine is handed over empty, with tooLong set.
    using LineHandler = std::function<void(const std::string& line, bool tooLong)>;
    void Read(int timeoutMs, const LineHandler& onLine);
    void Close(); // and removes the pipe

    static constexpr std::size_t kMaxLine = 4096;

private:
    std::string m_path;
    int m_read = -1;
    int m_keepOpen = -1; // a writer of its own: a writer that closes ends no read
    std::string m_pending;
    bool m_skipping = false; // inside a line longer than kMaxLine
    unsigned long m_inode = 0;
};

} // namespace sensorsim
