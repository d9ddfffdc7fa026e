/*
 * Holds the GUI thread's wait state: a count of calls in progress, the serve function with a guard
 * against reentry, and an optional limit watcher behind a mutex, which WaitLimit consults for each
 * wait.
 */
#include "CallWait.h"

#include <mutex>

namespace pisetup {

namespace {
int g_waiting = 0;
void (*g_serve)() = nullptr;
bool g_serving = false;

std::mutex g_watchMutex;
std::function<double(double)> g_watch;
} // namespace

bool CallWaiting()
{
    return g_waiting > 0;
}

void ServeWhileCallsWait(void (*serve)())
{
    g_serve = serve;
}

void WatchWaitLimits(std::function<double(double)> watch)
{
    std::lock_guard<std::mutex> lock(g_watchMutex);
    g_watch = std::move(watch);
}

namespace detail {

CallWaitMark::CallWaitMark()
{
    ++g_waiting;
}

CallWaitMark::~CallWaitMark()
{
    --g_waiting;
}

double WaitLimit(double requested)
{
    std::lock_guard<std::mutex> lock(g_watchMutex);
    return g_watch ? g_watch(requested) : requested;
}

bool CanServeWindow()
{
    return g_serve && !g_serving;
}

bool ServeWindow()
{
    if (!CanServeWindow())
        return false;
    // The guard stays set while serve runs, so a call made from inside serve waits without serving
    // again.
    g_serving = true;
    g_serve();
    g_serving = false;
    return true;
}

} // namespace detail

} // namespace pisetup
