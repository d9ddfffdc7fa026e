#pragma once
// Every XML-RPC call of the configurator runs on the GUI thread and may wait
// for a sensor that no longer answers. Once the program is asked to end, the
// call that waits returns at once and so does every later one, so the window
// gets to close; only the closing log-off still goes out, bounded on its own.

namespace pisetup {

// Safe inside a signal handler: the program is ending; the call that waits
// now, if any, and every later one return at once.
void InterruptCalls() noexcept;
// True from InterruptCalls() on.
bool CallsInterrupted() noexcept;
// Readable while the program is ending; a waiting call watches it.
int CallInterruptionDescriptor() noexcept;
// Forgets that the program was asked to end: a new run starts so.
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
