// The front-end page as a user works it against the simulated sensor: each
// change reaches the sensor and the page shows what the sensor holds.

#include "PageFixture.h"
#include "PageTestKit.h"

#include "CommitTimer.h"
#include "FrontendTiming.h"
#include "UpDownButtons.h"
#include "VqsWire.h"
#include "fFrontendConf.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QScrollBar>
#include <QTabWidget>
#include <QToolButton>

namespace {

// Ten minutes: a commit timer set to this never fires within a test, so a slider move stays
// waiting until some other action sends it.
constexpr int kNeverMs = 600000;

// Each test runs against a started simulated sensor and a real main window opened on the front-end
// task; page points at the window's front-end page.
class FrontendEndToEnd : public PageFixture {
protected:
    void SetUp() override
    {
        PageFixture::SetUp();
        StartSensor();
        StartWindow();
        // 5 is the view the front-end page shows in, the same number WaitIdle(5) waits for after
        // each action.
        OpenTask(main->ctrlBtnTaskFrontendConf, 5);
        page = main->cfFrontendConf;
    }

    // Reads the record the simulated sensor holds live, so checks see what reached the sensor
    // rather than what the page shows.
    T_FrontendData SensorFrontEnd() const { return sim->State().Live().frontend; }

    // Presses Right once per step without giving the event loop a turn between presses.
    void Step(QScrollBar* slider, int steps)
    {
        for (int i = 0; i < steps; ++i)
            QTest::keyClick(slider, Qt::Key_Right);
    }

    // Fails first if the button is disabled, since a click on a disabled button does nothing, then
    // waits until the window is idle again in view 5.
    void Click(QAbstractButton* button)
    {
        ASSERT_TRUE(button->isEnabled()) << button->objectName().toStdString();
        QTest::mouseClick(button, Qt::LeftButton);
        ASSERT_TRUE(WaitIdle(5)) << button->objectName().toStdString();
    }

    // Puts the combo box on the item next to the wanted one and reaches it with a key, as a user
    // would. Mode 1: index 1 then Up gives item 0; mode 2: index 0 then Down gives item 1; mode 3:
    // index 1 then Down gives item 2. The sensor must then hold the mode.
    void ChooseTriggerMode(int mode)
    {
        page->ctrlCmbTriggerMode->setCurrentIndex(mode == 1 ? 1 : mode - 2);
        QTest::keyClick(page->ctrlCmbTriggerMode, mode == 1 ? Qt::Key_Up : Qt::Key_Down);
        ASSERT_TRUE(WaitIdle(5));
        ASSERT_EQ(sim->State().Live().triggerMode, mode);
    }

