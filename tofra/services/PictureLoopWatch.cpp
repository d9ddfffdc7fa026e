/*
 * Keeps the start of the picture thread's watched library call as one atomic tick count, with 0
 * meaning none, and keeps the stall limits under a mutex. The picture thread sets and clears the
 * start, while the window judges it or clears it; a compare-exchange lets just one of them end a
 * call's watch.
 */
#include "PictureLoopWatch.h"

void PictureLoopWatch::CallStarted(Clock::time_point now)
{
    const Clock::rep ticks = now.time_since_epoch().count();
    // A reading of exactly tick 0 is stored as 1 so that it is not taken for "no call".
    m_callStarted = ticks == kNone ? kNone + 1 : ticks;
}

PictureLoopWatch::T_Verdict PictureLoopWatch::Judge(Clock::time_point now, Clock::duration interval)
{
    T_Verdict verdict;
    Clock::rep started = m_callStarted;
    if (started == kNone)
        return verdict;
    const Clock::duration running = now - Clock::time_point(Clock::duration(started));
    if (running < interval) {
        verdict.recheckIn = interval - running;
        return verdict;
    }
    // Told once: the call's watch ends with its lapse, unless the call has
    // ended or another one begun meanwhile.
    verdict.lapsed = m_callStarted.compare_exchange_strong(started, kNone);
    return verdict;
}

void PictureLoopWatch::PublishStallLimits(const PictureStallLimits& limits)
{
    const std::lock_guard<std::mutex> guard(m_limitsLock);
    m_limits = limits;
}

PictureStallLimits PictureLoopWatch::StallLimits() const
{
    const std::lock_guard<std::mutex> guard(m_limitsLock);
    return m_limits;
}
