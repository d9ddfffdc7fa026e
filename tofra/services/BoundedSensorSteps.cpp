#include "BoundedSensorSteps.h"

#include "vqs510comm.h"

#include <QEventLoop>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

bool RunSensorStepsWithin(const std::function<void()>& steps, int boundMs)
{
    std::mutex mutex;
    std::condition_variable ended;
    bool done = false;
    std::thread worker([&] {
        steps();
        std::lock_guard<std::mutex> guard(mutex);
        done = true;
        ended.notify_all();
    });
    bool inTime = false;
    {
        std::unique_lock<std::mutex> lock(mutex);
        inTime = ended.wait_for(lock, std::chrono::milliseconds(boundMs), [&] { return done; });
    }
    if (!inTime)
        CloseAllConnections();
    worker.join();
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
