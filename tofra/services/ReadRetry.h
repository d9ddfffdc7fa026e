#pragma once
// A read that a product change asked for and that failed is asked again, at
// most once an interval, until it succeeds: a refusing or hung sensor costs
// one call a second, not one a picture.

#include <atomic>
#include <chrono>

class ReadRetry {
public:
    using Clock = std::chrono::steady_clock;
    using TimeSource = Clock::time_point (*)();
    static constexpr Clock::duration kInterval = std::chrono::seconds(1);

    // The clock of every retry: the steady clock, or one a test puts here.
    static Clock::time_point Now()
    {
        const TimeSource source = s_source.load();
        return source ? source() : Clock::now();
    }
    static void SetTimeSource(TimeSource source) { s_source = source; }

    bool Due(Clock::time_point now) const { return now >= m_next; }
    // Counts from the end of the failed call, so a call that hung until its
    // limit is not asked again at once.
    void Failed(Clock::time_point now) { m_next = now + kInterval; }

private:
    static inline std::atomic<TimeSource> s_source{nullptr};
    Clock::time_point m_next{};
};
