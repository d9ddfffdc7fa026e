// A product change seen in the monitor: its region and name reads run on the
// picture thread under the picture watchdog, and what they cannot read
// leaves the program as it was.

#include "LiveFixture.h"

#include "ReadRetry.h"
#include "cROI.h"

#include <QLabel>
#include <QTimer>

#include <atomic>
#include <chrono>

namespace {

// The error result the simulator returns for reads scripted to be refused.
constexpr int kUnknownSelector = -5008;
// The status panel that shows the active product's name.
constexpr int kProductPanel = 5;

// The clock of the read retries, moved on by the test alone.
std::atomic<long long> clockMs{0};
// Turns the test's millisecond counter into a time point of the retry clock; atomic because the
// picture thread reads it while the test moves it.
ReadRetry::Clock::time_point RetryClock() { return ReadRetry::Clock::time_point(std::chrono::milliseconds(clockMs.load())); }

class ProductChange : public LiveFixture {
protected:
    // The fixture tears down first, so the program is gone before the retry clock is set back to
    // its default.
    void TearDown() override
    {
        LiveFixture::TearDown();
        ReadRetry::SetTimeSource(nullptr);
    }

    void SetUp() override
    {
        // The simulator exists only after the fixture's set-up, so the second product's regions
        // are set after it.
        LiveFixture::SetUp();
        // The second product's regions differ from the first one's.
        sim->UpdateState([](sensorsim::SimState& s) { s.products[1].rois = {{5, 6, 12, 14}}; });
    }

    // The simulator's count of calls to the named sensor method.
    int Calls(const char* function) const { return sim->CallCount(sensorsim::VqsMethod(function)); }
    QString ProductPanel() const { return main->StatusPanel(kProductPanel)->text(); }
    void SwitchToSecondProduct() { sim->UpdateState([](sensorsim::SimState& s) { s.activeSlot = 1; }); }

    // The program's regions as left, top, right, bottom texts, for comparison with expected lists.
    QStringList ProgramRegions() const { return livetest::RegionTexts(main->ROI); }

    // Connects and waits for the monitor with the first product and its regions;
    // ASSERT_NO_FATAL_FAILURE at the call site stops the test when a check in here fails.
    void ConnectInTheMonitor()
    {
        ASSERT_NO_FATAL_FAILURE(ConnectLive());
        ASSERT_TRUE(WaitForPictures(2));
        ASSERT_EQ(main->ViewState, 1);
        ASSERT_TRUE(ProductPanel().contains(QStringLiteral("Default"))) << ProductPanel().toStdString();
        ASSERT_FALSE(ProgramRegions().isEmpty());
        // Only messages after connecting count in the tests.
        dialogs.Clear();
    }
};

} // namespace

TEST_F(ProductChange, AHungRegionReadHoldsUpNoWindowAndTheWatchdogCoversIt)
{
    ASSERT_NO_FATAL_FAILURE(ConnectInTheMonitor());
    // Longer than this test waits: the watchdog is seen running, never lapsing.
    main->ctrlImgDataTimeout->setInterval(600000);
    const int regionReads = Calls("GetRegionsOfInterest");
    const int nameReads = Calls("GetActiveProduct");
    // The next region read hangs at the sensor until ReleaseHang.
    sim->ScriptHang(sensorsim::VqsMethod("GetRegionsOfInterest"));
    SwitchToSecondProduct();
    // The change starts the region read; the wait ends once the read is in progress.
    ASSERT_TRUE(testsupport::WaitFor([&] { return Calls("GetRegionsOfInterest") > regionReads; }, 10000));

    // The read hangs at the sensor; the window still serves its events.
    bool served = false;
    // Queued on the window's thread, so it only runs if that thread's event loop is free while the
    // read hangs.
    QTimer::singleShot(0, main.get(), [&] {
        served = true;
        main->repaint();
    });
    ASSERT_TRUE(testsupport::WaitFor([&] { return served; }, 10000));
    // The name read has not started yet, so the region read was still hanging when the event was
    // served.
    EXPECT_EQ(Calls("GetActiveProduct"), nameReads) << "served while the region read had not returned";
    EXPECT_TRUE(main->ctrlImgDataTimeout->isActive()) << "the picture watchdog runs during the read";
    EXPECT_TRUE(main->bLiveImageMode);

    // Once released, the region read and then the name read complete.
    sim->ReleaseHang();
    EXPECT_TRUE(testsupport::WaitFor([&] { return ProductPanel().contains(QStringLiteral("Boxes")); }, 10000))
        << ProductPanel().toStdString();
    // The simulator's record {5, 6, 12, 14} appears as left, top, right, bottom "6,5,14,12".
    EXPECT_EQ(ProgramRegions(), QStringList{QStringLiteral("6,5,14,12")}) << "the second product's regions";
    EXPECT_TRUE(dialogs.Messages().empty());
}

