// The front-end page as a user works it against the simulated sensor: each
// change reaches the sensor and the page shows what the sensor holds.

#include "PageFixture.h"
#include "PageTestKit.h"

#include "CommitTimer.h"
#include "FrontendTiming.h"
#include "UpDownButtons.h"
#include "fFrontendConf.h"

#include <QComboBox>
#include <QLineEdit>
#include <QScrollBar>
#include <QTabWidget>
#include <QToolButton>

namespace {

class FrontendEndToEnd : public PageFixture {
protected:
    void SetUp() override
    {
        PageFixture::SetUp();
        StartSensor();
        StartWindow();
        OpenTask(main->ctrlBtnTaskFrontendConf, 5);
        page = main->cfFrontendConf;
    }

    T_FrontendData SensorFrontEnd() const { return sim->State().Live().frontend; }

    void Step(QScrollBar* slider, int steps)
    {
        for (int i = 0; i < steps; ++i)
            QTest::keyClick(slider, Qt::Key_Right);
    }

    void Click(QAbstractButton* button)
    {
        ASSERT_TRUE(button->isEnabled()) << button->objectName().toStdString();
        QTest::mouseClick(button, Qt::LeftButton);
        ASSERT_TRUE(WaitIdle(5)) << button->objectName().toStdString();
    }

    void ChooseTriggerMode(int mode)
    {
        page->ctrlCmbTriggerMode->setCurrentIndex(mode == 1 ? 1 : mode - 2);
        QTest::keyClick(page->ctrlCmbTriggerMode, mode == 1 ? Qt::Key_Up : Qt::Key_Down);
        ASSERT_TRUE(WaitIdle(5));
        ASSERT_EQ(sim->State().Live().triggerMode, mode);
    }

