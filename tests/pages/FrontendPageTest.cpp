// The front-end page in the main window, without worker threads: what a
// click hands to the command slot, what the page refuses, when a slider's
// waiting commit comes and how it gets along with other commands.

#include "../mainwindow/MainWindowFixture.h"

#include "PageTestKit.h"

#include "CommandCodes.h"
#include "CommitTimer.h"
#include "FrontendTiming.h"
#include "PagePattern.h"
#include "UpDownButtons.h"
#include "cRessource.h"
#include "fFrontendConf.h"

#include "VqsResultCodes.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

namespace {

// A short commit wait, so slider tests need not sit out the page's real interval.
constexpr int kShortWaitMs = 30;
constexpr int kNeverMs = 600000;

// The main window without worker threads: the page is put straight into mode 5 and the stored data
// is seeded, so each test sees a fixed starting state and reads commands from the window's command
// slot.
class FrontendPage : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        Start({QStringLiteral("debug")});
        main->show();
        main->UIControl.SetUiMode(5);
        page = main->cfFrontendConf;
        // Both slider commit timers get the short wait; tests that must time a wait set their own
        // interval.
        page->ctrlTmrExpTime->setInterval(kShortWaitMs);
        page->ctrlTmrIdleTime->setInterval(kShortWaitMs);
        cData& data = main->Data;
        // Averaging range 1 to 32: the bad-count test relies on 0 lying below it and 33 above it.
        data.Ranges[kRangeMinAveraging] = 1;
        data.Ranges[kRangeMaxAveraging] = 32;
        // Exposures 1000 and 200, idle 50, trigger mode 3 (which enables the idle slider) and
        // averaging 2; later checks compare against these values.
        data.SetExposureTime1(1000);
        data.SetExposureTime2(200);
        data.SetIdleTime(50);
        data.SetTriggerMode(3);
        data.SetAveragingCount(2);
        // bFamily true enables the background-mode controls; the fill test shows them disabled
        // when it is false.
        main->SensorInterface.bFamily = true;
        Refill();
    }

    // A fresh page as the dispatcher leaves it after a command.
    void Refill()
    {
        // PendingCommand is the single command slot: 0 means free, and a click writes its command
        // code there.
        main->PendingCommand = 0;
        page->ShowFrontendData();
        page->UnlockFrontendPage();
        dialogs.Clear();
    }

    int Pending() const { return main->PendingCommand; }
    // Looks up a language text by id in the window's language resources.
    QString Text(int id) const { return main->LanguageRes->GetLanguageText(id); }

    void Step(QScrollBar* slider, int steps)
    {
        for (int i = 0; i < steps; ++i)
            QTest::keyClick(slider, Qt::Key_Right);
    }

    VizFrontendConf* page = nullptr;
};

TEST_F(FrontendPage, TheFillShowsTheFrontEndAndSendsNothing)
{
    cData& data = main->Data;
    data.SetBackgroundMode(3);
    data.SetDynamics(1);
    data.SetExposureTime1(1160);
    data.SetExposureTime2(80);
    data.SetAveragingCount(4);
    data.SetMedianFilter(1);
    data.SetMeanFilter(0);
    data.SetIdleTime(20);
    page->ShowFrontendData();
    EXPECT_EQ(Pending(), 0);
    // An exposure of 1160 lies at slider step 13.
    EXPECT_EQ(page->ctrlSldExpTime->value(), 13);
    EXPECT_EQ(page->ctrlLblExpTime->text(), FrameTimeText(FrameTimeMs(3, 1, 1160, 80)));
    EXPECT_TRUE(page->ctrlBtnOpen->isChecked());
    EXPECT_TRUE(page->ctrlBtnHighDynamic->isChecked());
    EXPECT_EQ(page->ctrlEditAverageDeterm->text(), QStringLiteral("4"));
    EXPECT_EQ(page->ctrlSpinAverageDeterm->Position(), 4);
    EXPECT_TRUE(page->ctrlBtnFilter_Median->isChecked());
    EXPECT_FALSE(page->ctrlBtnFilter_Mean->isChecked());
    EXPECT_EQ(page->ctrlSldIdleTime->value(), 3) << "20 ms lies nearest to 17";
    EXPECT_EQ(page->ctrlLblIdleTime->text(), QStringLiteral("20 ms")) << "the stored value, not the step";
    EXPECT_FALSE(page->ctrlTmrExpTime->isActive());

    // Without the family flag the fill disables the background-mode label and both of its buttons.
    main->SensorInterface.bFamily = false;
    page->ShowFrontendData();
    for (QWidget* control : {static_cast<QWidget*>(page->ctrlLabBackground), static_cast<QWidget*>(page->ctrlBtnBordered),
                             static_cast<QWidget*>(page->ctrlBtnOpen)})
        EXPECT_FALSE(control->isEnabled()) << control->objectName().toStdString()
                                           << ": the sensor has no background mode";
}

