// A sensor that stops answering ends the connection whole: the window shows
// the not-connected view, the library's connection is closed (the simulated
// sensor holds no session of the program), and nothing reaches the sensor
// from that view. A disconnect from such a sensor ends within one call limit
// and a second, from the button and from the Connection menu alike, while
// the window keeps serving its events and takes no input; a sensor that
// answers and refuses keeps the connection.

#include "ConnectFixture.h"
#include "FreezeWatch.h"

#include "VqsResultCodes.h"
#include "fIOConfig.h"

#include <QElapsedTimer>
#include <QTimer>

#include <functional>

namespace {

// A short call limit; a disconnect that waited for its three calls in turn
// would take three of them.
constexpr int kCallLimitMs = 1500;
constexpr int kTextNotConnected = 4203;

class SilentSensorEnd : public ConnectFixture {
protected:
    void SetUp() override
    {
        ConnectFixture::SetUp();
        vqs::SetCallTimeoutMs(kCallLimitMs);
    }

    void TearDown() override
    {
        if (sim)
            sim->ReleaseHang();
        ConnectFixture::TearDown();
    }

    void Connect()
    {
        StartSensor();
        StartWindow();
        ConnectLive();
    }

    // The parameter overview, the active product's program task, then the
    // outputs task, as the user opens them.
    void EnterOutputs()
    {
        ASSERT_NO_FATAL_FAILURE(OpenProgramTask());
        QTest::mouseClick(main->ctrlBtnTaskIOConfig, Qt::LeftButton);
        ASSERT_TRUE(testsupport::WaitFor([this] { return Idle(8) && main->cfIOConfig->isVisible(); }, 15000));
    }

    int Questions() const { return dialogs.MessagesContaining(Text(kTextDisconnectQuestion)); }

    // The not-connected view, and the library's connection closed with it.
    void ExpectNotConnectedWhole()
    {
        EXPECT_EQ(main->ViewState, 0);
        EXPECT_FALSE(main->SensorInterface.Connected);
        EXPECT_EQ(Panel(1), Text(kTextNotConnected));
        EXPECT_TRUE(main->ctrlBtnConnect->isEnabled());
        EXPECT_FALSE(main->ctrlBtnDisconnect->isEnabled());
        for (QPushButton* task : {main->ctrlBtnTaskProgram, main->ctrlBtnTaskFrontendConf,
                                  main->ctrlBtnTaskImgDefinition, main->ctrlBtnTaskIOConfig})
            EXPECT_FALSE(task->isVisible() && task->isEnabled()) << task->objectName().toStdString();
        EXPECT_FALSE(main->cfIOConfig->isVisible());
        EXPECT_TRUE(testsupport::WaitFor([this] { return sim->OpenSessionCount() == 0; }, 10000))
            << "the sensor still holds the program's session";
    }
};

struct OutputsCase {
    const char* name;
    const char* method;
    // What the user does in the outputs task; empty: the task button itself.
    const char* button;
};

} // namespace

// The outputs task reports its call's result itself and then builds the
// task again: a hung call's report ends the connection, and the task is not
// built on the not-connected view, whose Set buttons would still write.
TEST_F(SilentSensorEnd, AHungCallOfTheOutputsTaskLeavesTheNotConnectedViewThatReachesNoSensor)
{
    const OutputsCase cases[] = {
        {.name = "outputs read at the task button", .method = "GetConfigureOutput", .button = ""},
        {.name = "switch-point write at Set", .method = "SetDigitalSwitchPoint1Out1", .button = "ctrlBtnOut1_Set"},
    };
    for (const OutputsCase& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(Connect());
        QAbstractButton* action = main->ctrlBtnTaskIOConfig;
        if (*c.button) {
            ASSERT_NO_FATAL_FAILURE(EnterOutputs());
            action = main->cfIOConfig->findChild<QAbstractButton*>(QLatin1String(c.button));
            ASSERT_NE(action, nullptr);
        } else {
            ASSERT_NO_FATAL_FAILURE(OpenProgramTask());
        }
        dialogs.Clear();
        sim->ScriptHang(sensorsim::VqsMethod(c.method));
        QTest::mouseClick(action, Qt::LeftButton);
        ASSERT_TRUE(testsupport::WaitFor([this] { return Idle(0) && !Reports().empty(); }, 15000)) << ReportList();
        sim->ReleaseHang();

        ASSERT_EQ(Reports().size(), 1u) << ReportList();
        EXPECT_TRUE(Reports().front().contains(CodeText(vqs::kCallTimedOut))) << ReportList();
        ExpectNotConnectedWhole();

        // Whatever of the task is still there, sends nothing.
        const std::size_t calls = sim->CallLog().size();
        for (const char* name : {"ctrlBtnOut1_Set", "ctrlBtnOut2_Set", "ctrlBtnAnalogSwitch_Set"}) {
            auto* set = main->cfIOConfig->findChild<QAbstractButton*>(QLatin1String(name));
            if (set && set->isVisible() && set->isEnabled())
                QTest::mouseClick(set, Qt::LeftButton);
        }
        EXPECT_TRUE(testsupport::WaitFor([this] { return Idle(0); }));
        EXPECT_EQ(sim->CallLog().size(), calls) << "a call reached the sensor from the not-connected view";
        main.reset();
        sim->Stop();
    }
}

namespace {

enum class Way { Button, Menu };

enum class Fault {
    Silent,   // none of the disconnect's calls is answered
    Dropped,  // the sensor drops the connection at the live stop
    Refused,  // the sensor answers and refuses the disconnect
};

struct DisconnectCase {
    const char* name;
    Way way;
    Fault fault;
    bool endsConnection;
    int boxCode;                 // 0: no box
    bool indicatorConnected;     // for a connection that stays
};

} // namespace

