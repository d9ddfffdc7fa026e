/*
 * Tests how the main window reacts to command results handed to it through Deliver(wParam,
 * lParam): whether the interface stays locked, which follow-up command is left in PendingCommand,
 * how many message boxes appear, and when the command watchdog timer is armed or stopped. Each
 * test begins from a started window. Running() puts that window into the state a command leaves
 * while it runs, so a Deliver that follows sees a command in progress. Boxes are counted through
 * the fixture's dialogs recorder, which Running() clears. Several tests go back to the
 * not-connected state through ResetToDisconnected or by creating a fresh window.
 */
#include "MainWindowFixture.h"

#include "CommandCodes.h"
#include "cRessource.h"
#include "f2DView.h"
#include "fAdminConfig.h"
#include "fBookmark.h"
#include "fNetScan.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

namespace {

class Dispatch : public MainWindowFixture {
protected:
    // The base fixture has to be set up before Start() can create the window these tests use.
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        Start();
    }

    // The state a running command leaves: locked, the watchdog armed.
    void Running(int code)
    {
        // ThreadCall arms the watchdog, and for some codes it locks the window. The steps after it
        // then force the full running state for every code.
        main->ThreadCall(code);
        main->LockUserInterface();
        main->bCommandRunning = true;
        // Clearing the slot means any value found there after Deliver can only be the follow-up
        // that the result itself issued.
        main->PendingCommand = 0;
        // Only boxes shown by the result count; anything shown while starting the command is
        // dropped here.
        dialogs.Clear();
    }

    std::vector<QString> BoxTexts() const
    {
        std::vector<QString> texts;
        for (const auto& box : dialogs.Messages())
            texts.push_back(box.text);
        return texts;
    }

    // This is the text the window's language resource gives for a result code. Boxes are matched
    // by how they end or what they contain, because the box text can carry more than this.
    QString CodeText(int code) const { return main->LanguageRes->GetResultText(code); }
};

TEST_F(Dispatch, ResultsUnlockOrKeepTheLockAndIssueTheirFollowUp)
{
    struct Case {
        int wParam;
        int lParam;
        bool staysLocked;
        int followUp; // the command left in the slot, 0 for none
        int boxes;
    } cases[] = {
        {10053, 0, false, 10050, 0},      // unlocked before its follow-up
        {10052, 0, true, 10050, 0},       // stays locked into 10050
        {10054, 0, true, 10050, 0},
        {10052, -14000, false, 0, 1},     // an error issues nothing and is shown once
        {10053, -14000, false, 0, 1},
        {10054, -14000, false, 0, 1},
        {10055, 0, true, 10050, 0},
        {10055, -14010, false, 0, 1},     // a failed upload shows its error once
        {10202, 0, false, 10200, 0},
        {10208, 0, true, 10200, 0},
        {10251, 0, true, 10250, 0},
        {10255, 0, false, 10250, 0},
        {10101, 0, false, 10103, 0},
        {10256, 0, false, 0, 0},          // only the common steps
        {10108, 0, false, 0, 0},
        {10001, -7001, false, 0, 0},      // silent
        // The connect's rule (a -7001 connect has failed) holds for the
        // product actions 10051 to 10055 too: -7001 stopped the action
        // midway, so its failure path runs; nothing follows, no box, and
        // the window is given back.
        {10051, -7001, false, 0, 0},
        {10052, -7001, false, 0, 0},
        {10053, -7001, false, 0, 0},
        {10054, -7001, false, 0, 0},
        {10055, -7001, false, 0, 0},
        {10300, -7001, false, 0, 0},      // the I/O group shows no box for it
        {10300, -14000, false, 0, 1},     // but reports its errors itself, once
    };
    // Every case begins from a running command and ends with a reset, so locks, follow-ups and
    // boxes from one case never carry over to the next.
    for (const Case& c : cases) {
        Running(c.wParam);
        Deliver(c.wParam, c.lParam);
        const std::string where = std::to_string(c.wParam) + " / " + std::to_string(c.lParam);
        EXPECT_EQ(main->bUiLocked.load(), c.staysLocked) << where;
        EXPECT_EQ(main->PendingCommand.load(), c.followUp) << where;
        EXPECT_EQ(static_cast<int>(dialogs.Messages().size()), c.boxes) << where;
        EXPECT_FALSE(main->bCommandRunning) << where;
        main->ResetToDisconnected();
    }
}