// Trigger modes 1, 2 and 3 show as items 0, 1 and 2; mode 0 shows as item 2, like mode 3. Only
// modes on item 2 disable Test trigger and enable the idle-time controls.
TEST_F(FrontendPage, TheTriggerModeDecidesTestTriggerAndTheIdleTime)
{
    const struct {
        int mode;
        int item;
        bool testTrigger;
        bool idleTime;
    } cases[] = {{1, 0, true, false}, {2, 1, true, false}, {3, 2, false, true}, {0, 2, false, true}};
    for (const auto& c : cases) {
        main->Data.SetTriggerMode(static_cast<std::uint8_t>(c.mode));
        page->ShowTriggerMode();
        EXPECT_EQ(page->ctrlCmbTriggerMode->currentIndex(), c.item) << c.mode;
        EXPECT_EQ(page->ctrlBtnTestTrigger->isEnabled(), c.testTrigger) << c.mode;
        EXPECT_EQ(page->ctrlSldIdleTime->isEnabled(), c.idleTime) << c.mode;
        EXPECT_EQ(page->ctrlLabIdleTime->isEnabled(), c.idleTime) << c.mode;
        EXPECT_EQ(!page->ctrlLblIdleTime->isHidden(), c.idleTime) << c.mode;
    }
    EXPECT_EQ(Pending(), 0);
}

// Each button stores its value in Data, places its command code in the slot, and locks the page
// and the task area until the dispatcher answers.
TEST_F(FrontendPage, EachButtonStoresItsValueAndSendsItsCommand)
{
    const cData& data = main->Data;
    const struct {
        QAbstractButton* button;
        int code;
        std::function<int()> stored;
        int value;
    } cases[] = {
        {page->ctrlBtnOpen, MSG_SET_FRONTENDPARAM, [&] { return data.BackgroundMode; }, 3},
        {page->ctrlBtnBordered, MSG_SET_FRONTENDPARAM, [&] { return data.BackgroundMode; }, 0},
        {page->ctrlBtnHighDynamic, MSG_SET_FRONTENDPARAM, [&] { return data.Dynamics; }, 1},
        {page->ctrlBtnNormalDynamic, MSG_SET_FRONTENDPARAM, [&] { return data.Dynamics; }, 0},
        {page->ctrlBtnFilter_Median, MSG_SET_MEDIAN, [&] { return int(data.Filters.Median); }, 1},
        {page->ctrlBtnFilter_Median, MSG_SET_MEDIAN, [&] { return int(data.Filters.Median); }, 0},
        {page->ctrlBtnFilter_Mean, MSG_SET_MEAN, [&] { return int(data.Filters.Mean); }, 1},
        {page->ctrlBtnFactorySetting, MSG_RESET_FRONTEND, [] { return 0; }, 0},
        {page->ctrlBtnAutoSetting, MSG_AUTOEXPOSURE, [] { return 0; }, 0},
    };
    for (const auto& c : cases) {
        const std::string where = c.button->objectName().toStdString() + " " + std::to_string(c.value);
        // Refill frees the slot and unlocks the page but keeps Data, so the second Median row
        // finds the filter on, unticks it and stores 0.
        Refill();
        QTest::mouseClick(c.button, Qt::LeftButton);
        EXPECT_EQ(Pending(), c.code) << where;
        EXPECT_EQ(c.stored(), c.value) << where;
        EXPECT_FALSE(page->ctrlPageCtrl->isEnabled()) << where << ": the page is locked";
        EXPECT_FALSE(page->ctrlBtnFactorySetting->isEnabled()) << where;
        EXPECT_FALSE(main->ctrlBtnNavNext->isEnabled()) << where << ": so is the task area";
    }
    // The automatic setting, the last row, leaves its text in status panel 7.
    EXPECT_EQ(main->StatusPanel(7)->text(), QLatin1Char(' ') + Text(3670) + QStringLiteral(" ..."))
        << "the automatic setting says what it does";

    // A button whose value is stored already sends nothing; a filter button always sends.
    Refill();
    // After the loop the stored background mode and dynamics are both 0, the values these two
    // buttons stand for.
    QTest::mouseClick(page->ctrlBtnBordered, Qt::LeftButton);
    QTest::mouseClick(page->ctrlBtnNormalDynamic, Qt::LeftButton);
    EXPECT_EQ(Pending(), 0);
}

