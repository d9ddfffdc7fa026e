#pragma once
// While a sensor call waits, the window keeps painting and notices a close;
// it takes no input and starts nothing (no timer, no socket notifier runs),
// so the call that waits is the only one. Input given meanwhile is dropped
// when the call has ended (QueuedInputFilter).

namespace pisetup {

class WindowServedWhileCallsWait {
public:
    WindowServedWhileCallsWait();
    ~WindowServedWhileCallsWait();
    WindowServedWhileCallsWait(const WindowServedWhileCallsWait&) = delete;
    WindowServedWhileCallsWait& operator=(const WindowServedWhileCallsWait&) = delete;
};

} // namespace pisetup
