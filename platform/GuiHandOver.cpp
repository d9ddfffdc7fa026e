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
std::mutex g_mutex;
std::condition_variable g_changed;
bool g_shuttingDown = false;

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
    auto step = std::make_shared<Step>();
    step->work = work;
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        if (g_shuttingDown)
            return false;
    }
    QCoreApplication* app = QCoreApplication::instance();
    {
        const PostGuard ordered;
        QMetaObject::invokeMethod(app, [step] {
            OrderAfterPost();
            {
                std::lock_guard<std::mutex> lock(g_mutex);
                if (step->state != StepState::Pending)
                    return; // the worker gave up waiting
                step->state = StepState::Running;
            }
            step->work();
            {
                std::lock_guard<std::mutex> lock(g_mutex);
                step->state = StepState::Done;
            }
            g_changed.notify_all();
        }, Qt::QueuedConnection);
    }

    std::unique_lock<std::mutex> lock(g_mutex);
    // A step that the GUI thread has already begun is waited for to its end:
    // it may use the worker's data, so the worker must not leave under it.
    g_changed.wait(lock, [&] {
        return step->state == StepState::Done
            || (g_shuttingDown && step->state == StepState::Pending);
    });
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
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        g_shuttingDown = true;
    }
    g_changed.notify_all();
}

void GuiHandOver::Reset()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    g_shuttingDown = false;
}

bool GuiHandOver::IsShuttingDown()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    return g_shuttingDown;
}

} // namespace platform
