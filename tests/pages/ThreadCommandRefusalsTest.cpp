// The pages' commands through the command thread, each refused by the
// simulated sensor as a user meets it: one box with the code's text, the
// sensor-state model and the page keep what the sensor holds, and the
// user's next action sends what is asked for then.

#include "PageFixture.h"

#include "FrontendTiming.h"
#include "fAdminConfig.h"
#include "fFrontendConf.h"
#include "fSensorConfig.h"

#include <QScrollBar>
#include <QTabBar>
#include <QToolButton>
#include <QTreeWidget>

#include <functional>

namespace {

// Answered by the sensor without ending the connection (a warning).
constexpr int kValueOutOfRange = -5007;

// Fixture for the refusal rows, with accessors for the two pages the rows use and a snapshot of
// the simulator's state.
class ThreadCommandRefusals : public PageFixture {
protected:
    VizSensorConfig& SensorPage() const { return *main->cfSensorConfig; }
    VizFrontendConf& FrontEnd() const { return *main->cfFrontendConf; }
    // Returns the simulator's state as it is at the moment of the call, so each call sees the
    // latest values.
    sensorsim::SimState Sensor() const { return sim->State(); }

    // Waits until idle in view 3, so any read the tab starts is handled before the caller goes on.
    void OpenSensorTab(QWidget* tab)
    {
        QTabBar* bar = SensorPage().ctrlPageCtrl->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(SensorPage().ctrlPageCtrl->indexOf(tab)).center());
        ASSERT_TRUE(WaitIdle(3));
    }

    void Click(QAbstractButton* button)
    {
        // A click on a disabled button does nothing, which would let a row pass without acting;
        // the assertion catches that.
        ASSERT_TRUE(button->isEnabled()) << button->objectName().toStdString();
        QTest::mouseClick(button, Qt::LeftButton);
    }

    // The boxes that tell code.
    int BoxesTelling(int code) const
    {
        // Counts only boxes whose text is that code's; other boxes, such as warnings, are not
        // counted.
        int told = 0;
        for (const auto& box : dialogs.Messages())
            told += box.text == CodeText(code) ? 1 : 0;
        return told;
    }

    // The parameter of the last call of function the sensor received.
    XmlRpc::XmlRpcValue LastParams(const char* function) const
    {
        // Stays an empty value when the function was never called; each match overwrites it, so
        // the last call wins.
        XmlRpc::XmlRpcValue last;
        for (const sensorsim::SimCall& call : sim->CallLog())
            if (call.method == sensorsim::VqsMethod(function))
                last = call.params;
        return last;
    }

    // One step of the exposure slider, committed after its wait.
    void StepExposure()
    {
        ASSERT_TRUE(FrontEnd().ctrlSldExpTime->isEnabled());
        // The right arrow moves the slider by one step.
        QTest::keyClick(FrontEnd().ctrlSldExpTime, Qt::Key_Right);
    }
};

} // namespace

