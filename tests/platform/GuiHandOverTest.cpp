/*
 * Tests GuiHandOver::Run, which runs a step on the GUI thread and returns whether it ran, together
 * with its shutdown switch. A fixture resets GuiHandOver before and after each test, because after
 * BeginShutdown new handovers lapse at once. The tests cover a worker waiting for its step, a call
 * made on the GUI thread itself, workers that lapse at shutdown, and many workers at once.
 */
#include "GuiHandOver.h"
#include "TestEnvironment.h"

#include <QCoreApplication>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>

using platform::GuiHandOver;

namespace {
struct HandOverFixture : ::testing::Test {
    void SetUp() override { GuiHandOver::Reset(); }
    void TearDown() override { GuiHandOver::Reset(); }
};
} // namespace

TEST_F(HandOverFixture, WorkerStepRunsOnTheGuiThreadWhileTheWorkerWaits)
{
    const Qt::HANDLE gui = QThread::currentThreadId();
    std::atomic<bool> done{false};
    Qt::HANDLE ranOn = nullptr;
    bool result = false;
    int order = 0;
    int stepOrder = 0, afterOrder = 0;
    std::thread worker([&] {
        result = GuiHandOver::Run([&] { ranOn = QThread::currentThreadId(); stepOrder = ++order; });
        afterOrder = ++order;
        done = true;
    });
    // The step has to run on this thread, so joining the worker first would leave it waiting
    // forever; the join comes only after done is set.
    ASSERT_TRUE(testsupport::WaitFor([&] { return done.load(); }));
    worker.join();
    EXPECT_TRUE(result);
    EXPECT_EQ(ranOn, gui);
    // The order counter shows the step ran before Run returned to the worker: the step gets 1, and
    // the line after Run gets 2.
    EXPECT_EQ(stepOrder, 1);
    EXPECT_EQ(afterOrder, 2);
}

TEST_F(HandOverFixture, OnTheGuiThreadItRunsAtOnce)
{
    bool ran = false;
    EXPECT_TRUE(GuiHandOver::Run([&] { ran = true; }));
    EXPECT_TRUE(ran);
}

TEST_F(HandOverFixture, AWaitingWorkerLapsesWhenTheProgramEndsSoTheGuiCanJoinIt)
{
    // The GUI thread does not run its event loop: it is about to join the
    // worker, exactly as a main window does in its destructor.
    std::atomic<bool> stepRan{false};
    auto result = std::async(std::launch::async, [&] { return GuiHandOver::Run([&] { stepRan = true; }); });
    // The sleep gives the worker time to queue its step before shutdown begins, so the worker that
    // lapses is one already waiting.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    GuiHandOver::BeginShutdown();
    ASSERT_EQ(result.wait_for(std::chrono::seconds(5)), std::future_status::ready) << "deadlock at shutdown";
    EXPECT_FALSE(result.get());
    // The queued step must not run after the worker gave up on it.
    QCoreApplication::processEvents();
    EXPECT_FALSE(stepRan.load());
}

TEST_F(HandOverFixture, AfterShutdownNewHandOversLapseAtOnce)
{
    GuiHandOver::BeginShutdown();
    bool ran = false;
    auto result = std::async(std::launch::async, [&] { return GuiHandOver::Run([&] { ran = true; }); });
    ASSERT_EQ(result.wait_for(std::chrono::seconds(5)), std::future_status::ready);
    EXPECT_FALSE(result.get());
    // processEvents would run any step still queued, so ran staying false shows that a handover
    // made after shutdown never runs.
    QCoreApplication::processEvents();
    EXPECT_FALSE(ran);
}

TEST_F(HandOverFixture, ManyWorkersAllGetTheirStepsRun)
{
    std::atomic<int> count{0};
    std::atomic<int> finished{0};
    std::vector<std::thread> workers;
    for (int t = 0; t < 3; ++t)
        workers.emplace_back([&] {
            for (int i = 0; i < 50; ++i)
                GuiHandOver::Run([&] { ++count; });
            ++finished;
        });
    ASSERT_TRUE(testsupport::WaitFor([&] { return finished.load() == 3; }, 20000));
    for (auto& w : workers)
        w.join();
    // Three workers with 50 calls each make 150, so a step that was lost or run twice changes the
    // count.
    EXPECT_EQ(count.load(), 150);
}