    VizFrontendConf* page = nullptr;
};

// Several steps within one wait must give exactly one SetFrontendData, carrying the last position
// and sent only after the page's whole wait.
TEST_F(FrontendEndToEnd, ASliderDragSendsOnceWithTheLastPosition)
{
    const struct {
        const char* what;
        QScrollBar* slider;
        CommitTimer* timer;
        int steps;
        // Checks the sensor for a slider position: for exposure, both exposure times derived from
        // the position; for idle time, the IdleTimeSteps entry at that position.
        std::function<bool(int position)> sensorHolds;
    } cases[] = {
        {"exposure", page->ctrlSldExpTime, page->ctrlTmrExpTime, 4,
         [this](int position) {
             return SensorFrontEnd().ExposureTime1 == FirstExposureAt(position)
                 && SensorFrontEnd().ExposureTime2 == SecondExposureAt(position);
         }},
        {"idle time", page->ctrlSldIdleTime, page->ctrlTmrIdleTime, 3,
         [this](int position) { return SensorFrontEnd().IdleTime == IdleTimeSteps[static_cast<std::size_t>(position)]; }},
    };
    for (const auto& c : cases) {
        // The page's own interval, not a shortened one, so the real wait is timed.
        ASSERT_EQ(c.timer->interval(), VizFrontendConf::kCommitWaitMs) << c.what;
        ASSERT_TRUE(c.slider->isEnabled()) << c.what;
        // An empty call log, so only the write caused by this case's steps is counted.
        sim->ClearCallLog();
        const int end = c.slider->value() + c.steps;
        QElapsedTimer clock;
        // Stays -1 until the commit timer fires; otherwise holds the time since just before the
        // first step.
        qint64 firedAfterNs = -1;
        const auto watch = QObject::connect(c.timer, &QTimer::timeout, [&] { firedAfterNs = clock.nsecsElapsed(); });
        clock.start();
        // Each step given to the event loop, so that a step sent on its own
        // would reach the command thread.
        for (int i = 0; i < c.steps; ++i) {
            QTest::keyClick(c.slider, Qt::Key_Right);
            QCoreApplication::processEvents();
        }
        // At least one write and an idle window are awaited first; the exact count is checked
        // afterwards, so a second write would still show.
        ASSERT_TRUE(testsupport::WaitFor([&] { return Calls("SetFrontendData") >= 1 && Idle(5); }, kPatienceMs))
            << c.what;
        QObject::disconnect(watch);
        EXPECT_FALSE(c.timer->Pending()) << c.what << ": no second write can follow";
        EXPECT_EQ(Calls("SetFrontendData"), 1) << c.what;
        EXPECT_TRUE(c.sensorHolds(end)) << c.what << ": the last position";
        // The first step starts the wait and later steps must not shorten it; the interval in ms
        // is turned into ns for the comparison.
        EXPECT_GE(firedAfterNs, qint64(VizFrontendConf::kCommitWaitMs) * 1000000) << c.what
            << ": never before the whole wait after the first step";
        // After the write the page is refilled from the sensor and shows the end position.
        EXPECT_EQ(c.slider->value(), end) << c.what << ": refilled from the sensor";
    }
    // The exposure case moved four steps from the step of 1000, the sensor's starting exposure,
    // and the frame-time label follows that committed exposure.
    EXPECT_EQ(page->ctrlLblExpTime->text(), FrameTimeText(FrameTimeMs(0, 0, FirstExposureAt(ExposureStepOf(1000) + 4), 0)));
    // The label shows the sensor's stored idle time followed by " ms".
    EXPECT_EQ(page->ctrlLblIdleTime->text(), QString::number(SensorFrontEnd().IdleTime) + QStringLiteral(" ms"));
    EXPECT_TRUE(dialogs.Messages().empty());
}

// A move waiting in the exposure timer must be written, and written once, before any other action
// of the page or any way off it is carried out.
TEST_F(FrontendEndToEnd, EveryOtherActionAndEveryWayOutSendsTheWaitingMoveFirst)
{
    struct Case {
        const char* what;
        int tab; // the page's tab that holds the action
        std::function<void()> act;
        const char* actionCall; // what the sensor is asked after the move; nullptr: only the move
        int view;               // where the action leads
        // Member pointer to the window's button that returns to the front end from the case's
        // view.
        QPushButton* VizMain::*back; // the button back to the front end, nullptr: already there
    };
    // Returns a deferred click that checks the button is enabled; unlike Click it does not wait,
    // because each case waits for its own view.
    auto click = [](QAbstractButton* button) {
        return [button] {
            ASSERT_TRUE(button->isEnabled()) << button->objectName().toStdString();
            QTest::mouseClick(button, Qt::LeftButton);
        };
    };
    // The first six rows stay in view 5 and must send their own call after the move. The rest
    // leave for views 6, 4, 8 or 3 and send only the move; Cancel comes last because it has no way
    // back.
    const Case cases[] = {
        {"median", 1, click(page->ctrlBtnFilter_Median), "SetMedianFilterStatus", 5, nullptr},
        {"mean", 1, click(page->ctrlBtnFilter_Mean), "SetMeanFilterStatus", 5, nullptr},
        {"averaging set", 1,
         [this] {
             pagetest::TypeOver(page->ctrlEditAverageDeterm, QStringLiteral("4"));
             QTest::mouseClick(page->ctrlBtnSet, Qt::LeftButton);
         },
         "SetAverageDetermination", 5, nullptr},
        {"trigger mode", 2, [this] { pagetest::ChooseItem(page->ctrlCmbTriggerMode, 0); }, "SetTrigger", 5, nullptr},
        {"factory setting", 0, click(page->ctrlBtnFactorySetting), "ResetFrontend", 5, nullptr},
        {"automatic setting", 0, click(page->ctrlBtnAutoSetting), "CalculateExposureTime", 5, nullptr},
        {"Next", 0, click(main->ctrlBtnNavNext), nullptr, 6, &VizMain::ctrlBtnTaskFrontendConf},
        {"Back", 0, click(main->ctrlBtnNavBack), nullptr, 4, &VizMain::ctrlBtnNavNext},
        {"program task", 0, click(main->ctrlBtnTaskProgram), nullptr, 4, &VizMain::ctrlBtnTaskFrontendConf},
        {"image-definition task", 0, click(main->ctrlBtnTaskImgDefinition), nullptr, 6, &VizMain::ctrlBtnNavBack},
        {"outputs task", 0, click(main->ctrlBtnTaskIOConfig), nullptr, 8, &VizMain::ctrlBtnTaskFrontendConf},
        {"Cancel", 0, click(main->ctrlBtnNavEsc), nullptr, 3, nullptr},
    };
    for (const Case& c : cases) {
        // Tab 0 holds the exposure slider, so the move is made there before switching to the tab
        // of the action.
        page->ctrlPageCtrl->setCurrentIndex(0);
        // Nothing commits on its own: the move waits for what the user does next.
        page->ctrlTmrExpTime->setInterval(kNeverMs);
        // The move is always a real change: below 19 one step up, otherwise one step down; a
        // slider at 12 goes to 13 with Right, one at 19 to 18 with Left.
        const int moved = page->ctrlSldExpTime->value() + (page->ctrlSldExpTime->value() < 19 ? 1 : -1);
        QTest::keyClick(page->ctrlSldExpTime, moved > page->ctrlSldExpTime->value() ? Qt::Key_Right : Qt::Key_Left);
        ASSERT_TRUE(page->ctrlTmrExpTime->Pending()) << c.what;
        page->ctrlPageCtrl->setCurrentIndex(c.tab);
        // Log and dialogs are cleared after the move, so only what the action causes is seen.
        sim->ClearCallLog();
        dialogs.Clear();
        c.act();
        ASSERT_TRUE(WaitIdle(c.view)) << c.what << ": view " << main->ViewState;

        const std::vector<sensorsim::SimCall> log = sim->CallLog();
        std::vector<int> writes;
        int action = -1;
        // Collects the index of each SetFrontendData call and the first index of the action's own
        // call.
        for (int i = 0; i < int(log.size()); ++i) {
            if (log[std::size_t(i)].method == sensorsim::VqsMethod("SetFrontendData"))
                writes.push_back(i);
            if (c.actionCall && action < 0 && log[std::size_t(i)].method == sensorsim::VqsMethod(c.actionCall))
                action = i;
        }
        // Exactly one write, and it must carry the moved position.
        ASSERT_EQ(writes.size(), 1u) << c.what;
        // The write's first parameter is decoded back into a front-end record.
        const T_FrontendData sent = sensorwire::ToFrontend(log[std::size_t(writes.front())].params[0]);
        EXPECT_EQ(sent.ExposureTime1, FirstExposureAt(moved)) << c.what;
        EXPECT_EQ(sent.ExposureTime2, SecondExposureAt(moved)) << c.what;
        if (c.actionCall) {
            // The action's call must come after the write in the log.
            EXPECT_GT(action, writes.front()) << c.what << ": the action after the move";
        }
        EXPECT_TRUE(dialogs.Messages().empty()) << c.what;
        // The window's stored data agrees with the sensor afterwards.
        EXPECT_EQ(main->Data.ExposureTime1, SensorFrontEnd().ExposureTime1) << c.what;
        // In view 5 the slider must be refilled from the sensor; elsewhere the back button returns
        // to the front end so the next case starts there.
        if (c.view == 5) {
            EXPECT_EQ(page->ctrlSldExpTime->value(), ExposureStepOf(SensorFrontEnd().ExposureTime1))
                << c.what << ": the slider shows what the sensor holds";
        } else if (c.back) {
            // Dereferences the member pointer on the window to get the case's button.
            QTest::mouseClick((*main).*c.back, Qt::LeftButton);
            ASSERT_TRUE(WaitIdle(5)) << c.what << ": back to the front end";
        }
    }
}

// One pass over the three tabs, each control checked against the sensor's live state.
TEST_F(FrontendEndToEnd, EveryParameterReachesTheSensor)
{
    Click(page->ctrlBtnHighDynamic);
    EXPECT_EQ(SensorFrontEnd().Dynamics, 1);
    Click(page->ctrlBtnOpen);
    EXPECT_EQ(SensorFrontEnd().BackgroundMode, 3);
    // The frame-time label is recomputed from the new background mode and dynamics with the
    // unchanged exposure times.
    EXPECT_EQ(page->ctrlLblExpTime->text(), FrameTimeText(FrameTimeMs(3, 1, 1000, 200)));

    page->ctrlPageCtrl->setCurrentIndex(1);
    Click(page->ctrlBtnFilter_Median);
    EXPECT_EQ(sim->State().Live().filters.Median, 1);
    Click(page->ctrlBtnFilter_Mean);
    EXPECT_EQ(sim->State().Live().filters.Mean, 1);
    // A second click on Median toggles the filter off again.
    Click(page->ctrlBtnFilter_Median);
    EXPECT_EQ(sim->State().Live().filters.Median, 0);
    pagetest::TypeOver(page->ctrlEditAverageDeterm, QStringLiteral("5"));
    Click(page->ctrlBtnSet);
    EXPECT_EQ(sim->State().Live().averaging, 5);

    page->ctrlPageCtrl->setCurrentIndex(2);
    // Mode 1 enables Test trigger and disables the idle-time slider; mode 3 below does the
    // reverse.
    ChooseTriggerMode(1);
    EXPECT_TRUE(page->ctrlBtnTestTrigger->isEnabled());
    EXPECT_FALSE(page->ctrlSldIdleTime->isEnabled());
    sim->ClearCallLog();
    QTest::mouseClick(page->ctrlBtnTestTrigger, Qt::LeftButton);
    // Counted straight after the click with no wait for idle, unlike the slider writes.
    EXPECT_EQ(Calls("TriggerImage"), 1) << "Test trigger calls the sensor at once";
    ChooseTriggerMode(3);
    EXPECT_FALSE(page->ctrlBtnTestTrigger->isEnabled());
    ASSERT_TRUE(page->ctrlSldIdleTime->isEnabled());
    // The target is computed before stepping: two steps right, looked up in IdleTimeSteps.
    const int idle = page->ctrlSldIdleTime->value() + 2;
    Step(page->ctrlSldIdleTime, 2);
    ASSERT_TRUE(testsupport::WaitFor(
        [&] { return SensorFrontEnd().IdleTime == IdleTimeSteps[idle] && Idle(5); }, kPatienceMs));
    EXPECT_EQ(page->ctrlLblIdleTime->text(), QString::number(IdleTimeSteps[idle]) + QStringLiteral(" ms"));
    // The idle time travels in the whole front-end record, so the earlier Dynamics setting
    // survives it.
    EXPECT_EQ(SensorFrontEnd().Dynamics, 1) << "the idle time went with the rest of the record";
}

// Both buttons make the sensor compute new values, after which the page must show what the sensor
// then holds.
TEST_F(FrontendEndToEnd, FactoryAndAutomaticSettingRefillThePage)
{
    // Five steps away from 1000, waited for until the sensor has the new exposure.
    Step(page->ctrlSldExpTime, 5);
    ASSERT_TRUE(testsupport::WaitFor([this] { return SensorFrontEnd().ExposureTime1 != 1000 && Idle(5); }, kPatienceMs));
    // The factory setting brings the exposure back to 1000 and the trigger mode to 3.
    Click(page->ctrlBtnFactorySetting);
    EXPECT_EQ(SensorFrontEnd().ExposureTime1, 1000);
    EXPECT_EQ(page->ctrlSldExpTime->value(), ExposureStepOf(1000));
    EXPECT_EQ(sim->State().Live().triggerMode, 3) << "the factory setting runs free";

    // The sensor's own exposure for a background 2 m away is 900 us.
    Click(page->ctrlBtnAutoSetting);
    EXPECT_EQ(SensorFrontEnd().ExposureTime1, 900);
    // The slider is refilled to the step of the sensor's 900.
    EXPECT_EQ(page->ctrlSldExpTime->value(), ExposureStepOf(900));
    EXPECT_EQ(page->ctrlLblExpTime->text(), FrameTimeText(FrameTimeMs(0, 0, 900, 200)));
}

// A step of the averaging up/down buttons is not sent until Set; each way off the page must ask
// once and, answered Yes, send the stepped count.
TEST_F(FrontendEndToEnd, EveryWayOutWithAStepNotSetAsksAndSendsIt)
{
    const struct {
        const char* what;
        QPushButton* VizMain::*leave;
        int view;
        QPushButton* VizMain::*back; // nullptr: the last row
    } cases[] = {
        {"Next", &VizMain::ctrlBtnNavNext, 6, &VizMain::ctrlBtnTaskFrontendConf},
        {"Back", &VizMain::ctrlBtnNavBack, 4, &VizMain::ctrlBtnNavNext},
        {"program task", &VizMain::ctrlBtnTaskProgram, 4, &VizMain::ctrlBtnTaskFrontendConf},
        {"image-definition task", &VizMain::ctrlBtnTaskImgDefinition, 6, &VizMain::ctrlBtnTaskFrontendConf},
        {"outputs task", &VizMain::ctrlBtnTaskIOConfig, 8, &VizMain::ctrlBtnTaskFrontendConf},
        {"Cancel", &VizMain::ctrlBtnNavEsc, 3, nullptr},
    };
    for (const auto& c : cases) {
        page->ctrlPageCtrl->setCurrentIndex(1);
        const int count = sim->State().Live().averaging;
        // Always a real change: below 10 one up, otherwise one down; a count of 2 becomes 3 with
        // the Up button.
        const int stepped = count < 10 ? count + 1 : count - 1;
        QTest::mouseClick(stepped > count ? page->ctrlSpinAverageDeterm->UpButton() : page->ctrlSpinAverageDeterm->DownButton(),
                          Qt::LeftButton);
        // bChanged set to 1 marks the unsent step that leaving asks about.
        ASSERT_EQ(page->bChanged, 1) << c.what;
        dialogs.Clear();
        // The dialog gets Yes as its queued answer.
        dialogs.QueueAnswer(platform::BoxAnswer::Yes);
        QTest::mouseClick((*main).*c.leave, Qt::LeftButton);
        ASSERT_TRUE(WaitIdle(c.view)) << c.what << ": view " << main->ViewState;
        ASSERT_EQ(dialogs.Messages().size(), 1u) << c.what << ": asked once, and the sensor took it";
        // The question is language text 3408.
        EXPECT_EQ(dialogs.Messages().front().text, Text(3408)) << c.what;
        EXPECT_EQ(sim->State().Live().averaging, stepped) << c.what;
        EXPECT_EQ(main->Data.AveragingCount, stepped) << c.what;
        // Back to the front end for the next row; Cancel, the last row, has no way back.
        if (c.back) {
            QTest::mouseClick((*main).*c.back, Qt::LeftButton);
            ASSERT_TRUE(WaitIdle(5)) << c.what << ": back to the front end";
        }
    }
}

// A count typed over the shown one, as a user types it, and the page left
// without Set: the question comes in the page's language, and the answer
// decides whether the sensor takes it.
TEST_F(FrontendEndToEnd, ATypedCountNotSetIsAskedAboutWhenThePageIsLeft)
{
    // Each row pairs a language, a way out and an answer, so both languages and both answers are
    // seen on Next and Back.
    const struct {
        int language;
        QPushButton* VizMain::*leave;
        int view;
        QPushButton* VizMain::*back;
        platform::BoxAnswer answer;
    } cases[] = {
        {kEnglish, &VizMain::ctrlBtnNavNext, 6, &VizMain::ctrlBtnTaskFrontendConf, platform::BoxAnswer::Yes},
        {kGerman, &VizMain::ctrlBtnNavBack, 4, &VizMain::ctrlBtnNavNext, platform::BoxAnswer::Yes},
        {kGerman, &VizMain::ctrlBtnNavNext, 6, &VizMain::ctrlBtnTaskFrontendConf, platform::BoxAnswer::No},
        {kEnglish, &VizMain::ctrlBtnNavBack, 4, &VizMain::ctrlBtnNavNext, platform::BoxAnswer::No},
    };
    for (const auto& c : cases) {
        UseLanguage(c.language);
        const std::string what = std::to_string(c.language) + (c.view == 6 ? " Next" : " Back")
            + (c.answer == platform::BoxAnswer::Yes ? " yes" : " no");
        page->ctrlPageCtrl->setCurrentIndex(1);
        const int count = sim->State().Live().averaging;
        // The typed count always differs from the sensor's: 8, or 3 when the sensor already holds
        // 8.
        const int typed = count == 8 ? 3 : 8;
        QLineEdit* edit = page->ctrlEditAverageDeterm;
        // Focus and a full selection make keyClicks replace the shown text, as a user typing over
        // it would.
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, QString::number(typed));
        ASSERT_EQ(edit->text(), QString::number(typed)) << what;
        dialogs.Clear();
        dialogs.QueueAnswer(c.answer);
        QTest::mouseClick((*main).*c.leave, Qt::LeftButton);
        ASSERT_TRUE(WaitIdle(c.view)) << what << ": view " << main->ViewState;
        ASSERT_EQ(dialogs.Messages().size(), 1u) << what << ": asked once";
        EXPECT_EQ(dialogs.Messages().front().text, Text(3408)) << what;
        // Yes sends the typed count; No leaves the sensor's count in place.
        const int held = c.answer == platform::BoxAnswer::Yes ? typed : count;
        EXPECT_EQ(sim->State().Live().averaging, held) << what;
        EXPECT_EQ(main->Data.AveragingCount, held) << what;
        QTest::mouseClick((*main).*c.back, Qt::LeftButton);
        ASSERT_TRUE(WaitIdle(5)) << what << ": back to the front end";
        // Returning refills the edit from the sensor's count.
        EXPECT_EQ(edit->text(), QString::number(held)) << what;
        EXPECT_EQ(page->bChanged, 0) << what << ": the fill arms no question";
    }
}

// Each tab in both languages is checked for layout problems and saved as a screenshot.
TEST_F(FrontendEndToEnd, ThePageInEnglishAndGermanFits)
{
    for (int language : {kEnglish, kGerman}) {
        UseLanguage(language);
        for (int tab = 0; tab < page->ctrlPageCtrl->count(); ++tab) {
            page->ctrlPageCtrl->setCurrentIndex(tab);
            std::string all;
            // All reported problems are joined into one message, so a failure lists them together.
            for (const auto& fault : LayoutFaults(page))
                all += fault + "; ";
            EXPECT_TRUE(all.empty()) << "language " << language << " tab " << tab << ": " << all;
            Shot(QStringLiteral("frontend-%1-tab%2").arg(language == kGerman ? "de" : "en").arg(tab));
        }
    }
}

} // namespace
