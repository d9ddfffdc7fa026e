#pragma once
// What the GUI thread does while a sensor call waits for its answer: it
// serves the window (paints, a close) at short intervals, and nothing else.
// What it serves is the window's business; this layer only gives it the time.

#include <functional>

namespace pisetup {

// True while a sensor call waits for the sensor (on the GUI thread).
bool CallWaiting();

// Runs serve every few milliseconds while a call waits; null: the wait is
// one plain wait on the sensor's socket. serve is never run inside itself.
void ServeWhileCallsWait(void (*serve)());

// Sees the limit of every wait of every call in seconds (negative: none)
// and returns the limit the wait uses: a test shortens it this way, and
// learns which limit the call asked for. Empty: each wait uses its own.
void WatchWaitLimits(std::function<double(double)> watch);

namespace detail {
// For the client and its loop.
struct CallWaitMark {
    CallWaitMark();
    ~CallWaitMark();
    CallWaitMark(const CallWaitMark&) = delete;
    CallWaitMark& operator=(const CallWaitMark&) = delete;
};
double WaitLimit(double requested);
// A serve function is set and does not run now.
bool CanServeWindow();
// Runs the serve function unless it runs already; false when there is none.
bool ServeWindow();
} // namespace detail

} // namespace pisetup
