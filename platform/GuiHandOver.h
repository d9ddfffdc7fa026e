#pragma once
// A worker thread's step that touches a window, a control, a timer or the
// cursor runs on the GUI thread while the worker waits for it.
//
// Once the program is ending (BeginShutdown), a hand-over lapses: the step is
// not run and the worker gets false at once. That way the GUI thread can join
// a worker that is waiting for it without either of them deadlocking.
//
// A process that ends by exit() while a worker waits here (the display went,
// and the display plugin ended the process) ends: what the workers wait on
// is never destroyed, and they stay parked until the process is gone.

#include <functional>

namespace platform {

class GuiHandOver {
public:
    // Runs step on the GUI thread and waits for it. Returns true when it ran,
    // false when it lapsed. Called on the GUI thread, it runs step at once.
    static bool Run(const std::function<void()>& step);

    // On the GUI thread: runs the steps that workers have handed over and
    // wait for now.
    static void ServePending();
    // On the GUI thread: waits that long while running the steps that
    // workers hand over meanwhile, so that a worker's work under way can end
    // during the wait instead of after it.
    static void ServeFor(int milliseconds);

    // From now on every waiting and every new hand-over lapses.
    static void BeginShutdown();
    // Allows hand-overs again (a new main window in the same process, tests).
    static void Reset();
    static bool IsShuttingDown();
    // How many workers wait for their hand-over now.
    static int WaitingWorkers();
};

} // namespace platform