TEST_F(FrontendPage, ChoosingATriggerModeSendsIt)
{
    main->Data.SetTriggerMode(1);
    Refill();
    // Down moves from item 0 (mode 1) to item 1, which stores mode 2 and sends it.
    QTest::keyClick(page->ctrlCmbTriggerMode, Qt::Key_Down);
    EXPECT_EQ(Pending(), MSG_SET_TRIGGER);
    EXPECT_EQ(main->Data.TriggerMode, 2);
}

// Against the range 1 to 32: 0 gives -19050, 33 gives -19051, and a non-number, an empty text or a
// fraction gives -19052. The edit is marked, one message is shown and nothing is stored or sent.
TEST_F(FrontendPage, ABadAveragingCountIsMarkedAndNotSent)
{
    const struct {
        const char* text;
        int code;
    } cases[] = {{"0", -19050}, {"33", -19051}, {"x", -19052}, {"", -19052}, {"2.5", -19052}};
    for (const auto& c : cases) {
        Refill();
        page->ctrlEditAverageDeterm->setText(QLatin1String(c.text));
        QTest::mouseClick(page->ctrlBtnSet, Qt::LeftButton);
        EXPECT_EQ(Pending(), 0) << c.text;
        EXPECT_TRUE(IsMarkedBad(page->ctrlEditAverageDeterm)) << c.text;
        ASSERT_EQ(dialogs.Messages().size(), 1u) << c.text;
        EXPECT_TRUE(dialogs.Messages().front().text.contains(main->LanguageRes->GetResultText(c.code))) << c.text;
        // The count stored in SetUp is left as it was.
        EXPECT_EQ(main->Data.AveragingCount, 2) << c.text;
    }
    pagetest::TypeOver(page->ctrlEditAverageDeterm, QStringLiteral("7"));
    EXPECT_FALSE(IsMarkedBad(page->ctrlEditAverageDeterm)) << "typing restores the font";
    QTest::mouseClick(page->ctrlBtnSet, Qt::LeftButton);
    EXPECT_EQ(Pending(), MSG_SET_AVERAGE_DETERMINATION);
    EXPECT_EQ(main->Data.AveragingCount, 7);
}

// With the maximum lowered to 3 and the range applied again, Up from 2 reaches 3 and then stops
// there; the step only sets bChanged, and nothing is sent until Set.
TEST_F(FrontendPage, TheUpDownStepsTheEditWithinTheSensorsRangeAndWaitsForSet)
{
    main->Data.Ranges[kRangeMaxAveraging] = 3;
    main->UIControl.SetAverageDeterminationRange();
    Refill();
    QTest::mouseClick(page->ctrlSpinAverageDeterm->UpButton(), Qt::LeftButton);
    EXPECT_EQ(page->ctrlEditAverageDeterm->text(), QStringLiteral("3"));
    EXPECT_EQ(page->bChanged, 1);
    QTest::mouseClick(page->ctrlSpinAverageDeterm->UpButton(), Qt::LeftButton);
    EXPECT_EQ(page->ctrlEditAverageDeterm->text(), QStringLiteral("3")) << "the sensor's maximum";
    EXPECT_EQ(Pending(), 0);
    page->ShowFrontendData();
    EXPECT_EQ(page->bChanged, 0) << "a fill forgets the step";
}

