/*
 * Tests a gate that lets a waiting worker pass once per Resume. A Resume given before the Wait is
 * kept, and several Resumes before one Wait count as one. Shutdown makes any current or later Wait
 * return false, and two thousand racing resume-and-wait rounds lose none.
 */
#include "ResumeGate.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>

using namespace std::chrono_literals;

TEST(ResumeGate, AnEarlyResumeIsNotLost)
{
    platform::ResumeGate gate;
    gate.Resume(); // before the worker reaches its waiting point
    // The Wait runs on its own thread, so a Wait that blocked shows up as a timeout, not a hung
    // test.
    auto waited = std::async(std::launch::async, [&] { return gate.Wait(); });
    ASSERT_EQ(waited.wait_for(5s), std::future_status::ready);
    EXPECT_TRUE(waited.get());
}

TEST(ResumeGate, AResumeIsConsumedByOneWait)
{
    platform::ResumeGate gate;
    gate.Resume();
    gate.Resume();
    EXPECT_TRUE(gate.Wait());
    // The first Wait used the one stored resume, so this one must block.
    auto second = std::async(std::launch::async, [&] { return gate.Wait(); });
    EXPECT_EQ(second.wait_for(100ms), std::future_status::timeout) << "two resumes before one wait are one";
    gate.Resume();
    ASSERT_EQ(second.wait_for(5s), std::future_status::ready);
    EXPECT_TRUE(second.get());
}

TEST(ResumeGate, ShutdownWakesAParkedWorker)
{
    platform::ResumeGate gate;
    auto waited = std::async(std::launch::async, [&] { return gate.Wait(); });
    // Polling IsWaiting makes Shutdown come while the worker is parked, not before it waits.
    while (!gate.IsWaiting())
        std::this_thread::sleep_for(1ms);
    gate.Shutdown();
    ASSERT_EQ(waited.wait_for(5s), std::future_status::ready);
    EXPECT_FALSE(waited.get());
    EXPECT_FALSE(gate.Wait()) << "a later wait does not block either";
}

TEST(ResumeGate, RacingResumesAndWaitsNeverHang)
{
    platform::ResumeGate gate;
    constexpr int kRounds = 2000;
    std::atomic<int> passed{0};
    std::atomic<int> resumed{0};
    std::thread worker([&] {
        for (int i = 0; i < kRounds; ++i) {
            if (!gate.Wait())
                return;
            ++passed;
        }
    });
    // Each resume follows the previous pass, the way each command follows the
    // previous completion; sometimes the worker is already waiting, sometimes not.
    int lost = -1;
    // Each round resumes once and waits up to five seconds for passed to catch up; a round that
    // fails records its index in lost, which ends the loop.
    for (int i = 0; i < kRounds && lost < 0; ++i) {
        gate.Resume();
        ++resumed;
        const auto deadline = std::chrono::steady_clock::now() + 5s;
        while (passed.load() < resumed.load() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::yield();
        if (passed.load() != resumed.load())
            lost = i;
    }
    // Shutdown frees a worker still parked after a lost resume, so join cannot hang.
    gate.Shutdown();
    worker.join();
    EXPECT_EQ(lost, -1) << "a resume was lost";
    EXPECT_EQ(passed.load(), kRounds);
}