TEST_F(SilentSensorEnd, ADisconnectThatFindsTheConnectionGoneEndsInTheNotConnectedViewWithinOneCallLimit)
{
    const DisconnectCase cases[] = {
        {.name = "button, silent sensor", .way = Way::Button, .fault = Fault::Silent, .endsConnection = true,
         .boxCode = vqs::kCallTimedOut, .indicatorConnected = false},
        {.name = "menu, silent sensor", .way = Way::Menu, .fault = Fault::Silent, .endsConnection = true,
         .boxCode = vqs::kCallTimedOut, .indicatorConnected = false},
        {.name = "button, dropped at the live stop", .way = Way::Button, .fault = Fault::Dropped,
         .endsConnection = true, .boxCode = -11061, .indicatorConnected = false},
        // The sensor answers: the connection stays as it was, and the menu
        // shows the indicator off as it always has.
        {.name = "button, refused", .way = Way::Button, .fault = Fault::Refused, .endsConnection = false,
         .boxCode = 0, .indicatorConnected = true},
        {.name = "menu, refused", .way = Way::Menu, .fault = Fault::Refused, .endsConnection = false,
         .boxCode = 0, .indicatorConnected = false},
    };
    for (const DisconnectCase& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(Connect());
        dialogs.Clear();
        switch (c.fault) {
        case Fault::Silent:
            for (const char* function : {"StopLiveImageServer", "SetEditMode", "Disconnect"})
                sim->ScriptHang(sensorsim::VqsMethod(function));
            break;
        case Fault::Dropped:
            sim->ScriptDrop(sensorsim::VqsMethod("StopLiveImageServer"));
            break;
        case Fault::Refused:
            sim->ScriptResult(sensorsim::VqsMethod("Disconnect"), -5007);
            break;
        }
        // While a call hangs, the user clicks Disconnect again: the window
        // takes no input, so no second question comes.
        QTimer clickWhileHanging;
        bool clicked = false;
        QObject::connect(&clickWhileHanging, &QTimer::timeout, [&] {
            if (clicked || sim->HangingCalls() == 0)
                return;
            clicked = true;
            QTest::mouseClick(main->ctrlBtnDisconnect, Qt::LeftButton);
        });
        clickWhileHanging.start(20);

        FreezeWatch freezes;
        QElapsedTimer disconnecting;
        disconnecting.start();
        if (c.way == Way::Button)
            QTest::mouseClick(main->ctrlBtnDisconnect, Qt::LeftButton);
        else
            main->mConnect->trigger();
        const qint64 took = disconnecting.elapsed();
        clickWhileHanging.stop();
        sim->ReleaseHang();

        EXPECT_EQ(Questions(), 1);
        if (c.fault == Fault::Silent) {
            EXPECT_TRUE(clicked) << "the calls were seen hanging";
            EXPECT_LT(freezes.LongestMs(), kCallLimitMs / 2) << "the window served its events meanwhile";
            EXPECT_LT(took, kCallLimitMs + 1000) << "the disconnect waited for more than one call limit";
        }
        if (c.endsConnection) {
            EXPECT_TRUE(testsupport::WaitFor([this] { return Idle(0) && !Reports().empty(); })) << ReportList();
            ExpectNotConnectedWhole();
        } else {
            EXPECT_TRUE(main->SensorInterface.Connected);
            EXPECT_EQ(main->ViewState, 1);
            EXPECT_EQ(main->UIControl.ConnectionState != 0, c.indicatorConnected);
        }
        if (c.boxCode != 0) {
            ASSERT_EQ(Reports().size(), 1u) << ReportList();
            EXPECT_TRUE(Reports().front().contains(CodeText(c.boxCode))) << ReportList();
        } else {
            EXPECT_TRUE(Reports().empty()) << ReportList();
        }
        if (!c.endsConnection) {
            // The refused connection stands: the next disconnect, which
            // the sensor takes, ends in the not-connected view.
            if (c.way == Way::Button)
                QTest::mouseClick(main->ctrlBtnDisconnect, Qt::LeftButton);
            else
                main->mConnect->trigger();
            EXPECT_TRUE(testsupport::WaitFor([this] { return Idle(0); }));
            ExpectNotConnectedWhole();
        }
        main.reset();
        sim->Stop();
    }
}

// A call of the connect's monitor read that the sensor does not answer: the
// result that ends the connection is told before its row, which would
// otherwise start live pictures on the dead connection and tell that too.
TEST_F(SilentSensorEnd, AHungMonitorReadAtTheConnectIsToldOnceAndStartsNoLivePictures)
{
    StartSensor();
    StartWindow();
    sim->ScriptHang(sensorsim::VqsMethod("GetRegionsOfInterest"));
    ConnectByAddress(Page().ctrlBtnConnect);
    ASSERT_TRUE(testsupport::WaitFor([this] { return Idle(0) && !Reports().empty(); }, 15000)) << ReportList();
    sim->ReleaseHang();
    EXPECT_TRUE(testsupport::WaitFor([this] { return Idle(0) && !main->bCommandRunning; }));
    ASSERT_EQ(Reports().size(), 1u) << ReportList();
    EXPECT_TRUE(Reports().front().contains(CodeText(vqs::kCallTimedOut))) << ReportList();
    EXPECT_EQ(sim->CallCount(sensorsim::VqsMethod("StartLiveImageServer")), 0);
    ExpectNotConnectedWhole();
}