TEST_F(ProductChange, ARefusedRegionOrNameReadIsAskedAgain)
{
    ASSERT_NO_FATAL_FAILURE(ConnectInTheMonitor());
    const int regionReads = Calls("GetRegionsOfInterest");
    const int nameReads = Calls("GetActiveProduct");
    // ScriptResult refuses only the next call of each read.
    sim->ScriptResult(sensorsim::VqsMethod("GetRegionsOfInterest"), kUnknownSelector);
    sim->ScriptResult(sensorsim::VqsMethod("GetActiveProduct"), kUnknownSelector);
    SwitchToSecondProduct();
    ASSERT_TRUE(testsupport::WaitFor([&] { return ProductPanel().contains(QStringLiteral("Boxes")); }, 15000))
        << "the name is asked again: " << ProductPanel().toStdString();
    // One refused read plus one successful read makes 2.
    EXPECT_EQ(Calls("GetActiveProduct") - nameReads, 2) << "one refused read, one more";
    EXPECT_TRUE(testsupport::WaitFor([&] { return ProgramRegions() == QStringList{QStringLiteral("6,5,14,12")}; }, 15000))
        << "the regions are asked again too";
    // The regions are also read twice, refused once and then succeeding.
    EXPECT_EQ(Calls("GetRegionsOfInterest") - regionReads, 2);
    EXPECT_TRUE(dialogs.Messages().empty()) << "the picture path tells nothing of these reads";
}

// The reads that failed at the change are asked again once a second, by the
// picture thread's clock, and no more once they succeeded.
TEST_F(ProductChange, FailedReadsAreAskedAgainOnceASecondUntilTheySucceed)
{
    // Set before connecting, so the picture thread's retries go by the test's clock from the
    // start.
    ReadRetry::SetTimeSource(&RetryClock);
    ASSERT_NO_FATAL_FAILURE(ConnectInTheMonitor());
    const QStringList regions = ProgramRegions();
    const int regionReads = Calls("GetRegionsOfInterest");
    const int nameReads = Calls("GetActiveProduct");
    // Every read fails from now on, so each retry fails too.
    sim->ScriptResultAlways(sensorsim::VqsMethod("GetRegionsOfInterest"), kUnknownSelector);
    sim->ScriptResultAlways(sensorsim::VqsMethod("GetActiveProduct"), kUnknownSelector);
    SwitchToSecondProduct();
    ASSERT_TRUE(testsupport::WaitFor([&] {
        return Calls("GetRegionsOfInterest") > regionReads && Calls("GetActiveProduct") > nameReads;
    }, 10000));

    // The clock runs 0, 999, 1000, 1600, 2000, 7000, 7000 ms: a retry at 1000 and 2000, and the
    // 5000 ms jump brings a single retry, not five.
    const struct { int advanceMs; int asked; } steps[] = {
        {0, 1}, {999, 1}, {1, 2}, {600, 2}, {400, 3}, {5000, 4}, {0, 4},
    };
    for (const auto& step : steps) {
        clockMs += step.advanceMs;
        // Three pictures give the picture thread time to check whether a retry is due.
        ASSERT_TRUE(WaitForPictures(3));
        EXPECT_EQ(Calls("GetRegionsOfInterest") - regionReads, step.asked) << "at " << clockMs << " ms";
        EXPECT_EQ(Calls("GetActiveProduct") - nameReads, step.asked) << "at " << clockMs << " ms";
    }
    // Failed reads leave the first product's regions in place.
    EXPECT_EQ(ProgramRegions(), regions) << "the first product's regions while none could be read";

    sim->ScriptResultAlways(sensorsim::VqsMethod("GetRegionsOfInterest"), 0);
    sim->ScriptResultAlways(sensorsim::VqsMethod("GetActiveProduct"), 0);
    // One more second makes the next retry due, and this time it succeeds.
    clockMs += 1000;
    EXPECT_TRUE(testsupport::WaitFor([&] { return ProductPanel().contains(QStringLiteral("Boxes")); }, 10000))
        << ProductPanel().toStdString();
    EXPECT_TRUE(testsupport::WaitFor([&] { return ProgramRegions() == QStringList{QStringLiteral("6,5,14,12")}; }, 10000))
        << "the second product's regions";
    const int regionsAfter = Calls("GetRegionsOfInterest");
    const int namesAfter = Calls("GetActiveProduct");
    // Three seconds later, after the reads have succeeded, no retry may follow.
    clockMs += 3000;
    ASSERT_TRUE(WaitForPictures(3));
    EXPECT_EQ(Calls("GetRegionsOfInterest"), regionsAfter) << "read: not asked again";
    EXPECT_EQ(Calls("GetActiveProduct"), namesAfter);
    EXPECT_TRUE(dialogs.Messages().empty());
}
