#pragma once
// The waiting point of a worker thread that is parked until the next resume.
// A resume that comes before the worker reaches its waiting point is kept, so
// the worker goes straight on: no resume is ever lost.

#include <condition_variable>
#include <mutex>

namespace platform {

class ResumeGate {
public:
    // Wakes the worker, or lets its next Wait pass at once.
    void Resume();
    // Blocks until a resume (consumed) or Shutdown. Returns false on shutdown.
    bool Wait();
    // Makes every current and later Wait return false.
    void Shutdown();
    // True while a worker is blocked in Wait.
    bool IsWaiting() const;

private:
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_resumePending = false;
    bool m_shutdown = false;
    int m_waiters = 0;
};

} // namespace platform