TEST_F(ThreadCommandRefusals, TheSensorsValuesStayAndTheNextActionSendsWhatIsAsked)
{
    StartSensor();
    StartWindow();
    ASSERT_NO_FATAL_FAILURE(ConnectLive());
    // The parameter overview, view 3, where the first rows act.
    QTest::mouseClick(main->ctrlLblMain3, Qt::LeftButton);
    ASSERT_TRUE(WaitIdle(3)) << "parameter overview";
    VizSensorConfig& sensorPage = SensorPage();
    VizFrontendConf& frontEnd = FrontEnd();
    // Kept so the network row can type a different port and check that the sensor's own port
    // stays.
    const int sensorPort = sim->XmlRpcPort();
    // The boxes shown before the row's next action.
    std::size_t boxesBefore = 0;

    // reach brings the window to where the row acts, act does what the sensor refuses,
    // holdsTheSensors checks the model and the page, actAgain repeats the action, and
    // sendsWhatIsAsked checks that it arrived.
    struct Case {
        const char* what;
        const char* call; // the library call the sensor refuses once
        int view;         // where the row acts
        std::function<void()> reach;
        std::function<void()> act;
        std::function<void()> holdsTheSensors;
        std::function<void()> actAgain;
        std::function<void()> sendsWhatIsAsked;
    };
    const Case cases[] = {
        {"debounced trigger on", "SetTriggerDebounce", 3,
         [&] { OpenSensorTab(sensorPage.ctrlTabGlobalSettings); }, [&] { Click(sensorPage.ctrlBtnDebTriggerOn); },
         [&] {
             EXPECT_EQ(main->Data.bDebTrigger, Sensor().triggerDebounce);
             EXPECT_TRUE(sensorPage.ctrlBtnDebTriggerOff->isChecked());
             EXPECT_FALSE(sensorPage.ctrlBtnDebTriggerOn->isChecked());
         },
         [&] { Click(sensorPage.ctrlBtnDebTriggerOn); },
         [&] {
             // The log is cleared before act, so two calls are the refused one and the accepted
             // one.
             EXPECT_EQ(Calls("SetTriggerDebounce"), 2) << "the second click sends again";
             EXPECT_EQ(Sensor().triggerDebounce, 1);
             EXPECT_TRUE(sensorPage.ctrlBtnDebTriggerOn->isChecked());
         }},
        {"external product switching on", "SetExternalProductSwitching", 3, [] {},
         [&] { Click(sensorPage.ctrlBtnExtParamOn); },
         [&] {
             EXPECT_EQ(main->Data.bExtParamSwitching, Sensor().externalProductSwitching);
             EXPECT_TRUE(sensorPage.ctrlBtnExtParamOff->isChecked());
             const QTreeWidgetItem* root = main->cfAdminConfig->ctrlTreeConfigs->topLevelItem(0);
             ASSERT_NE(root, nullptr);
             // No product line ends with the bracket that marks switched products, since switching
             // stayed off.
             for (int i = 0; i < root->childCount(); ++i)
                 EXPECT_FALSE(root->child(i)->text(0).endsWith(QLatin1Char(']')))
                     << "the product tree marks no product as switched: " << root->child(i)->text(0).toStdString();
         },
         [&] { Click(sensorPage.ctrlBtnExtParamOn); },
         [&] {
             EXPECT_EQ(Calls("SetExternalProductSwitching"), 2);
             EXPECT_EQ(Sensor().externalProductSwitching, 1);
             EXPECT_TRUE(sensorPage.ctrlBtnExtParamOn->isChecked());
         }},
        // The laser pair is never shown; its handlers act as the others do.
        {"laser off", "SetLaser", 3, [] {}, [&] { sensorPage.ctrlBtnLaserModeOffClick(); },
         [&] {
             EXPECT_EQ(main->Data.bLaserMode, Sensor().laser);
             EXPECT_TRUE(sensorPage.ctrlBtnLaserModeOn->isChecked());
         },
         [&] { sensorPage.ctrlBtnLaserModeOffClick(); },
         [&] {
             EXPECT_EQ(Calls("SetLaser"), 2);
             EXPECT_EQ(Sensor().laser, 0);
         }},
        {"exposure slider commit", "SetFrontendData", 5,
         [&] {
             ASSERT_NO_FATAL_FAILURE(OpenProgramTask());
             Click(main->ctrlBtnTaskFrontendConf);
             // The front-end task is view 5 and must show the live image before the slider is
             // used.
             ASSERT_TRUE(testsupport::WaitFor([&] { return Idle(5) && main->bLiveImageMode; }, kPatienceMs));
         },
         [&] { StepExposure(); },
         [&] {
             const T_FrontendData sensor = Sensor().Live().frontend;
             EXPECT_EQ(main->Data.ExposureTime1, sensor.ExposureTime1);
             EXPECT_EQ(main->Data.ExposureTime2, sensor.ExposureTime2);
             // The slider returns to the step of the exposure the sensor holds.
             EXPECT_EQ(frontEnd.ctrlSldExpTime->value(), ExposureStepOf(sensor.ExposureTime1));
             EXPECT_EQ(frontEnd.ctrlLblExpTime->text(),
                       FrameTimeText(FrameTimeMs(sensor.BackgroundMode, sensor.Dynamics, sensor.ExposureTime1,
                                                 sensor.ExposureTime2)));
         },
         [&] { StepExposure(); },
         [&] {
             EXPECT_EQ(Calls("SetFrontendData"), 2);
             const int position = frontEnd.ctrlSldExpTime->value();
             EXPECT_EQ(Sensor().Live().frontend.ExposureTime1, FirstExposureAt(position));
             // The sensor holds 1000, so one accepted step ends at its step plus 1; if the refused
             // step had been kept, it would end at plus 2.
             EXPECT_EQ(position, ExposureStepOf(1000) + 1) << "one step from the sensor's value, not two";
         }},
        {"dynamics high", "SetFrontendData", 5, [] {}, [&] { Click(frontEnd.ctrlBtnHighDynamic); },
         [&] {
             EXPECT_EQ(main->Data.Dynamics, Sensor().Live().frontend.Dynamics);
             EXPECT_TRUE(frontEnd.ctrlBtnNormalDynamic->isChecked());
         },
         [&] { Click(frontEnd.ctrlBtnHighDynamic); },
         [&] {
             EXPECT_EQ(Sensor().Live().frontend.Dynamics, 1);
             EXPECT_TRUE(frontEnd.ctrlBtnHighDynamic->isChecked());
         }},
        {"median filter on", "SetMedianFilterStatus", 5, [] {}, [&] { Click(frontEnd.ctrlBtnFilter_Median); },
         [&] {
             EXPECT_EQ(main->Data.Filters.Median, Sensor().Live().filters.Median);
             // The refused On leaves the filter's button unchecked.
             EXPECT_FALSE(frontEnd.ctrlBtnFilter_Median->isChecked());
         },
         [&] { Click(frontEnd.ctrlBtnFilter_Median); },
         [&] {
             EXPECT_EQ(Sensor().Live().filters.Median, 1) << "the second click sends on again";
             EXPECT_TRUE(frontEnd.ctrlBtnFilter_Median->isChecked());
         }},
        {"mean filter on", "SetMeanFilterStatus", 5, [] {}, [&] { Click(frontEnd.ctrlBtnFilter_Mean); },
         [&] {
             EXPECT_EQ(main->Data.Filters.Mean, Sensor().Live().filters.Mean);
             EXPECT_FALSE(frontEnd.ctrlBtnFilter_Mean->isChecked());
         },
         [&] { Click(frontEnd.ctrlBtnFilter_Mean); },
         [&] {
             EXPECT_EQ(Sensor().Live().filters.Mean, 1);
             EXPECT_TRUE(frontEnd.ctrlBtnFilter_Mean->isChecked());
         }},
        {"averaging set", "SetAverageDetermination", 5, [] {},
         [&] {
             // The same "2" is typed both times; the refusal must not make the second Set look
             // like no change.
             Type(frontEnd.ctrlEditAverageDeterm, QStringLiteral("2"));
             Click(frontEnd.ctrlBtnSet);
         },
         [&] {
             EXPECT_EQ(main->Data.AveragingCount, Sensor().Live().averaging);
             EXPECT_EQ(frontEnd.ctrlEditAverageDeterm->text(), QString::number(Sensor().Live().averaging));
         },
         [&] {
             Type(frontEnd.ctrlEditAverageDeterm, QStringLiteral("2"));
             Click(frontEnd.ctrlBtnSet);
         },
         [&] {
             EXPECT_EQ(Sensor().Live().averaging, 2);
             EXPECT_EQ(frontEnd.ctrlEditAverageDeterm->text(), QStringLiteral("2"));
         }},
        {"trigger mode", "SetTrigger", 5, [] {},
         [&] {
             frontEnd.ctrlCmbTriggerMode->setFocus();
             // The up arrow moves the combo one entry back. The index is the mode minus 1, so the
             // expected mode 2 at index 1 after one accepted step implies the sensor held mode 3
             // at index 2 after the refusal.
             QTest::keyClick(frontEnd.ctrlCmbTriggerMode, Qt::Key_Up);
         },
         [&] {
             EXPECT_EQ(main->Data.TriggerMode, Sensor().Live().triggerMode);
             EXPECT_EQ(frontEnd.ctrlCmbTriggerMode->currentIndex(), Sensor().Live().triggerMode - 1);
         },
         [&] {
             frontEnd.ctrlCmbTriggerMode->setFocus();
             QTest::keyClick(frontEnd.ctrlCmbTriggerMode, Qt::Key_Up);
         },
         [&] {
             EXPECT_EQ(Sensor().Live().triggerMode, 2) << "one step from the sensor's mode, not two";
             EXPECT_EQ(frontEnd.ctrlCmbTriggerMode->currentIndex(), 1);
         }},
        {"network write, then the name's Assign", "SetNetworkParams", 3,
         [&] {
             // Cancel leaves the task for the parameter overview.
             Click(main->ctrlBtnNavEsc);
             // Cancel leaves the front-end task for view 3.
             ASSERT_TRUE(WaitIdle(3)) << "back in the parameter overview";
             const int reads = Calls("GetNetworkParams");
             OpenSensorTab(sensorPage.ctrlTabNetwork);
             // Opening the network tab reads the sensor's network settings.
             ASSERT_GT(Calls("GetNetworkParams"), reads);
         },
         [&] {
             // One port above the sensor's; the two queued answers, Ok then No, are for the boxes
             // the network write shows.
             Type(sensorPage.ctrlEdit_XMLRPCPort, QString::number(sensorPort + 1));
             dialogs.QueueAnswer(platform::BoxAnswer::Ok);
             dialogs.QueueAnswer(platform::BoxAnswer::No);
             Click(sensorPage.ctrlBtnAssignNetworks);
         },
         [&] {
             EXPECT_EQ(main->Data.Network.XMLRPCPort, Sensor().network.XMLRPCPort);
             EXPECT_EQ(main->Data.Network.XMLRPCPort, sensorPort);
             EXPECT_EQ(sensorPage.ctrlEdit_XMLRPCPort->text(), QString::number(sensorPort)) << "the tab shows it";
             // A zero dirty flag means nothing from the refused block is left waiting to be sent.
             EXPECT_EQ(main->Data.bNetworkDirty, 0);
         },
         [&] {
             const std::size_t shown = dialogs.Messages().size();
             OpenSensorTab(sensorPage.ctrlTabCommon);
             EXPECT_EQ(dialogs.Messages().size(), shown) << "nothing left to send when the tab is left";
             // Assign on the common tab writes name and location, then the network block.
             Click(sensorPage.ctrlBtnAssign);
         },
         [&] {
             EXPECT_EQ(Calls("SetNetworkParams"), 2) << "the name's Assign writes the network block after it";
             // The block carries the sensor's port, not the refused one.
             EXPECT_EQ(int(LastParams("SetNetworkParams")[0]["xmlRpcPort"]), sensorPort)
                 << "the sensor's own block, not the refused one";
             const auto boxes = dialogs.Messages();
             // Only the boxes shown since the second action are checked.
             for (std::size_t i = boxesBefore; i < boxes.size(); ++i)
                 EXPECT_TRUE(boxes[i].text != Text(3639) && boxes[i].text != Text(3404))
                     << "no restart notice, no question";
         }},
        {"sensor name", "SetSensorName", 3, [] {},
         [&] {
             Type(sensorPage.ctrlEditSensorName, QStringLiteral("Neuname"));
             Click(sensorPage.ctrlBtnAssign);
         },
         [&] {
             const sensorsim::SimState sensor = Sensor();
             EXPECT_EQ(main->Data.GetName().toStdString(), sensor.name);
             EXPECT_EQ(sensorPage.ctrlEditSensorName->text().toStdString(), sensor.name) << "the tab shows it";
             // The refused name stops the sequence before the location.
             EXPECT_EQ(Calls("SetSensorLocation"), 0) << "nothing more sent after the refused name";
             main->cfAdminConfig->FillTree();
             const QTreeWidgetItem* root = main->cfAdminConfig->ctrlTreeConfigs->topLevelItem(0);
             ASSERT_NE(root, nullptr);
             // The root reads "name [location]" as the sensor holds them.
             EXPECT_EQ(root->text(0).toStdString(), sensor.name + " [" + sensor.location + "]")
                 << "the tree's next fill names the sensor as it is";
         },
         [&] {
             Type(sensorPage.ctrlEditSensorName, QStringLiteral("Neuname"));
             Click(sensorPage.ctrlBtnAssign);
         },
         [&] {
             // The tree is refilled after the accepted name; waiting for idle lets that refill end
             // before it is read.
             ASSERT_TRUE(WaitIdle(3));
             EXPECT_EQ(Sensor().name, "Neuname");
             EXPECT_EQ(main->Data.GetName(), QStringLiteral("Neuname"));
             const QTreeWidgetItem* root = main->cfAdminConfig->ctrlTreeConfigs->topLevelItem(0);
             ASSERT_NE(root, nullptr);
             EXPECT_TRUE(root->text(0).startsWith(QStringLiteral("Neuname ["))) << root->text(0).toStdString();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // reach may fail an assertion of its own; this stops the test instead of running the row
        // elsewhere.
        ASSERT_NO_FATAL_FAILURE(c.reach());
        ASSERT_TRUE(WaitIdle(c.view));
        sim->ClearCallLog();
        dialogs.Clear();
        // The log and the boxes are cleared first, so the counts below hold only this row's calls
        // and boxes.
        sim->ScriptResult(sensorsim::VqsMethod(c.call), kValueOutOfRange);
        ASSERT_NO_FATAL_FAILURE(c.act());
        // The box and the idle view can come in either order, so both are awaited together.
        ASSERT_TRUE(testsupport::WaitFor([&] { return BoxesTelling(kValueOutOfRange) > 0 && Idle(c.view); },
                                         kPatienceMs))
            << "view " << main->ViewState;
        // One call only: the refusal is not retried.
        EXPECT_EQ(Calls(c.call), 1);
        EXPECT_EQ(BoxesTelling(kValueOutOfRange), 1) << "told once";
        c.holdsTheSensors();

        const int before = Calls(c.call);
        boxesBefore = dialogs.Messages().size();
        ASSERT_NO_FATAL_FAILURE(c.actAgain());
        // Handled, whatever the sensor does after an accepted network write.
        ASSERT_TRUE(testsupport::WaitFor([&] {
            return Calls(c.call) > before && !main->bUiLocked && !main->bCommandRunning && main->PendingCommand == 0;
        }, kPatienceMs));
        c.sendsWhatIsAsked();
        // Still one box: the second action was not refused.
        EXPECT_EQ(BoxesTelling(kValueOutOfRange), 1) << "nothing more refused";
    }
}
