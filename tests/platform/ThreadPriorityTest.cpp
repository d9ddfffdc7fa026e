#include "ThreadPriority.h"

#include <gtest/gtest.h>

#include <sched.h>

#include <atomic>

namespace {

// Records how it was scheduled while it ran.
class Probe : public QThread {
public:
    int nice = -100;
    int policy = -1;

    // QThread::wait() orders the thread's end inside Qt, where the thread
    // checker does not look; the flag makes that order visible to it.
    bool Finish() { return wait(10000) && ran.load(std::memory_order_acquire); }

protected:
    void run() override
    {
        nice = platform::CurrentThreadNice();
        policy = sched_getscheduler(0);
        ran.store(true, std::memory_order_release);
    }

private:
    std::atomic<bool> ran{false};
};

} // namespace

TEST(ThreadPriority, BelowNormalRunsInTheOrdinaryClassSomeNiceStepsBelowItsStarter)
{
    const int starter = platform::CurrentThreadNice();
    for (QThread::Priority priority : {QThread::IdlePriority, QThread::LowestPriority, QThread::LowPriority}) {
        Probe probe;
        platform::StartThread(probe, priority);
        ASSERT_TRUE(probe.Finish());
        EXPECT_EQ(probe.policy, SCHED_OTHER) << "priority " << priority << ": not the idle class, which starves";
        EXPECT_EQ(probe.nice, std::min(starter + platform::kBelowNormalNiceSteps, 19)) << "priority " << priority;
    }
}

TEST(ThreadPriority, AThreadStartedAgainAtNormalPriorityIsNotLoweredAgain)
{
    Probe probe;
    platform::StartThread(probe, QThread::IdlePriority);
    ASSERT_TRUE(probe.Finish());
    platform::StartThread(probe, QThread::NormalPriority);
    ASSERT_TRUE(probe.Finish());
    EXPECT_EQ(probe.nice, platform::CurrentThreadNice());
}
