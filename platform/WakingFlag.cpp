#include "WakingFlag.h"

namespace platform {

void WakingFlag::store(bool on)
{
    if (!on) {
        // Nobody waits for the flag to go off.
        m_on = false;
        return;
    }
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_on = true;
    }
    m_changed.notify_all();
}

void WakingFlag::WaitUntilOn(const std::function<bool()>& giveUp)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    ++m_waiters;
    m_changed.wait(lock, [&] { return m_on.load() || giveUp(); });
    --m_waiters;
}

void WakingFlag::Wake()
{
    {
        // Taking the lock orders the wake after a waiter that has just found
        // `giveUp` false and is about to block.
        std::lock_guard<std::mutex> lock(m_mutex);
    }
    m_changed.notify_all();
}

int WakingFlag::Waiters() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_waiters;
}

} // namespace platform
