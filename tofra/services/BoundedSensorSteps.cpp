/*
 * Runs a block of sensor library steps off the GUI thread and sets how the GUI thread waits for
 * them. RunSensorStepsWithin blocks on a future for at most the bound, then closes all connections
 * and still waits for the steps to end. RunSensorStepsServingEvents runs a nested event loop while
 * a worker thread does the steps. The worker queues the loop's quit, an optional single-shot timer
 * closes the connections, and InputToWindowDropped swallows input meant for the given window while
 * the loop runs.
 */
#include "BoundedSensorSteps.h"

#include "PostOrdering.h"
#include "vqs510comm.h"

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <future>
#include <thread>

namespace {

// Drops the input meant for one window and its children while it lives.
class InputToWindowDropped : public QObject {
public:
    explicit InputToWindowDropped(QWidget* window) : m_window(window)
    {
        if (m_window)
            QCoreApplication::instance()->installEventFilter(this);
    }
    ~InputToWindowDropped() override
    {
        if (m_window)
            QCoreApplication::instance()->removeEventFilter(this);
    }
    InputToWindowDropped(const InputToWindowDropped&) = delete;
    InputToWindowDropped& operator=(const InputToWindowDropped&) = delete;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!event->isInputEvent() && event->type() != QEvent::Shortcut && event->type() != QEvent::ShortcutOverride)
            return false;
        const auto* widget = qobject_cast<QWidget*>(watched);
        // Children count too, since their window() is the guarded window; input to any other
        // top-level window, such as a message box, passes.
        return widget && m_window && widget->window() == m_window;
    }

private:
    QPointer<QWidget> m_window;
};

} // namespace

bool RunSensorStepsWithin(const std::function<void()>& steps, int boundMs)
{
    std::future<void> ended = std::async(std::launch::async, steps);
    const bool inTime = ended.wait_for(std::chrono::milliseconds(boundMs)) == std::future_status::ready;
    if (!inTime)
        CloseAllConnections();
    // After a close this still waits for the steps to end, and it rethrows any exception they
    // threw.
    ended.get();
    return inTime;
}

void RunSensorStepsServingEvents(const std::function<void()>& steps, QWidget* window, int boundMs)
{
    const InputToWindowDropped dropped(window);
    QEventLoop loop;
    QTimer bound;
    bound.setSingleShot(true);
    QObject::connect(&bound, &QTimer::timeout, [] { CloseAllConnections(); });
    if (boundMs > 0)
        bound.start(boundMs);
    std::thread worker([&steps, &loop] {
        steps();
        // Queued, so that it reaches the loop even before the loop runs; the
        // loop outlives it, since it ends only by this call.
        const platform::PostGuard ordered;
        QMetaObject::invokeMethod(
            &loop,
            [&loop] {
                platform::OrderAfterPost();
                loop.quit();
            },
            Qt::QueuedConnection);
    });
    loop.exec();
    worker.join();
}
