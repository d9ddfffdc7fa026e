#include "GuiHandOver.h"

#include "PostOrdering.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

#include <algorithm>
#include <condition_variable>
#include <memory>
#include <mutex>

namespace platform {

namespace {

enum class StepState { Pending, Running, Done, Lapsed };

struct Step {
    std::function<void()> work;
    StepState state = StepState::Pending;
};

// One lock and condition for all hand-overs: they are rare and short, and
// shutdown must be able to wake every waiter at once.
struct HandOvers {
    std::mutex mutex;
    std::condition_variable changed;
    bool shuttingDown = false;
    int waiting = 0;
};

// Never destroyed. A process can end by exit() while a worker waits here:
// the display plugin calls it on the GUI thread when the display goes. The
// exit handlers would destroy the condition, and destroying a condition that
// has a waiter waits for that waiter, which nothing will ever wake. The
// worker stays parked instead until the process is gone; it is not woken,
// since it would go on into objects that the exit handlers have destroyed.
HandOvers& Shared()
{
    static HandOvers* const handOvers = new HandOvers;
    return *handOvers;
}

bool OnGuiThread()
{
    QCoreApplication* app = QCoreApplication::instance();
    return !app || QThread::currentThread() == app->thread();
}

} // namespace

bool GuiHandOver::Run(const std::function<void()>& work)
{
    if (OnGuiThread()) {
        work();
        return true;
    }
    HandOvers& shared = Shared();
    auto step = std::make_shared<Step>();
    step->work = work;
    {
        std::lock_guard<std::mutex> lock(shared.mutex);
        if (shared.shuttingDown)
            return false;
    }
    QCoreApplication* app = QCoreApplication::instance();
    {
        const PostGuard ordered;
        QMetaObject::invokeMethod(app, [step, &shared] {
            OrderAfterPost();
            {
                std::lock_guard<std::mutex> lock(shared.mutex);
                if (step->state != StepState::Pending)
                    return; // the worker gave up waiting
                step->state = StepState::Running;
            }
            step->work();
            {
                std::lock_guard<std::mutex> lock(shared.mutex);
                step->state = StepState::Done;
            }
            shared.changed.notify_all();
        }, Qt::QueuedConnection);
    }

    std::unique_lock<std::mutex> lock(shared.mutex);
    ++shared.waiting;
    // A step that the GUI thread has already begun is waited for to its end:
    // it may use the worker's data, so the worker must not leave under it.
    shared.changed.wait(lock, [&] {
        return step->state == StepState::Done
            || (shared.shuttingDown && step->state == StepState::Pending);
    });
    --shared.waiting;
    if (step->state == StepState::Done)
        return true;
    step->state = StepState::Lapsed;
    return false;
}

void GuiHandOver::ServePending()
{
    if (QCoreApplication* app = QCoreApplication::instance())
        QCoreApplication::sendPostedEvents(app, QEvent::MetaCall);
}

void GuiHandOver::ServeFor(int milliseconds)
{
    QDeadlineTimer deadline(milliseconds, Qt::PreciseTimer);
    do {
        ServePending();
        QThread::msleep(static_cast<unsigned long>(std::min<qint64>(1, deadline.remainingTime())));
    } while (!deadline.hasExpired());
}

void GuiHandOver::BeginShutdown()
{
    HandOvers& shared = Shared();
    {
        std::lock_guard<std::mutex> lock(shared.mutex);
        shared.shuttingDown = true;
    }
    shared.changed.notify_all();
}

void GuiHandOver::Reset()
{
    HandOvers& shared = Shared();
    std::lock_guard<std::mutex> lock(shared.mutex);
    shared.shuttingDown = false;
}

bool GuiHandOver::IsShuttingDown()
{
    HandOvers& shared = Shared();
    std::lock_guard<std::mutex> lock(shared.mutex);
    return shared.shuttingDown;
}

int GuiHandOver::WaitingWorkers()
{
    HandOvers& shared = Shared();
    std::lock_guard<std::mutex> lock(shared.mutex);
    return shared.waiting;
}

} // namespace platform
