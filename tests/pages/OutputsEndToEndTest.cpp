// As a user sets up the outputs: connect, open the outputs task, choose each
// function of both outputs, set switch points in both units and the analog
// range, change the multi-ROI logic, watch the bars follow the scene, and
// find everything again after a reconnect.

#include "../connect/ConnectFixture.h"
#include "../live/LiveTestKit.h"

#include "OutputLogic.h"
#include "PageTestKit.h"
#include "cImageTransmission.h"
#include "f3DView.h"
#include "fAdminConfig.h"
#include "fIOConfig.h"
#include "fIOMonitor.h"

#include <QComboBox>
#include <QProgressBar>
#include <QTabWidget>

#include <set>

namespace {

enum Tab { kTabOut1, kTabOut1A, kTabOut2 };

class OutputsEndToEnd : public ConnectFixture {
protected:
    bool Settled(int view) const
    {
        return main->ViewState == view && !main->bUiLocked && !main->bCommandRunning && main->PendingCommand == 0;
    }
    bool Idle(int view) const { return Settled(view) && main->cfIOConfig->ctrlPagReference->isEnabled(); }

    VizIOConfig& Outputs() const { return *main->cfIOConfig; }
    VizIOMonitor& Monitor() const { return *main->cfIOMonitor; }
    template <typename W>
    W* Control(const char* name) const
    {
        return pagetest::Control<W>(main.get(), name);
    }

    // Connect by address, the product overview, the active product's
    // program task, then the outputs task.
    void EnterOutputs()
    {
        ASSERT_NO_FATAL_FAILURE(EnterProgramTask());
        QTest::mouseClick(main->ctrlBtnTaskIOConfig, Qt::LeftButton);
        ASSERT_TRUE(testsupport::WaitFor([this] { return Idle(8) && Monitor().isVisible(); }, 15000))
            << "outputs task: view " << main->ViewState << " locked " << main->bUiLocked;
    }

    void EnterProgramTask()
    {
        ConnectByAddress(Page().ctrlBtnConnect);
        ASSERT_TRUE(WaitConnected());
        QTest::mouseClick(main->ctrlLblMain3, Qt::LeftButton);
        ASSERT_TRUE(testsupport::WaitFor([this] { return main->ViewState == 3 && !main->bUiLocked
                                                         && main->PendingCommand == 0 && !main->bCommandRunning; },
                                         15000))
            << "parameter overview";
        main->cfAdminConfig->SelectedSlot = 1;
        main->cfAdminConfig->SelectedName = QStringLiteral("Default");
        main->cfAdminConfig->bActivateOnly = 0;
        main->ThreadCall(10051);
        ASSERT_TRUE(testsupport::WaitFor([this] { return main->ViewState == 4 && !main->bUiLocked
                                                         && main->PendingCommand == 0 && !main->bCommandRunning; },
                                         15000))
            << "program task";
        ASSERT_TRUE(main->ctrlBtnTaskIOConfig->isEnabled());
    }

    // A click whose command ends in the refill of the page.
    void ClickAndWait(QAbstractButton* button, const std::function<bool()>& done)
    {
        QTest::mouseClick(button, Qt::LeftButton);
        ASSERT_TRUE(testsupport::WaitFor([&] { return done() && Idle(8); }, 15000))
            << button->objectName().toStdString() << ": view " << main->ViewState << " locked " << main->bUiLocked
            << " boxes " << dialogs.Messages().size();
    }


    void Shot(const QString& name) const { livetest::SaveScreenshot(main.get(), name); }
};

} // namespace