// An activation stopped by the silent result has failed (the connect's
// rule, extended to the product actions): nothing follows it, so no busy
// cursor is left behind.
TEST_F(Dispatch, ASilentActivationFailsAndGivesTheCursorBack)
{
    // The flag is set so the test can check that the silent failure clears it.
    main->cfAdminConfig->bNewProduct = 1;
    Running(MSG_ACTIVATECONFIG);
    Deliver(MSG_ACTIVATECONFIG, -7001);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << "no busy cursor without a command";
    EXPECT_FALSE(main->bUiLocked);
    EXPECT_EQ(main->PendingCommand, 0) << "no program task follows";
    EXPECT_EQ(main->cfAdminConfig->bNewProduct, 0);
    // A second code goes through the same silent result, to show that the cursor is also restored
    // outside the activation path.
    Running(MSG_DELETECONFIG);
    Deliver(MSG_DELETECONFIG, -7001);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << "other codes restore the cursor";
}

TEST_F(Dispatch, OnlyCommandCompletionsDisarmTheWatchdog)
{
    Running(10200);
    ASSERT_TRUE(main->ctrlCommTimeOut->isActive());
    // Code 4901 is the message that ScanMessagesEndTheScan uses. It must leave the watchdog
    // running, because it does not complete the command.
    Deliver(4901, 0);
    EXPECT_TRUE(main->ctrlCommTimeOut->isActive());
    // The fetch flag is cleared before code 10400 is delivered, which is the code the picture
    // tests use. Even so, that result must not end the running command.
    main->bPictureInFlight = false;
    Deliver(10400, 0);
    EXPECT_TRUE(main->bCommandRunning);
    Deliver(10200, 0);
    EXPECT_FALSE(main->ctrlCommTimeOut->isActive());
    EXPECT_FALSE(main->bCommandRunning);
}

TEST_F(Dispatch, TheConnectionLostMessageIsHandledOncePerConnection)
{
    main->ViewState = 1;
    main->PendingCommand = 10350;
    // The second delivery stands for a duplicate report of the same loss. It must show no second
    // box and must not reset the window again.
    Deliver(5000, 0);
    Deliver(5000, 0);
    EXPECT_EQ(BoxTexts().size(), 1u);
    ASSERT_FALSE(BoxTexts().empty());
    EXPECT_TRUE(BoxTexts()[0].endsWith(CodeText(-11061)));
    EXPECT_EQ(main->ViewState, 0);
    EXPECT_EQ(main->PendingCommand, 0);
}

TEST_F(Dispatch, AfterTheLostConnectionIsToldItsCommandsFailingForWantOfItShowNoBox)
{
    struct Case {
        const char* name;
        int wParam;
        int lParam;
        bool told;
    };
    // Delivered as the box's own event loop delivers them, while it shows;
    // results of a command whose case shows nothing of its own.
    const Case inTheBox[] = {
        {"no connection", MSG_SETGLOBALSETTINGS, -102, false},
        {"no answer in time", MSG_SETGLOBALSETTINGS, -103, false},
        {"the connection lost again", 5000, 0, false},
        {"another error", MSG_SETGLOBALSETTINGS, -5007, true},
    };
    main->ViewState = 1;
    bool delivered = false;
    // The hook runs while the lost-connection box is showing. It delivers the queued results the
    // way the box's own event loop would. The delivered flag makes it fire once only, so boxes
    // shown from inside it cannot re-enter it.
    dialogs.SetOnMessage([&](const platform::MessageBoxRequest& box) {
        if (delivered || !box.text.endsWith(CodeText(-11061)))
            return;
        delivered = true;
        for (const Case& c : inTheBox)
            Deliver(c.wParam, c.lParam);
    });
    // Running() clears the recorder before code 5000 arrives, so the lost-connection box is the
    // first box recorded.
    Running(MSG_SETGLOBALSETTINGS);
    Deliver(5000, 0);
    // Removing the hook keeps the rest of the test from delivering again when later boxes appear.
    dialogs.SetOnMessage({});
    // The expected boxes are the lost connection first, then each result whose case sets told, in
    // the order delivered. Here that is just -5007.
    std::vector<QString> expected = {CodeText(-11061)};
    for (const Case& c : inTheBox)
        if (c.told)
            expected.push_back(CodeText(c.lParam));
    // After the box has closed, a result that fails for want of the connection is still not told.
    Deliver(MSG_SETGLOBALSETTINGS, -102);
    std::string shown;
    for (const QString& text : BoxTexts())
        shown += text.toStdString() + " | ";
    ASSERT_EQ(BoxTexts().size(), expected.size()) << shown;
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_TRUE(BoxTexts()[i].endsWith(expected[i])) << BoxTexts()[i].toStdString();

    // A new connect's result is told again. It failed, and that box tells
    // the end too: what fails for want of the connection after it is not
    // told, anything else is.
    dialogs.Clear();
    // Only the connect's own failure box reopens reporting. After it, -102 stays silent and -5007
    // is shown, giving two boxes.
    Deliver(MSG_CONNECT, -101);
    Deliver(MSG_SETGLOBALSETTINGS, -102);
    Deliver(MSG_SETGLOBALSETTINGS, -5007);
    ASSERT_EQ(BoxTexts().size(), 2u);
    EXPECT_TRUE(BoxTexts()[0].endsWith(CodeText(-101)));
    EXPECT_TRUE(BoxTexts()[1].endsWith(CodeText(-5007)));
}