// ApplyAverageDetermination is called directly here, outside a click. 99 above the range gives
// warning 3633 and keeps the count; an empty edit gives no message.
TEST_F(FrontendPage, LeavingWithABadCountWarnsAndAFailedSendIsTold)
{
    page->ctrlEditAverageDeterm->setText(QStringLiteral("99"));
    page->ApplyAverageDetermination();
    ASSERT_EQ(dialogs.Messages().size(), 1u);
    EXPECT_EQ(dialogs.Messages().front().text, Text(3633));
    EXPECT_EQ(dialogs.Messages().front().icon, platform::BoxIcon::Warning);
    EXPECT_EQ(main->Data.AveragingCount, 2);

    dialogs.Clear();
    page->ctrlEditAverageDeterm->clear();
    page->ApplyAverageDetermination();
    EXPECT_TRUE(dialogs.Messages().empty()) << "an empty edit is left alone";

    // No sensor is connected: the library refuses, the user is told, and the
    // stored count stays the sensor's.
    page->ctrlEditAverageDeterm->setText(QStringLiteral("6"));
    // A valid count that the library refuses because no sensor is connected is reported, and the
    // edit is refilled with the stored 2.
    page->ApplyAverageDetermination();
    ASSERT_EQ(dialogs.Messages().size(), 1u);
    EXPECT_TRUE(dialogs.Messages().front().text.contains(main->LanguageRes->GetResultText(vqs::kNotConnected)))
        << dialogs.Messages().front().text.toStdString();
    EXPECT_EQ(main->Data.AveragingCount, 2);
    EXPECT_EQ(page->ctrlEditAverageDeterm->text(), QStringLiteral("2")) << "the page shows it again";
    EXPECT_EQ(Pending(), 0);
}

TEST_F(FrontendPage, TheCommitWaitsTheWholeIntervalFromTheFirstMoveOnly)
{
    // Injected short waits; a second move at 0.6 of the wait must neither
    // bring the commit forward nor put it off. The test's timers are precise
    // and the event loop serves due timers by their deadlines, so the order
    // of the three events does not depend on the machine's load.
    for (const int interval : {150, 200, 250, 300, 350, 400}) {
        Refill();
        page->ctrlTmrExpTime->setInterval(interval);
        const int start = page->ctrlSldExpTime->value();
        QElapsedTimer clock;
        qint64 committedAfterNs = -1;
        bool secondMoved = false;
        bool restartedDeadlinePassed = false;
        bool deadlinePassedAtCommit = false;
        QTimer secondMove;
        secondMove.setSingleShot(true);
        secondMove.setTimerType(Qt::PreciseTimer);
        // The second move comes at 0.6 of the wait: at 200 ms, after 120 ms.
        secondMove.setInterval(interval * 6 / 10);
        // Where a wait restarted by the second move would end.
        QTimer restartedDeadline;
        restartedDeadline.setSingleShot(true);
        restartedDeadline.setTimerType(Qt::PreciseTimer);
        // Started at the second move with the full interval, so it ends where a restarted wait
        // would; if it has passed by the time of the commit, the second move put the commit off.
        restartedDeadline.setInterval(interval);
        QObject::connect(&secondMove, &QTimer::timeout, [&] {
            QTest::keyClick(page->ctrlSldExpTime, Qt::Key_Right);
            secondMoved = true;
            restartedDeadline.start();
        });
        QObject::connect(&restartedDeadline, &QTimer::timeout, [&] { restartedDeadlinePassed = true; });
        const auto watch = QObject::connect(page->ctrlTmrExpTime, &QTimer::timeout, [&] {
            committedAfterNs = clock.nsecsElapsed();
            deadlinePassedAtCommit = restartedDeadlinePassed;
        });
        clock.start();
        QTest::keyClick(page->ctrlSldExpTime, Qt::Key_Right);
        secondMove.start();
        ASSERT_TRUE(testsupport::WaitFor([&] { return committedAfterNs >= 0; })) << interval;
        QObject::disconnect(watch);
        EXPECT_TRUE(secondMoved) << interval << ": the second move came while the first waited";
        EXPECT_GE(committedAfterNs, qint64(interval) * 1000000) << interval << ": not before the whole wait";
        EXPECT_FALSE(deadlinePassedAtCommit) << interval << ": the second move put the commit off";
        EXPECT_EQ(Pending(), MSG_SET_FRONTENDPARAM) << interval;
        // The commit carries both moves, two steps past the start.
        EXPECT_EQ(main->Data.ExposureTime1, FirstExposureAt(start + 2)) << interval << ": both moves committed";
    }
}