TEST_F(OutputsEndToEnd, SetUpBothOutputsAndFindThemAfterAReconnect)
{
    StartSensor();
    sim->UpdateState([](sensorsim::SimState& s) {
        // A second region in the box's path, and output 1 following the
        // smaller of the two results.
        s.Live().rois.push_back(T_SensorROI{4, 10, 30, 40});
        s.Live().controlModes = {1, 1};
    });
    StartWindow();
    ASSERT_NO_FATAL_FAILURE(EnterOutputs());
    EXPECT_TRUE(Outputs().isVisible());
    EXPECT_TRUE(main->ctrlBtnVisOutputs->isChecked());
    Shot(QStringLiteral("outputs-entered"));

    for (int code : {1, 2, 3, 4, 5, 6, 7, 0}) {
        QToolButton* button = Monitor().Out1Buttons[static_cast<std::size_t>(code)];
        ASSERT_NO_FATAL_FAILURE(ClickAndWait(button, [&] { return sim->State().Live().output1Mode == code; }));
        EXPECT_EQ(main->Data.Output1Mode, code);
        EXPECT_TRUE(button->isChecked()) << code;
        EXPECT_EQ(Outputs().ctrlPagReference->currentIndex(), IsAnalogFunction(code) ? kTabOut1A : kTabOut1) << code;
        if (code == 6)
            Shot(QStringLiteral("outputs-analog-current-falling"));
    }
    for (int code : {1, 3, 2}) {
        QToolButton* button = Monitor().Out2Buttons[static_cast<std::size_t>(code)];
        ASSERT_NO_FATAL_FAILURE(ClickAndWait(button, [&] { return sim->State().Live().output2Mode == code; }));
        EXPECT_EQ(Outputs().ctrlPagReference->currentIndex(), kTabOut2) << code;
    }
    // The function already pressed: the sensor is asked nothing (the output
    // is set at once by the click, so nothing can come later).
    sim->ClearCallLog();
    for (QToolButton* pressed : {Monitor().Out1Buttons[0], Monitor().Out2Buttons[2]}) {
        QTest::mouseClick(pressed, Qt::LeftButton);
        EXPECT_TRUE(pressed->isChecked()) << pressed->objectName().toStdString();
    }
    EXPECT_EQ(sim->CallCount(sensorsim::VqsMethod("SetConfigureOutput")), 0);
    EXPECT_EQ(main->PendingCommand.load(), 0) << "and no read follows";
    EXPECT_TRUE(Idle(8));

    // Output 1 in millimetres.
    Outputs().ctrlPagReference->setCurrentIndex(kTabOut1);
    ASSERT_TRUE(Control<QToolButton>("ctrlBtnOut1_abs")->isChecked());
    Type(Control<QLineEdit>("ctrlEditOut1Switch1"), QStringLiteral("1920"));
    Type(Control<QLineEdit>("ctrlEditOut1Switch2"), QStringLiteral("1990"));
    ASSERT_NO_FATAL_FAILURE(ClickAndWait(Control<QPushButton>("ctrlBtnOut1_Set"), [&] { return sim->State().Live().out1.point2 == 1990; }));
    EXPECT_EQ(sim->State().Live().out1.point1, 1920);
    EXPECT_EQ(Control<QLineEdit>("ctrlEditOut1Switch1")->text(), QStringLiteral("1920.00"));
    EXPECT_EQ(Control<QLabel>("ctrlLabOut1SP2")->text(), QStringLiteral("1990"));

    // Output 2 in percent of the sensor's range (5000 mm).
    Outputs().ctrlPagReference->setCurrentIndex(kTabOut2);
    ASSERT_NO_FATAL_FAILURE(ClickAndWait(Control<QToolButton>("ctrlBtnOut2_pct"), [&] { return Outputs().PageOut2Points.Unit1 == 0; }));
    EXPECT_EQ(Control<QLineEdit>("ctrlEditOut2Switch1")->text(), QStringLiteral("20.00"));
    EXPECT_EQ(Control<QLabel>("ctrlLblOut2UnitSwitch1")->text(), QStringLiteral("%"));
    Type(Control<QLineEdit>("ctrlEditOut2Switch1"), QStringLiteral("40"));
    Type(Control<QLineEdit>("ctrlEditOut2Switch2"), QStringLiteral("38"));
    ASSERT_NO_FATAL_FAILURE(ClickAndWait(Control<QPushButton>("ctrlBtnOut2_Set"), [&] { return sim->State().Live().out2.point1 == 2000; }));
    EXPECT_EQ(sim->State().Live().out2.point2, 1900);
    EXPECT_EQ(Control<QLineEdit>("ctrlEditOut2Switch2")->text(), QStringLiteral("38.00"));
    EXPECT_EQ(Control<QLabel>("ctrlLabOut2SP1")->text(), QStringLiteral("1900")) << "the monitor in millimetres";
    EXPECT_EQ(Control<QLabel>("ctrlLabOut2SP2")->text(), QStringLiteral("2000"));

    // The analog range of output 1 as a voltage output.
    ASSERT_NO_FATAL_FAILURE(ClickAndWait(Monitor().Out1Buttons[5], [&] { return sim->State().Live().output1Mode == 5; }));
    Type(Control<QLineEdit>("ctrlEditAnalogSwitch"), QStringLiteral("100"));
    Type(Control<QLineEdit>("ctrlEditAnalogBackSwitch"), QStringLiteral("4000"));
    ASSERT_NO_FATAL_FAILURE(ClickAndWait(Control<QPushButton>("ctrlBtnAnalogSwitch_Set"), [&] { return sim->State().Live().analog.point2 == 4000; }));
    EXPECT_EQ(sim->State().Live().analog.point1, 100);
    Shot(QStringLiteral("outputs-analog-range"));
    // The analog tab's multi-ROI choice sets output 1's logic.
    for (const auto& [key, logic] : {std::pair{Qt::Key_Down, 2}, std::pair{Qt::Key_Up, 1}}) {
        QComboBox* analogLogic = Control<QComboBox>("ctrlCmbMultiROI_1A");
        ASSERT_TRUE(analogLogic->isVisible() && analogLogic->isEnabled());
        QTest::keyClick(analogLogic, key);
        ASSERT_TRUE(testsupport::WaitFor([&] { return sim->State().Live().controlModes[0] == logic && Idle(8); }, 15000))
            << logic;
        EXPECT_EQ(analogLogic->currentIndex(), logic - 1) << "refilled from the sensor";
        EXPECT_EQ(sim->State().Live().controlModes[1], 1) << "output 2 keeps its own";
    }
    ASSERT_NO_FATAL_FAILURE(ClickAndWait(Monitor().Out1Buttons[0], [&] { return sim->State().Live().output1Mode == 0; }));

    // Output 1 follows the larger of the two regions' results.
    Outputs().ctrlPagReference->setCurrentIndex(kTabOut1);
    ASSERT_TRUE(Control<QComboBox>("ctrlCmbMultiROI_1")->isEnabled());
    EXPECT_EQ(Control<QComboBox>("ctrlCmbMultiROI_1")->currentIndex(), 0);
    QTest::keyClick(Control<QComboBox>("ctrlCmbMultiROI_1"), Qt::Key_Down);
    ASSERT_TRUE(testsupport::WaitFor([&] { return sim->State().Live().controlModes[0] == 2 && Idle(8); }, 15000));
    EXPECT_EQ(sim->State().Live().controlModes[1], 1);

    // With live pictures the bars move with the box over the floor.
    ASSERT_TRUE(main->bLiveImageMode);
    std::set<int> positions;
    ASSERT_TRUE(testsupport::WaitFor([&] {
        if (Control<QProgressBar>("ctrlPrgOut1")->isVisible())
            positions.insert(Control<QProgressBar>("ctrlPrgOut1")->value());
        return positions.size() >= 4;
    }, 20000)) << positions.size() << " positions seen";
    EXPECT_FALSE(Control<QLabel>("ctrlMemoInvalid1")->isVisible());
    Shot(QStringLiteral("outputs-live"));

    QTest::mouseClick(main->ctrlBtnDisconnect, Qt::LeftButton);
    ASSERT_TRUE(WaitDisconnected());
    dialogs.Clear();
    ASSERT_NO_FATAL_FAILURE(EnterOutputs());
    EXPECT_TRUE(Monitor().Out1Buttons[0]->isChecked());
    EXPECT_TRUE(Monitor().Out2Buttons[2]->isChecked());
    EXPECT_EQ(Control<QLineEdit>("ctrlEditOut1Switch1")->text(), QStringLiteral("1920.00"));
    EXPECT_EQ(Control<QLineEdit>("ctrlEditOut1Switch2")->text(), QStringLiteral("1990.00"));
    EXPECT_TRUE(Control<QToolButton>("ctrlBtnOut2_abs")->isChecked()) << "absolute again after the reconnect";
    EXPECT_EQ(Control<QLineEdit>("ctrlEditOut2Switch1")->text(), QStringLiteral("2000.00"));
    EXPECT_EQ(Control<QLineEdit>("ctrlEditOut2Switch2")->text(), QStringLiteral("1900.00"));
    EXPECT_EQ(main->Data.AnalogPoints.Point1, 100.0);
    EXPECT_EQ(main->Data.AnalogPoints.Point2, 4000.0);
    EXPECT_EQ(Control<QComboBox>("ctrlCmbMultiROI_1")->currentIndex(), 1);
    EXPECT_TRUE(dialogs.Messages().empty()) << dialogs.Messages().front().text.toStdString();
    Shot(QStringLiteral("outputs-after-reconnect"));
}