// A result that comes after the end of its connection was told changes no
// view: the window stays as the end left it, and no case of it runs.
TEST_F(Dispatch, AResultAfterTheEndOfItsConnectionChangesNoView)
{
    const struct {
        const char* name;
        int wParam;
    } results[] = {
        {"the front end read, which would start live pictures", MSG_GET_FRONTENDPARAM},
        {"the monitor read, which would show the monitor", MSG_GETMONITORDATA},
        {"the program read, which would show the program task", 10150},
    };
    for (const auto& r : results) {
        for (const int lParam : {-102, -103}) {
            // Each result and lParam pair gets a fresh window, so each pair meets a connection
            // lost for the first time. That is 3 × 2 = 6 runs.
            main.reset();
            Start(); // a window that has not yet lost a connection
            main->ViewState = 1;
            Running(r.wParam);
            Deliver(5000, 0);
            ASSERT_EQ(main->ViewState, 0) << r.name;
            Deliver(r.wParam, lParam);
            EXPECT_EQ(main->ViewState, 0) << r.name << " / " << lParam;
            EXPECT_FALSE(main->bImageServerIsRunning) << r.name;
            EXPECT_FALSE(main->bUiLocked) << r.name;
            EXPECT_EQ(main->PendingCommand, 0) << r.name;
            EXPECT_EQ(BoxTexts().size(), 1u) << r.name << ": only the lost connection is told";
        }
    }
}

TEST_F(Dispatch, AFailedConnectUnlocksAndShowsTheNotConnectedLook)
{
    // ThreadCall is used instead of Running, so the check covers only the lock that the connect
    // applies by itself.
    main->ThreadCall(MSG_CONNECT);
    EXPECT_TRUE(main->bUiLocked) << "connect locks at once";
    EXPECT_FALSE(main->cfBookmark->isEnabled());
    dialogs.Clear();
    Deliver(MSG_CONNECT, -11000);
    EXPECT_FALSE(main->bUiLocked);
    EXPECT_TRUE(main->cfBookmark->isEnabled());
    EXPECT_EQ(main->UIControl.ConnectionState, 0);
    EXPECT_EQ(main->PendingCommand, 0) << "no follow-up after a failed connect";
    EXPECT_EQ(dialogs.Messages().size(), 1u);
}

TEST_F(Dispatch, AConnectWithTheSilentResultFailedWithoutCheckingTheSensor)
{
    // Texts of a sensor connected before: the check must not accept them.
    main->SensorState.SensorType = QStringLiteral("VQS510KL");
    Running(MSG_CONNECT);
    Deliver(MSG_CONNECT, -7001);
    EXPECT_TRUE(dialogs.Messages().empty()) << (dialogs.Messages().empty() ? "" : dialogs.Messages()[0].text.toStdString());
    EXPECT_FALSE(main->SensorInterface.Connected);
    EXPECT_EQ(main->UIControl.ConnectionState, 0);
    EXPECT_EQ(main->PendingCommand, 0) << "no connection data are read";
    EXPECT_FALSE(main->bUiLocked);
}