// While another command holds the slot, a wait that ends must start again instead of overwriting
// the slot, and it commits once the slot is free.
TEST_F(FrontendPage, AWaitEndingWhileTheSlotIsTakenWaitsAgain)
{
    // A command of the main window holds the slot.
    main->PendingCommand = MSG_GET_TRIGGER;
    QSignalSpy due(page->ctrlTmrExpTime, &QTimer::timeout);
    Step(page->ctrlSldExpTime, 1);
    // Two timeouts show that the timer fired, found the slot taken and ran again.
    ASSERT_TRUE(testsupport::WaitFor([&] { return due.count() >= 2; }));
    EXPECT_EQ(Pending(), MSG_GET_TRIGGER) << "the waiting move never overwrites the slot";
    EXPECT_EQ(main->Data.ExposureTime1, 1000);
    EXPECT_TRUE(page->ctrlTmrExpTime->Pending());

    main->PendingCommand = 0;
    ASSERT_TRUE(testsupport::WaitFor([this] { return Pending() == MSG_SET_FRONTENDPARAM; }));
    EXPECT_EQ(main->Data.ExposureTime1, FirstExposureAt(ExposureStepOf(1000) + 1));
}

// With both waits never ending, a record button sends one MSG_SET_FRONTENDPARAM that carries its
// own value together with both waiting slider positions, and clears both timers.
TEST_F(FrontendPage, ARecordButtonTakesTheWaitingMovesAlong)
{
    page->ctrlTmrExpTime->setInterval(kNeverMs);
    page->ctrlTmrIdleTime->setInterval(kNeverMs);
    const int exposure = page->ctrlSldExpTime->value() + 2;
    const int idle = page->ctrlSldIdleTime->value() + 1;
    Step(page->ctrlSldExpTime, 2);
    Step(page->ctrlSldIdleTime, 1);
    QTest::mouseClick(page->ctrlBtnHighDynamic, Qt::LeftButton);
    EXPECT_EQ(Pending(), MSG_SET_FRONTENDPARAM);
    EXPECT_EQ(main->Data.Dynamics, 1);
    EXPECT_EQ(main->Data.ExposureTime1, FirstExposureAt(exposure)) << "one record carries all three";
    EXPECT_EQ(main->Data.IdleTime, IdleTimeSteps[static_cast<std::size_t>(idle)]);
    EXPECT_FALSE(page->ctrlTmrExpTime->Pending());
    EXPECT_FALSE(page->ctrlTmrIdleTime->Pending());
}

// A fill, or the end of the connection, drops a waiting move: no commit follows, the slider
// returns to the stored step and Data keeps 1000.
TEST_F(FrontendPage, AFillOrTheEndOfTheConnectionGivesTheWaitingMoveUp)
{
    const struct {
        const char* what;
        std::function<void()> act;
    } cases[] = {
        {"fill", [this] { page->ShowFrontendData(); }},
        {"the connection ends", [this] { main->ResetToDisconnected(); }},
    };
    for (const auto& c : cases) {
        // Set again each round, so the second case starts in the same mode as the first.
        main->UIControl.SetUiMode(5);
        page->ctrlTmrExpTime->setInterval(kNeverMs);
        Refill();
        const int stored = page->ctrlSldExpTime->value();
        Step(page->ctrlSldExpTime, 4);
        ASSERT_TRUE(page->ctrlTmrExpTime->isActive()) << c.what;
        c.act();
        EXPECT_EQ(Pending(), 0) << c.what;
        EXPECT_FALSE(page->ctrlTmrExpTime->isActive()) << c.what << ": no commit can follow";
        EXPECT_FALSE(page->ctrlTmrExpTime->Pending()) << c.what;
        EXPECT_EQ(page->ctrlSldExpTime->value(), stored) << c.what << ": the slider shows what the sensor has";
        EXPECT_EQ(main->Data.ExposureTime1, 1000) << c.what;
    }
}

// With the slot taken, clicks are undone: the buttons return to their former state and Data is
// unchanged.
TEST_F(FrontendPage, AClickWhileACommandIsPendingIsUndone)
{
    main->PendingCommand = MSG_GET_TRIGGER;
    QTest::mouseClick(page->ctrlBtnFilter_Mean, Qt::LeftButton);
    QTest::mouseClick(page->ctrlBtnOpen, Qt::LeftButton);
    EXPECT_EQ(Pending(), MSG_GET_TRIGGER);
    EXPECT_FALSE(page->ctrlBtnFilter_Mean->isChecked());
    EXPECT_TRUE(page->ctrlBtnBordered->isChecked());
    EXPECT_EQ(main->Data.Filters.Mean, 0);
    EXPECT_EQ(main->Data.BackgroundMode, 0);
}

} // namespace
