#pragma once
// Every XML-RPC call of the configurator runs on the GUI thread and may wait
// for a sensor that no longer answers. When the program is asked to end, the
// call that waits returns at once, so the window gets to close; calls made
// after that (the closing window's log-off) go out as usual.

namespace pisetup {

// Safe inside a signal handler: ends the call that waits now, if any.
void InterruptCalls() noexcept;
// Readable while an interruption is pending; a waiting call watches it.
int CallInterruptionDescriptor() noexcept;
// Forgets an interruption that came while no call waited; each call starts so.
void ClearCallInterruption() noexcept;

// While it lives, SIGTERM and SIGINT interrupt the waiting call before the
// handler that was installed before it runs.
class CallsEndOnTermination {
public:
    CallsEndOnTermination();
    ~CallsEndOnTermination();
    CallsEndOnTermination(const CallsEndOnTermination&) = delete;
    CallsEndOnTermination& operator=(const CallsEndOnTermination&) = delete;
};

} // namespace pisetup