TEST_F(Dispatch, AFailedConnectFromTheScanDialogLeavesTheWindowNotConnected)
{
    // The scan dialog is given the main window as its parent.
    main->NetScan = new VizNetScan(main.get());
    main->UIControl.SetUiMode(2);
    // The dialog fills its zone edits with the PC's own network when shown.
    system.interfaces = {{QStringLiteral("127.3.0.1"), QStringLiteral("255.255.255.0")}};
    // While the dialog is open its Connect hands the connect over, which fails.
    QTimer::singleShot(0, main.get(), [this] {
        main->ViewState = 9;
        main->ThreadCall(MSG_CONNECT);
        Deliver(MSG_CONNECT, -101);
    });
    main->cfBookmark->ctrlBtnScan->click();
    // The failed connect must close the dialog; the test waits for the dialog to be hidden before
    // checking the window.
    ASSERT_TRUE(testsupport::WaitFor([this] { return !main->NetScan->isVisible(); }));
    EXPECT_EQ(main->ViewState, 0);
    EXPECT_EQ(main->UIControl.ConnectionState, 0);
    ASSERT_EQ(BoxTexts().size(), 1u);
    EXPECT_TRUE(BoxTexts()[0].contains(CodeText(-101)));
}

TEST_F(Dispatch, SpecialResultsOfTheConnectionDataResetAndReportTheirOwnCode)
{
    struct Case {
        int lParam;
        // A -102 result of code 10002 is reported as -14225, while -7012 is reported as itself.
        int shown;
    } cases[] = {{-102, -14225}, {-7012, -7012}};
    for (const Case& c : cases) {
        main->ViewState = 1;
        Running(10002);
        Deliver(10002, c.lParam);
        ASSERT_EQ(BoxTexts().size(), 1u) << c.lParam;
        EXPECT_TRUE(BoxTexts()[0].contains(CodeText(c.shown))) << c.lParam;
        EXPECT_EQ(main->ViewState, 0);
        EXPECT_EQ(main->PendingCommand, 0);
    }
}

TEST_F(Dispatch, ConnectionDataLeadToTheMonitorData)
{
    Running(10002);
    main->SensorState.SensorType = QStringLiteral("VQS510");
    main->Data.Identity.SoftwareVersion = 27;
    Deliver(10002, 0);
    EXPECT_EQ(main->PendingCommand, 10350);
    EXPECT_TRUE(main->bUiLocked);
    EXPECT_EQ(main->ViewState, 1);
    // The status text is built from SensorType and SoftwareVersion, so "VQS510" and 27 give "
    // VQS510  [Ver.27]".
    EXPECT_EQ(main->StatusPanel(3)->text(), QStringLiteral("  VQS510  [Ver.27]"));
    EXPECT_EQ(main->UIControl.ConnectionState, 1);
}

TEST_F(Dispatch, PicturesWithoutDataDisableTheSaveButtonsAndReportNothing)
{
    // Both codes stand for a picture without data. Each run sets save buttons, editing and the
    // in-flight flag again, so each code is checked on its own.
    for (int noPicture : {-602, -603}) {
        main->ViewState = 1;
        main->Data.bROIEditing = 1;
        main->bPictureInFlight = true;
        main->ctrlBtnSaveImage->setEnabled(true);
        main->ctrlBtnSaveData->setEnabled(true);
        Deliver(10400, noPicture);
        EXPECT_FALSE(main->ctrlBtnSaveImage->isEnabled());
        EXPECT_FALSE(main->ctrlBtnSaveData->isEnabled());
        EXPECT_FALSE(main->bPictureInFlight);
        EXPECT_TRUE(dialogs.Messages().empty());
    }
}

TEST_F(Dispatch, APictureInTheParameterViewOnlyReleasesTheNextFetch)
{
    // Mode 3 is shown here as ViewState 3, and the picture must leave that view as it is.
    main->UIControl.SetUiMode(3);
    main->bPictureInFlight = true;
    main->ctrlBtnSaveImage->setEnabled(false);
    Deliver(10400, 0);
    EXPECT_EQ(main->ViewState, 3);
    EXPECT_FALSE(main->bPictureInFlight);
    EXPECT_FALSE(main->ctrlBtnSaveImage->isEnabled()) << "nothing was drawn";
}

