/*
 * Records a request to end in an atomic flag and as a byte on a nonblocking pipe. A poll that
 * watches the pipe's read end wakes at once, and later calls check the flag. CallsEndOnTermination
 * routes SIGTERM and SIGINT through OnTermination and keeps the previous actions, which its
 * destructor restores. ClearCallInterruption resets both the flag and the pipe.
 */
#include "CallInterruption.h"

#include <atomic>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace pisetup {

namespace {

// Created before main, so that a signal handler never finds it missing.
struct WakePipe {
    int fds[2] = {-1, -1};
    // If pipe2 fails, both ends stay -1, so the writes and reads on them fail and only the flag
    // carries the interruption.
    WakePipe() { (void)::pipe2(fds, O_NONBLOCK | O_CLOEXEC); }
};

WakePipe g_wake;
std::atomic<bool> g_interrupted{false};
static_assert(std::atomic<bool>::is_always_lock_free, "set from a signal handler");

constexpr int kSignals[] = {SIGTERM, SIGINT};
struct sigaction g_previous[2];

void OnTermination(int signal)
{
    InterruptCalls();
    for (size_t i = 0; i < 2; ++i) {
        if (kSignals[i] != signal)
            continue;
        const auto previous = g_previous[i].sa_handler;
        // A previous handler function runs after the interruption. A default action ends the
        // process with status 128 + signal, such as 143 for SIGTERM's 15. An ignored signal only
        // interrupts.
        if (previous != SIG_DFL && previous != SIG_IGN && previous != nullptr)
            previous(signal);
        else if (previous == SIG_DFL)
            ::_exit(128 + signal);
    }
}

} // namespace

void InterruptCalls() noexcept
{
    g_interrupted.store(true);
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(g_wake.fds[1], &byte, 1);
}

int CallInterruptionDescriptor() noexcept
{
    return g_wake.fds[0];
}

bool CallsInterrupted() noexcept
{
    return g_interrupted.load();
}

void ClearCallInterruption() noexcept
{
    g_interrupted.store(false);
    char bytes[16];
    while (::read(g_wake.fds[0], bytes, sizeof bytes) > 0) {
    }
}

CallsEndOnTermination::CallsEndOnTermination()
{
    struct sigaction action = {};
    action.sa_handler = OnTermination;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (size_t i = 0; i < 2; ++i)
        sigaction(kSignals[i], &action, &g_previous[i]);
}

CallsEndOnTermination::~CallsEndOnTermination()
{
    for (size_t i = 0; i < 2; ++i)
        sigaction(kSignals[i], &g_previous[i], nullptr);
}

} // namespace pisetup
