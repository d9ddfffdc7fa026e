// The picture loop wakes the window only for what it shows: what a new
// picture tells follows that picture, a fetch that brings nothing new sets
// nothing back, and the image watchdog lapses after its interval without a
// new picture, none of it waiting for a picture message.

#include "LiveFixture.h"

#include "cRessource.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QTimer>

#include <map>

namespace {

constexpr int kTextOutputOff = 3705;
constexpr int kTextOutputOn = 3706;
constexpr int kImageTimeout = -11080;

class PictureLoop : public LiveFixture {
protected:
    int BoxesWith(int code) const { return dialogs.MessagesContaining(main->LanguageRes->GetResultText(code)); }
    QString FrameTimeText() const { return main->StatusPanel(7)->text().trimmed(); }
    QString OutputText(bool on) const { return main->LanguageRes->GetLanguageText(on ? kTextOutputOn : kTextOutputOff); }
};

} // namespace

TEST_F(PictureLoop, TheWatchdogLapsesAfterItsIntervalWithoutANewPicture)
{
    ConnectLive();
    ASSERT_TRUE(WaitForPictures(3));
    ASSERT_EQ(main->ViewState, 1);
    dialogs.Clear();
    constexpr int kIntervalMs = 400;
    const int configuredMs = main->ctrlImgDataTimeout->interval();
    ASSERT_GT(configuredMs, 4 * kIntervalMs);
    main->ctrlImgDataTimeout->setInterval(kIntervalMs);

    // A new picture every 50 ms and nothing new between them, for several
    // intervals: every fetch ended, none lapsed.
    ASSERT_TRUE(WaitForPictures(3 * kIntervalMs / 50));
    EXPECT_TRUE(main->ctrlImgDataTimeout->isActive()) << "the watchdog runs while live";
    EXPECT_TRUE(main->bLiveImageMode);
    EXPECT_TRUE(dialogs.Messages().empty()) << "no lapse while pictures come";

    // A command that runs for several intervals holds the fetches back:
    // that is no lapse either.
    int ticks = 0;
    const QMetaObject::Connection counting
        = QObject::connect(main->ctrlImgDataTimeout, &QTimer::timeout, main.get(), [&] { ++ticks; });
    const std::string method = sensorsim::VqsMethod("SetImageSource");
    const int calls = sim->CallCount(method);
    sim->ScriptHang(method);
    main->ThreadCall(MSG_IMAGEMODE_SENSOR);
    ASSERT_TRUE(testsupport::WaitFor([&] { return sim->CallCount(method) > calls; }));
    ASSERT_TRUE(testsupport::WaitFor([&] { return ticks >= 3; })) << "the watchdog looked meanwhile";
    sim->ReleaseHang();
    QObject::disconnect(counting);
    ASSERT_TRUE(testsupport::WaitFor([&] { return !main->bCommandRunning && main->PendingCommand == 0; }));
    ASSERT_TRUE(WaitForPictures(2));
    EXPECT_TRUE(dialogs.Messages().empty()) << "a long command is no lapse";

    QElapsedTimer sinceStall;
    sinceStall.start();
    sim->StallPictures(true);
    ASSERT_TRUE(testsupport::WaitFor([&] { return BoxesWith(kImageTimeout) > 0; })) << "the lapse is told";
    const qint64 elapsed = sinceStall.elapsed();
    // The last new picture was sent at most one frame before the stall.
    const double limitMs = kIntervalMs + main->Data.IdleTime + main->Data.FrameTime;
    EXPECT_GE(elapsed, limitMs - 1000.0 / FrameRate()) << "not before the interval, idle and frame time";
    EXPECT_LT(elapsed, configuredMs) << "judged with the interval set, not the one configured";
    EXPECT_FALSE(main->bLiveImageMode);
    EXPECT_TRUE(testsupport::WaitFor([this] { return main->ImageThread()->isFinished(); }))
        << "the picture thread ends after its fetch";
    EXPECT_EQ(BoxesWith(kImageTimeout), 1) << "told once";
}

TEST_F(PictureLoop, WhatANewPictureTellsFollowsItAndNothingNewSetsNothingBack)
{
    ConnectLive();
    ASSERT_TRUE(WaitForPictures(3));
    ASSERT_EQ(main->ViewState, 1);
    // The stall watch lapses often here, and tells nothing: every lapse is
    // proof that fetches which found nothing new ran meanwhile.
    main->bTimeoutsEnabled = false;
    main->ctrlImgDataTimeout->setInterval(1);
    dialogs.Clear();

    const struct {
        const char* name;
        std::map<int, float> words;
        QString frameTimeEnd; // of status panel 7; empty: the panel is empty
        bool programShown;
        bool out1On;
        bool out2On;
    } cases[] = {
        {"frame time 37 ms, output 1 on", {{8, 37.0f}, {42, 1.0f}, {52, 0.0f}}, QStringLiteral("37 ms"), true, true,
         false},
        {"frame time 61 ms, output 2 on", {{8, 61.0f}, {42, 0.0f}, {52, 1.0f}}, QStringLiteral("61 ms"), true, false,
         true},
        {"no active product", {{8, 44.0f}, {25, -1.0f}, {42, 0.0f}, {52, 0.0f}}, QString(), false, false, false},
        {"the product again, both outputs on", {{8, 52.0f}, {42, 1.0f}, {52, 1.0f}}, QStringLiteral("52 ms"), true,
         true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto shown = [&] {
            const bool frameTime
                = c.frameTimeEnd.isEmpty() ? FrameTimeText().isEmpty() : FrameTimeText().endsWith(c.frameTimeEnd);
            return frameTime && main->ctrlLblProgram->isVisible() == c.programShown
                && main->ctrlLblOut1State->text() == OutputText(c.out1On)
                && main->ctrlLblOut2State->text() == OutputText(c.out2On);
        };
        sim->UpdateState([&](sensorsim::SimState& s) { s.headerWords = c.words; });
        sim->StallPictures(false);
        ASSERT_TRUE(testsupport::WaitFor(shown)) << "follows the new picture: " << FrameTimeText().toStdString();

        sim->StallPictures(true);
        const int stalls = main->ImageThread()->StallsSeen;
        ASSERT_TRUE(testsupport::WaitFor([&] { return main->ImageThread()->StallsSeen >= stalls + 2; }));
        EXPECT_TRUE(shown()) << "nothing new kept it: " << FrameTimeText().toStdString();

        // A command's result empties status panel 7; the held picture's
        // header fills it again though the sensor sends nothing new.
        main->ThreadCall(MSG_IMAGEMODE_SENSOR);
        ASSERT_TRUE(testsupport::WaitFor([&] { return !main->bCommandRunning && main->PendingCommand == 0; }));
        EXPECT_TRUE(testsupport::WaitFor(shown)) << "after a command: " << FrameTimeText().toStdString();
    }
    EXPECT_TRUE(main->bLiveImageMode);
    EXPECT_TRUE(dialogs.Messages().empty());
    sim->StallPictures(false);
}