    VizFrontendConf* page = nullptr;
};

TEST_F(FrontendEndToEnd, ASliderDragIsOneWriteOfTheLastPosition)
{
    ASSERT_EQ(page->ctrlTmrExpTime->interval(), 750);
    sim->ClearCallLog();
    const int start = page->ctrlSldExpTime->value();
    ASSERT_EQ(start, ExposureStepOf(1000));
    Step(page->ctrlSldExpTime, 4);
    ASSERT_TRUE(testsupport::WaitFor([this] { return Calls("SetFrontendData") == 1 && Idle(5); }, kPatienceMs));
    EXPECT_FALSE(page->ctrlTmrExpTime->Pending()) << "no second write can follow";
    EXPECT_EQ(Calls("SetFrontendData"), 1);
    EXPECT_EQ(SensorFrontEnd().ExposureTime1, FirstExposureAt(start + 4));
    EXPECT_EQ(SensorFrontEnd().ExposureTime2, SecondExposureAt(start + 4));
    EXPECT_EQ(page->ctrlSldExpTime->value(), start + 4) << "refilled from the sensor";
    EXPECT_EQ(page->ctrlLblExpTime->text(), FrameTimeText(FrameTimeMs(0, 0, FirstExposureAt(start + 4), 0)));
}

TEST_F(FrontendEndToEnd, EveryParameterReachesTheSensor)
{
    Click(page->ctrlBtnHighDynamic);
    EXPECT_EQ(SensorFrontEnd().Dynamics, 1);
    Click(page->ctrlBtnOpen);
    EXPECT_EQ(SensorFrontEnd().BackgroundMode, 3);
    EXPECT_EQ(page->ctrlLblExpTime->text(), FrameTimeText(FrameTimeMs(3, 1, 1000, 200)));

    page->ctrlPageCtrl->setCurrentIndex(1);
    Click(page->ctrlBtnFilter_Median);
    EXPECT_EQ(sim->State().Live().filters.Median, 1);
    Click(page->ctrlBtnFilter_Mean);
    EXPECT_EQ(sim->State().Live().filters.Mean, 1);
    Click(page->ctrlBtnFilter_Median);
    EXPECT_EQ(sim->State().Live().filters.Median, 0);
    pagetest::TypeOver(page->ctrlEditAverageDeterm, QStringLiteral("5"));
    Click(page->ctrlBtnSet);
    EXPECT_EQ(sim->State().Live().averaging, 5);

    page->ctrlPageCtrl->setCurrentIndex(2);
    ChooseTriggerMode(1);
    EXPECT_TRUE(page->ctrlBtnTestTrigger->isEnabled());
    EXPECT_FALSE(page->ctrlSldIdleTime->isEnabled());
    sim->ClearCallLog();
    QTest::mouseClick(page->ctrlBtnTestTrigger, Qt::LeftButton);
    EXPECT_EQ(Calls("TriggerImage"), 1) << "Test trigger calls the sensor at once";
    ChooseTriggerMode(3);
    EXPECT_FALSE(page->ctrlBtnTestTrigger->isEnabled());
    ASSERT_TRUE(page->ctrlSldIdleTime->isEnabled());
    const int idle = page->ctrlSldIdleTime->value() + 2;
    Step(page->ctrlSldIdleTime, 2);
    ASSERT_TRUE(testsupport::WaitFor(
        [&] { return SensorFrontEnd().IdleTime == IdleTimeSteps[idle] && Idle(5); }, kPatienceMs));
    EXPECT_EQ(page->ctrlLblIdleTime->text(), QString::number(IdleTimeSteps[idle]) + QStringLiteral(" ms"));
    EXPECT_EQ(SensorFrontEnd().Dynamics, 1) << "the idle time went with the rest of the record";
}

TEST_F(FrontendEndToEnd, FactoryAndAutomaticSettingRefillThePage)
{
    Step(page->ctrlSldExpTime, 5);
    ASSERT_TRUE(testsupport::WaitFor([this] { return SensorFrontEnd().ExposureTime1 != 1000 && Idle(5); }, kPatienceMs));
    Click(page->ctrlBtnFactorySetting);
    EXPECT_EQ(SensorFrontEnd().ExposureTime1, 1000);
    EXPECT_EQ(page->ctrlSldExpTime->value(), ExposureStepOf(1000));
    EXPECT_EQ(sim->State().Live().triggerMode, 3) << "the factory setting runs free";

    // The sensor's own exposure for a background 2 m away is 900 us.
    Click(page->ctrlBtnAutoSetting);
    EXPECT_EQ(SensorFrontEnd().ExposureTime1, 900);
    EXPECT_EQ(page->ctrlSldExpTime->value(), ExposureStepOf(900));
    EXPECT_EQ(page->ctrlLblExpTime->text(), FrameTimeText(FrameTimeMs(0, 0, 900, 200)));
}

TEST_F(FrontendEndToEnd, LeavingWithAStepNotSetAsksAndSendsIt)
{
    page->ctrlPageCtrl->setCurrentIndex(1);
    const int stepped = page->ctrlSpinAverageDeterm->Position() + 2;
    QTest::mouseClick(page->ctrlSpinAverageDeterm->UpButton(), Qt::LeftButton);
    QTest::mouseClick(page->ctrlSpinAverageDeterm->UpButton(), Qt::LeftButton);
    dialogs.QueueAnswer(platform::BoxAnswer::Yes);
    QTest::mouseClick(main->ctrlBtnNavEsc, Qt::LeftButton);
    ASSERT_FALSE(dialogs.Messages().empty());
    EXPECT_EQ(dialogs.Messages().front().text, Text(3408));
    EXPECT_EQ(sim->State().Live().averaging, stepped);
    EXPECT_TRUE(dialogs.Messages().size() == 1) << "the sensor took it: nothing to report";
}

TEST_F(FrontendEndToEnd, ThePageInEnglishAndGermanFits)
{
    for (int language : {kEnglish, kGerman}) {
        UseLanguage(language);
        for (int tab = 0; tab < page->ctrlPageCtrl->count(); ++tab) {
            page->ctrlPageCtrl->setCurrentIndex(tab);
            std::string all;
            for (const auto& fault : LayoutFaults(page))
                all += fault + "; ";
            EXPECT_TRUE(all.empty()) << "language " << language << " tab " << tab << ": " << all;
            Shot(QStringLiteral("frontend-%1-tab%2").arg(language == kGerman ? "de" : "en").arg(tab));
        }
    }
}

} // namespace
