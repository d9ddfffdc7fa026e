#pragma once
// A shared on/off flag that a worker thread can wait for instead of looking
// at it again and again: switching it on wakes every thread that waits for
// it. Reading it is a plain atomic load, so a thread that only looks at it
// pays nothing for the waiting.

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>

namespace platform {

class WakingFlag {
public:
    explicit WakingFlag(bool on = false) : m_on(on) {}
    WakingFlag(const WakingFlag&) = delete;
    WakingFlag& operator=(const WakingFlag&) = delete;

    WakingFlag& operator=(bool on)
    {
        store(on);
        return *this;
    }
    operator bool() const { return load(); }
    bool load() const { return m_on.load(); }
    void store(bool on);

    // Blocks until the flag is on or `giveUp` returns true. Whoever makes
    // `giveUp` true calls Wake afterwards; `giveUp` is asked under the
    // flag's lock, so such a wake is never missed.
    void WaitUntilOn(const std::function<bool()>& giveUp);
    // Makes every waiting thread ask its `giveUp` again.
    void Wake();
    // How many threads wait for the flag now.
    int Waiters() const;

private:
    std::atomic<bool> m_on;
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    int m_waiters = 0;
};

} // namespace platform
