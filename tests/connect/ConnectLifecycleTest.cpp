// Connecting, disconnecting and losing the sensor, as a user does it.

#include "ConnectFixture.h"

#include "cCommThread.h"

#include <QTimer>

namespace {

// Runs whole connect cycles against a simulated sensor on the test's loopback address, with the
// window's command thread running unless StartWindow is given false. Each test starts the
// simulator before the window, drives the controls as a user does, and then polls the window's
// state through WaitFor until it is connected, disconnected or idle, since the commands finish on
// another thread. Faults are scripted in the simulator as a result code, a hang or a stop, and the
// test then checks the status panels, the menu text, the buttons and the boxes recorded by the
// dialog service. Two tests shorten or call the communication watchdog directly.
class ConnectLifecycle : public ConnectFixture {};

TEST_F(ConnectLifecycle, TypedAddressConnectsStoresABookmarkAndTheBookmarkConnectsAfterARestart)
{
    StartSensor();
    StartWindow();
    // Status panel 1 shows Text(4203) while not connected and Text(4202) once connected.
    EXPECT_EQ(Panel(1), Text(4203));
    OpenAddressView();
    ASSERT_EQ(main->ViewState.load(), 2);
    ASSERT_TRUE(Page().isVisible());
    TypeAddress(address, SensorPort());
    ASSERT_TRUE(Page().ctrlBtnConnect->isEnabled());
    QTest::mouseClick(Page().ctrlBtnConnect, Qt::LeftButton);
    ASSERT_TRUE(WaitConnected());

    EXPECT_EQ(Panel(1), Text(4202));
    // Panel 3 must carry the sensor type and the "[Ver." version tag that are read during the
    // connect.
    EXPECT_TRUE(Panel(3).contains(QStringLiteral("VQS510KL"))) << Panel(3).toStdString();
    EXPECT_TRUE(Panel(3).contains(QStringLiteral("[Ver."))) << Panel(3).toStdString();
    // The menu item reads Text(1023) while connected and Text(1022) while not connected.
    EXPECT_EQ(main->mConnect->text(), Text(1023));
    EXPECT_TRUE(main->ctrlBtnDisconnect->isEnabled());
    EXPECT_FALSE(main->ctrlBtnConnect->isEnabled());
    EXPECT_TRUE(dialogs.Messages().empty());

    // Stored as the sensor page stores the connected sensor.
    T_Bookmark stored = Bookmark(QStringLiteral("Line 4 sensor"));
    // The store is fresh, so passing true asks no overwrite question here.
    ASSERT_EQ(Page().SaveBookmark(stored, true), 0);
    EXPECT_FALSE(Page().ctrlGrdBookmarks->findItems(stored.Name, Qt::MatchExactly).isEmpty());

    QTest::mouseClick(main->ctrlBtnDisconnect, Qt::LeftButton);
    ASSERT_TRUE(WaitDisconnected());
    EXPECT_EQ(Panel(1), Text(4203));
    EXPECT_TRUE(main->ctrlPanVisualization->isHidden());
    EXPECT_EQ(main->TaskButtons.SelectedTask(), 0);

    // The new window is built on the same registry file, so the saved bookmark is read back into
    // the grid.
    StartWindow();
    OpenAddressView();
    ClickBookmark(stored.Name);
    EXPECT_EQ(Page().CurrentConnection.IPAddress, address);
    EXPECT_EQ(Panel(2), QStringLiteral("  [Line 4 sensor]"));
    ASSERT_TRUE(Page().ctrlBtnConnect2->isEnabled());
    QTest::mouseClick(Page().ctrlBtnConnect2, Qt::LeftButton);
    ASSERT_TRUE(WaitConnected());
    // A connect from a clicked bookmark stores its name as the last connection.
    EXPECT_EQ(main->Registry.ReadLastConnection(), stored.Name);

    // The stored last connection is offered at the next start.
    StartWindow(false);
    EXPECT_EQ(Page().CurrentConnection.Name, stored.Name);
    EXPECT_TRUE(main->ctrlBtnConnect->isEnabled());
}

TEST_F(ConnectLifecycle, AConnectAnsweredWithNothingNewFailsQuietlyAndTheNextOneConnects)
{
    StartSensor();
    StartWindow();
    // The scripted result makes the Connect call fail, and the window must show no box.
    sim->ScriptResult(sensorsim::VqsMethod("Connect"), -7001);
    ConnectByAddress(Page().ctrlBtnConnect);
    // The command thread must be parked and the interface unlocked before the retry.
    ASSERT_TRUE(testsupport::WaitFor([this] { return main->CommThread()->IsParked() && !main->bUiLocked; }, 15000))
        << "the command thread is parked";
    EXPECT_FALSE(main->SensorInterface.Connected);
    EXPECT_EQ(Panel(1), Text(4203));
    EXPECT_TRUE(dialogs.Messages().empty()) << "silent, and no compatibility check";
    ASSERT_TRUE(Page().ctrlBtnConnect->isEnabled()) << "the user can try again";
    QTest::mouseClick(Page().ctrlBtnConnect, Qt::LeftButton);
    ASSERT_TRUE(WaitConnected());
}

TEST_F(ConnectLifecycle, DisconnectAnsweredWithCancelKeepsTheConnection)
{
    StartSensor();
    StartWindow();
    ConnectByAddress(Page().ctrlBtnConnect2);
    ASSERT_TRUE(WaitConnected());
    // The Cancel answers the disconnect question, Text(3606), and the connection is kept.
    dialogs.QueueAnswer(platform::BoxAnswer::Cancel);
    QTest::mouseClick(main->ctrlBtnDisconnect, Qt::LeftButton);
    ASSERT_EQ(dialogs.Messages().size(), 1u);
    EXPECT_EQ(dialogs.Messages().front().text, Text(3606));
    EXPECT_TRUE(main->SensorInterface.Connected);
    EXPECT_EQ(main->ViewState.load(), 1);
    EXPECT_EQ(Panel(1), Text(4202));

    // The menu item disconnects too, after the same question.
    main->mConnect->trigger();
    ASSERT_TRUE(WaitDisconnected());
    // The second box is the question asked for the menu item; no answer is queued for it, and the
    // disconnect still goes ahead.
    EXPECT_EQ(dialogs.Messages().size(), 2u);
}

TEST_F(ConnectLifecycle, AStoppedSensorReturnsTheWindowToNotConnectedOnce)
{
    StartSensor();
    StartWindow();
    ConnectByAddress(Page().ctrlBtnConnect);
    ASSERT_TRUE(WaitConnected());
    sim->Stop();
    ASSERT_TRUE(WaitDisconnected());
    ASSERT_TRUE(testsupport::WaitFor([this] { return BoxShown(CodeText(-11061)); }));
    EXPECT_EQ(Panel(1), Text(4203));
    EXPECT_EQ(main->mConnect->text(), Text(1022));
    // A late second message of the same connection is ignored.
    const std::size_t boxes = dialogs.Messages().size();
    // sendEvent delivers the event synchronously, so the box count can be compared right after it.
    platform::WmUserEvent again(5000, 0);
    QCoreApplication::sendEvent(main.get(), &again);
    EXPECT_EQ(dialogs.Messages().size(), boxes);
}

TEST_F(ConnectLifecycle, TheWatchdogEndsACommandThatHangs)
{
    StartSensor();
    StartWindow();
    ConnectByAddress(Page().ctrlBtnConnect);
    ASSERT_TRUE(WaitConnected());
    // A 300 ms interval lets the watchdog fire while the simulator holds GetTrigger, which the
    // command from ThreadCall(10203) is expected to reach.
    main->ctrlCommTimeOut->setInterval(300);
    sim->ScriptHang(sensorsim::VqsMethod("GetTrigger"));
    main->ThreadCall(10203);
    ASSERT_TRUE(WaitDisconnected());
    // On failure, all the box texts are listed, joined by " | ".
    ASSERT_TRUE(testsupport::WaitFor([this] { return BoxShown(CodeText(-11060)); })) << [this] {
        std::string all;
        for (const auto& box : dialogs.Messages())
            all += box.text.toStdString() + " | ";
        return all;
    }();
    EXPECT_EQ(main->PendingCommand.load(), 0);
    EXPECT_FALSE(main->bUiLocked);
    // Releases the held call before TearDown stops the simulator.
    sim->ReleaseHang();
}

TEST_F(ConnectLifecycle, WithTimeoutsSwitchedOffTheWatchdogDoesNothing)
{
    StartWindow(false);
    // Timeouts are switched off and view 1 is set by hand; the timer slot is then called directly,
    // and neither the view nor the boxes may change.
    main->bTimeoutsEnabled = false;
    main->ViewState = 1;
    main->ctrlCommTimeOutTimer();
    EXPECT_EQ(main->ViewState.load(), 1);
    EXPECT_TRUE(dialogs.Messages().empty());
}

TEST_F(ConnectLifecycle, ARefusedSensorTypeIsRefusedWithItsMessage)
{
    // The simulator reports this type, which the connect must refuse with the text of -14003.
    StartSensor("VQS330KL");
    StartWindow();
    ConnectByAddress(Page().ctrlBtnConnect);
    ASSERT_TRUE(testsupport::WaitFor([this] { return !dialogs.Messages().empty() && !main->bUiLocked; }, 15000));
    EXPECT_TRUE(BoxShown(CodeText(-14003))) << dialogs.Messages().front().text.toStdString();
    EXPECT_FALSE(main->SensorInterface.Connected);
    EXPECT_NE(main->ViewState.load(), 1);
    EXPECT_EQ(Panel(1), Text(4203));
}

// A read of the connect refused with a warning: the connect did not
// complete. The window is wholly not connected, its library connection
// closed without a word to the sensor's edit mode, the refusal told once in
// its own words, and the Connect button connects again.
TEST_F(ConnectLifecycle, AConnectWhoseReadsAreRefusedEndsNotConnectedAndConnectsAgain)
{
    StartSensor();
    StartWindow();
    // GetSensorType answers -5008, so the connect fails after the session with the sensor was
    // opened.
    sim->ScriptResult(sensorsim::VqsMethod("GetSensorType"), -5008);
    ConnectByAddress(Page().ctrlBtnConnect);
    ASSERT_TRUE(testsupport::WaitFor([this] {
        return !dialogs.Messages().empty() && Idle(0) && !main->SensorInterface.Connected;
    }, 15000));
    ASSERT_EQ(dialogs.Messages().size(), 1u);
    EXPECT_TRUE(dialogs.Messages()[0].text.contains(CodeText(-5008))) << dialogs.Messages()[0].text.toStdString();
    EXPECT_EQ(main->UIControl.ConnectionState, 0);
    EXPECT_EQ(Panel(1), Text(4203));
    EXPECT_FALSE(Panel(3).contains(QStringLiteral("[Ver."))) << Panel(3).toStdString();
    EXPECT_EQ(main->mConnect->text(), Text(1022)) << "the menu offers Connect, not Disconnect";
    // The session count is polled because the library connection may close only after the box
    // appeared.
    EXPECT_TRUE(testsupport::WaitFor([this] { return sim->OpenSessionCount() == 0; })) << "the connection is closed";
    // The failed connect must never switch the sensor's edit mode.
    EXPECT_EQ(sim->CallCount(sensorsim::VqsMethod("SetEditMode")), 0);

    dialogs.Clear();
    OpenAddressView();
    TypeAddress(address, SensorPort());
    // This time the tool bar's Connect button is used, showing that it also connects after the
    // failed attempt.
    QTest::mouseClick(main->ctrlBtnConnect, Qt::LeftButton);
    EXPECT_TRUE(WaitConnected()) << "the Connect tool button connects";
    EXPECT_TRUE(dialogs.Messages().empty());
}

} // namespace