TEST_F(Dispatch, APictureAfterTheResetLeavesTheNotConnectedView)
{
    main->UIControl.SetUiMode(1);
    // A hint and a save request are set first, so the test can check that ResetToDisconnected
    // clears both of them.
    main->UIControl.SetStatusHint(3617);
    main->SaveDataRequest = true;
    main->cf2DView->ctrl2DMonitor->setCursor(Qt::CrossCursor);
    main->ResetToDisconnected();
    EXPECT_TRUE(main->StatusPanel(6)->text().isEmpty()) << "the running-operation message goes";
    EXPECT_FALSE(main->SaveDataRequest);
    EXPECT_FALSE(main->cf2DView->ctrl2DMonitor->testAttribute(Qt::WA_SetCursor)) << "default cursor on the picture";

    // The picture of a fetch that was under way arrives late.
    main->ctrlBtnStdView->setChecked(true);
    // A late picture must leave the not-connected view alone, both with and without ROI editing,
    // and must still clear the in-flight flag.
    for (const bool editing : {false, true}) {
        main->Data.bROIEditing = editing;
        main->bPictureInFlight = true;
        Deliver(MSG_DISPLAYIMAGE, 0);
        EXPECT_EQ(main->ViewState, 0) << editing;
        EXPECT_TRUE(main->ctrlPanVisualization->isHidden()) << editing;
        EXPECT_FALSE(main->ctrlBtnSaveData->isEnabled()) << editing;
        EXPECT_TRUE(main->cf2DView->isHidden()) << editing;
        EXPECT_FALSE(main->bPictureInFlight) << "the next fetch is released";
    }
}

TEST_F(Dispatch, MonitorDataInTheParameterViewSwitchOnlyTheView)
{
    main->UIControl.SetUiMode(3);
    main->bMonitorRequested = false;
    // In mode 3, monitor data that was not requested only moves ViewState to 5.
    Deliver(10350, 0);
    EXPECT_EQ(main->ViewState, 5);
}

TEST_F(Dispatch, ThreadCallOfZeroChangesNothing)
{
    main->ThreadCall(0);
    EXPECT_FALSE(main->ctrlCommTimeOut->isActive());
    EXPECT_EQ(main->PendingCommand, 0);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(Dispatch, TheWatchdogIsArmedExceptForTheLongRunningCommands)
{
    // None of these codes may arm the watchdog. The test does not reset between them, because a
    // disarmed timer stays disarmed.
    for (int code : {10055, 10056, 10103, 10253, 10254, 10260}) {
        main->ThreadCall(code);
        EXPECT_FALSE(main->ctrlCommTimeOut->isActive()) << code;
    }
    main->ThreadCall(10200);
    EXPECT_TRUE(main->ctrlCommTimeOut->isActive());
    EXPECT_EQ(main->ctrlCommTimeOut->interval(), 20000);
}

TEST_F(Dispatch, TheWatchdogReportsTheTimeOutAndResets)
{
    Running(10200);
    main->ViewState = 5;
    main->PendingCommand = 10201;
    // The timeout slot is called directly instead of waiting the 20 000 ms interval.
    main->ctrlCommTimeOutTimer();
    ASSERT_FALSE(BoxTexts().empty());
    EXPECT_TRUE(BoxTexts()[0].contains(CodeText(-11060)));
    EXPECT_EQ(main->StatusPanel(7)->text(), QStringLiteral(" ") + CodeText(-11060)) << "still readable after the reset";
    EXPECT_EQ(main->PendingCommand, 0);
    EXPECT_EQ(main->ViewState, 0);
    EXPECT_FALSE(main->bUiLocked);
    EXPECT_FALSE(main->ctrlCommTimeOut->isActive());
}

TEST_F(Dispatch, WithTimeoutsOffTheWatchdogDoesNothing)
{
    main.reset();
    // The "-timeouts" start argument turns the watchdog's reaction off, so its slot leaves both
    // the follow-up and the view as they were.
    Start({QStringLiteral("-timeouts")});
    Running(10200);
    main->ViewState = 5;
    main->PendingCommand = 10201;
    main->ctrlCommTimeOutTimer();
    EXPECT_TRUE(dialogs.Messages().empty());
    EXPECT_EQ(main->PendingCommand, 10201);
    EXPECT_EQ(main->ViewState, 5);
}

TEST_F(Dispatch, ScanMessagesEndTheScan)
{
    main->bScanRunning = true;
    Deliver(4901, 0);
    EXPECT_FALSE(main->bScanRunning);
    EXPECT_TRUE(dialogs.Messages().empty());
}

} // namespace
