#include "WakingFlag.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>

using namespace std::chrono_literals;

namespace {

// A thread that waits for the flag, or until it is told to give up.
struct Waiter {
    platform::WakingFlag& flag;
    std::atomic<bool> giveUp{false};
    std::future<void> done;

    explicit Waiter(platform::WakingFlag& f) : flag(f)
    {
        done = std::async(std::launch::async, [this] { flag.WaitUntilOn([this] { return giveUp.load(); }); });
    }
    bool Blocked(std::chrono::milliseconds within) { return done.wait_for(within) == std::future_status::timeout; }
};

} // namespace

TEST(WakingFlag, SwitchingOnWakesAWaiterAndOnPassesAtOnce)
{
    platform::WakingFlag flag;
    Waiter waiter(flag);
    EXPECT_TRUE(waiter.Blocked(100ms)) << "an off flag holds the waiter";
    flag = false;
    EXPECT_TRUE(waiter.Blocked(50ms)) << "switching off wakes nobody for good";
    flag = true;
    ASSERT_EQ(waiter.done.wait_for(10s), std::future_status::ready);
    EXPECT_TRUE(flag);

    Waiter second(flag);
    EXPECT_EQ(second.done.wait_for(10s), std::future_status::ready) << "an on flag is no wait";
}

TEST(WakingFlag, AGiveUpMadeTrueBeforeTheWakeEndsTheWait)
{
    platform::WakingFlag flag;
    Waiter waiter(flag);
    while (flag.Waiters() == 0)
        std::this_thread::sleep_for(1ms);
    flag.Wake();
    EXPECT_TRUE(waiter.Blocked(50ms)) << "a wake without a reason keeps it waiting";
    waiter.giveUp = true;
    flag.Wake();
    ASSERT_EQ(waiter.done.wait_for(10s), std::future_status::ready);
    EXPECT_FALSE(flag) << "giving up leaves the flag off";
}

TEST(WakingFlag, RacingSwitchesAndWaitsNeverHang)
{
    // Every round the waiter starts to wait just as the flag is switched on,
    // sometimes before, sometimes after: no switch is ever missed.
    platform::WakingFlag flag;
    constexpr int kRounds = 2000;
    std::atomic<int> passed{0};
    std::atomic<bool> abandon{false};
    std::thread worker([&] {
        for (int i = 0; i < kRounds && !abandon; ++i) {
            flag.WaitUntilOn([&] { return abandon.load(); });
            flag = false;
            ++passed;
        }
    });
    int lost = -1;
    for (int i = 0; i < kRounds && lost < 0; ++i) {
        flag = true;
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        while (passed.load() <= i && std::chrono::steady_clock::now() < deadline)
            std::this_thread::yield();
        if (passed.load() <= i)
            lost = i;
    }
    // A worker left waiting ends, so that the test reports instead of hanging.
    abandon = true;
    flag.Wake();
    worker.join();
    EXPECT_EQ(lost, -1) << "a switch was missed";
}