// A box waits for its answer while live pictures go on arriving. The box of a
// refused read of the outputs task opens before the task's layout is set, and
// none of the pictures it waits through may put the 3D view in the place of
// the outputs' monitor.
TEST_F(OutputsEndToEnd, ARefusedReadKeepsTheMonitorOfTheOutputsThroughThePicturesUnderItsBox)
{
    StartSensor();
    StartWindow();
    ASSERT_NO_FATAL_FAILURE(EnterProgramTask());
    int picturesUnderTheBox = 0;
    dialogs.SetOnMessage([&](const platform::MessageBoxRequest&) {
        const int first = main->ImageThread()->NewPictures;
        testsupport::WaitFor([&] { return main->ImageThread()->NewPictures >= first + 3; }, 15000);
        picturesUnderTheBox = main->ImageThread()->NewPictures - first;
    });
    sim->ScriptResult(sensorsim::VqsMethod("GetConfigureOutput"), -5007);
    QTest::mouseClick(main->ctrlBtnTaskIOConfig, Qt::LeftButton);
    // The page stays locked: nothing was read of the product.
    ASSERT_TRUE(testsupport::WaitFor([this] { return Settled(8) && !dialogs.Messages().empty(); }, 15000))
        << "outputs task: view " << main->ViewState << " locked " << main->bUiLocked;
    EXPECT_GE(picturesUnderTheBox, 3) << "pictures arrived while the box was open";
    EXPECT_EQ(dialogs.Messages().size(), 1u);
    EXPECT_TRUE(Monitor().isVisible());
    EXPECT_FALSE(main->cf3DView->isVisible());
    EXPECT_TRUE(main->ctrlBtnTaskIOConfig->isEnabled());
    EXPECT_FALSE(Outputs().ctrlPagReference->isEnabled());
}
