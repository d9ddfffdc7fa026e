#include "BoundedSensorSteps.h"

#include "vqs510comm.h"

#include <QEventLoop>

#include <chrono>
#include <future>
#include <thread>

bool RunSensorStepsWithin(const std::function<void()>& steps, int boundMs)
{
    std::future<void> ended = std::async(std::launch::async, steps);
    const bool inTime = ended.wait_for(std::chrono::milliseconds(boundMs)) == std::future_status::ready;
    if (!inTime)
        CloseAllConnections();
    ended.get();
    return inTime;
}

void RunSensorStepsServingEvents(const std::function<void()>& steps)
{
    QEventLoop loop;
    std::thread worker([&steps, &loop] {
        steps();
        // Queued, so that it reaches the loop even before the loop runs; the
        // loop outlives it, since it ends only by this call.
        QMetaObject::invokeMethod(&loop, [&loop] { loop.quit(); }, Qt::QueuedConnection);
    });
    loop.exec();
    worker.join();
}
