/*
 * Holds a pending-resume flag and a shutdown flag under one mutex; Resume and Shutdown set one and
 * wake every waiter.
 */
#include "ResumeGate.h"

namespace platform {

void ResumeGate::Resume()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_resumePending = true;
    }
    m_changed.notify_all();
}

bool ResumeGate::Wait()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    ++m_waiters;
    m_changed.wait(lock, [this] { return m_resumePending || m_shutdown; });
    --m_waiters;
    // Shutdown wins, even over a pending resume.
    if (m_shutdown)
        return false;
    // Clearing consumes the resume: two Resume calls before one Wait let only that Wait pass.
    m_resumePending = false;
    return true;
}

void ResumeGate::Shutdown()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_shutdown = true;
    }
    m_changed.notify_all();
}

bool ResumeGate::IsWaiting() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_waiters > 0;
}

} // namespace platform
