// The layouts of the views, the status bar and the task wizard.

#include "ConnectFixture.h"

#include "WmUserEvent.h"

#include "f2DView.h"
#include "fAdminConfig.h"
#include "fFrontendConf.h"
#include "fProg.h"
#include "fSensorConfig.h"
#include "UpDownButtons.h"
#include "vqs510comm.h"

#include <QGuiApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>

namespace {

class ViewStates : public ConnectFixture {
protected:
    void SetUp() override
    {
        ConnectFixture::SetUp();
        StartWindow(false);
    }

    struct Layout {
        bool visualization;
        int taskAreaHeight;
        bool taskButtons;
        bool taskView;
        bool navigation;
    };

    // The library connected to a simulated sensor, for a window that runs
    // no threads and yet leaves the tasks: the sensor is asked for edit mode
    // 1, and a call that found no connection would end the connection.
    void ConnectLibraryOnly()
    {
        StartSensor();
        char version[256] = {};
        char type[256] = {};
        ASSERT_EQ(::Connect(main.get(), address.toLatin1().constData(), sim->XmlRpcPort(), version, type), 0);
    }

    void TearDown() override
    {
        ConnectFixture::TearDown();
        CloseAllConnections();
    }

    Layout Now() const
    {
        return {main->ctrlPanVisualization->isVisible(), main->ctrlPanTaskBtnArea->height(),
                main->ctrlBtnTaskProgram->isVisible(), main->UIControl.bTaskView, main->ctrlBtnNavNext->isEnabled()};
    }
};

TEST_F(ViewStates, EachViewHasItsLayout)
{
    struct Case {
        int view;
        Layout layout;
    } cases[] = {
        // The neutral layout leaves the navigation as it was: off after view 0.
        {0, {false, 605, false, false, false}}, {7, {false, 605, false, false, false}},
        {9, {false, 605, false, false, false}}, {1, {true, 370, false, false, false}},
        {2, {false, 605, false, false, false}}, {3, {false, 605, false, false, false}},
        {4, {false, 605, true, true, true}},    {5, {true, 370, true, true, true}},
        {6, {true, 370, true, true, true}},     {8, {true, 370, true, true, true}},
    };
    for (const Case& c : cases) {
        main->UIControl.SetUiMode(c.view);
        const Layout now = Now();
        const std::string where = "view " + std::to_string(c.view);
        EXPECT_EQ(main->ViewState.load(), c.view) << where;
        EXPECT_EQ(now.visualization, c.layout.visualization) << where;
        EXPECT_EQ(now.taskAreaHeight, c.layout.taskAreaHeight) << where;
        EXPECT_EQ(now.taskButtons, c.layout.taskButtons) << where;
        EXPECT_EQ(now.taskView, c.layout.taskView) << where;
        EXPECT_EQ(now.navigation, c.layout.navigation) << where;
        EXPECT_EQ(main->cfBookmark->isVisible(), c.view == 2) << where << " bookmarks";
        EXPECT_EQ(main->ctrlBtnVisOutputs->isVisible(), c.view == 8) << where;
        EXPECT_EQ(main->ctrlBtnInfo->isEnabled(), c.view != 0) << where;
    }
}

TEST_F(ViewStates, TheOverviewAndTheProgramTaskHideTheVisualization)
{
    for (int view : {3, 4}) {
        main->UIControl.SetUiMode(1);
        ASSERT_TRUE(main->ctrlPanVisualization->isVisible());
        main->ctrlBtnStdView->setChecked(true);
        main->UIControl.SetUiMode(view);
        EXPECT_FALSE(main->ctrlPanVisualization->isVisible()) << "view " << view << ": no 2D view over the page";
    }
}

// The overview's row leaves the product buttons to the product page, whose
// tree it fills: they offer what the page offers for the root.
TEST_F(ViewStates, TheOverviewLeavesTheProductButtonsToThePageAndOpensTheCommonTab)
{
    main->ctrlBtnDelParam->setEnabled(true);
    main->ctrlBtnLoadFromDevice->setEnabled(true);
    main->cfSensorConfig->ctrlPageCtrl->setCurrentIndex(2);
    main->UIControl.SetUiMode(3);
    EXPECT_EQ(main->ctrlBtnDelParam->isEnabled(), main->cfAdminConfig->ctrlBtnDelete->isEnabled());
    EXPECT_EQ(main->ctrlBtnLoadFromDevice->isEnabled(), main->cfAdminConfig->ctrlBtnUpload->isEnabled());
    EXPECT_EQ(main->ctrlBtnNewParam->isEnabled(), main->cfAdminConfig->ctrlBtnNew->isEnabled());
    EXPECT_EQ(main->cfSensorConfig->ctrlPageCtrl->currentWidget()->objectName(), QStringLiteral("ctrlTabCommon"));
    main->UIControl.SetUiMode(4);
    EXPECT_FALSE(main->ctrlBtnDelParam->isEnabled()) << "the task rows disable them";
}

TEST_F(ViewStates, LeavingTheImageDefinitionEndsRegionDrawingAndItsMessage)
{
    using Handler = void (VizMain::*)();
    const struct {
        const char* what;
        Handler leave;
        bool endsDrawing;
        bool endsMessage;
    } cases[] = {
        {"next", &VizMain::ctrlBtnNavNextClick, true, true},
        {"back", &VizMain::ctrlBtnNavBackClick, true, true},
        {"escape", &VizMain::ctrlBtnNavEscClick, false, true},
        {"program task", &VizMain::ctrlBtnTaskProgramClick, true, false},
        {"front-end task", &VizMain::ctrlBtnTaskFrontendConfClick, true, true},
        {"outputs task", &VizMain::ctrlBtnTaskIOConfigClick, true, true},
    };
    Viz2DView& view = *main->cf2DView;
    for (const auto& c : cases) {
        main->UIControl.SetUiMode(6);
        view.NewROIMode = 1;
        view.ShowMessage(QStringLiteral("Draw the new region"));
        ((*main).*(c.leave))();
        if (c.endsDrawing) {
            EXPECT_EQ(view.NewROIMode, 0) << c.what;
        }
        if (c.endsMessage) {
            EXPECT_TRUE(view.ctrlLabMessage->isHidden()) << c.what;
        }
        main->UnlockUserInterface();
        dialogs.Clear();
    }
}

TEST_F(ViewStates, TheImageButtonsAnswerTheLeftButtonOnly)
{
    main->UIControl.SetUiMode(3);
    QTest::mouseClick(main->ctrlLblMain1, Qt::RightButton);
    EXPECT_EQ(main->PendingCommand.load(), 0) << "a right click is no click";
    QTest::mouseClick(main->ctrlLblMain1, Qt::LeftButton);
    EXPECT_EQ(main->PendingCommand.load(), 10350);
}

TEST_F(ViewStates, AFailedStopOnTheParameterButtonLeavesTheMonitorUsable)
{
    // Live pictures run, but the sensor refuses to stop them.
    ASSERT_NO_FATAL_FAILURE(ConnectLibraryOnly());
    sim->ScriptResult(sensorsim::VqsMethod("StopLiveImageServer"), -5007);
    main->SensorInterface.Connected = 1;
    main->ViewState = 1;
    main->bImageServerIsRunning = true;
    main->bLiveImageMode = true;
    QTest::mouseClick(main->ctrlLblMain3, Qt::LeftButton);
    EXPECT_EQ(dialogs.Messages().size(), 1u) << "the failure is reported";
    EXPECT_EQ(main->ViewState.load(), 1);
    EXPECT_FALSE(main->bParameterModeRequested) << "no request left pending";
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << "no busy cursor left";
    EXPECT_EQ(Panel(6), QString()) << "no message of a switch that did not happen";
    main->SensorInterface.Connected = 0;
}

TEST_F(ViewStates, TheTaskViewsShowTheProductAndSelectTheirTask)
{
    main->SensorState.ActiveProductName = QStringLiteral("A product name of thirty chars");
    const std::pair<int, int> views[] = {{4, 1}, {5, 2}, {6, 3}, {8, 4}};
    for (const auto& [view, task] : views) {
        main->UIControl.SetUiMode(view);
        EXPECT_EQ(Panel(5), QStringLiteral("  ") + Text(4208) + QStringLiteral(" A product name of  ..."));
        EXPECT_EQ(main->TaskButtons.SelectedTask(), task);
        for (int entry = 1; entry <= 4; ++entry)
            EXPECT_EQ(main->TaskButtons.ShownGlyph(entry), entry == task ? 2050 : 2053) << view << " " << entry;
    }
}

TEST_F(ViewStates, NewAndEditNameTheProductWorkedOnUntilTheWizardEnds)
{
    ASSERT_NO_FATAL_FAILURE(ConnectLibraryOnly());
    auto deliver = [this](int wParam, std::intptr_t lParam) {
        platform::WmUserEvent message(wParam, lParam);
        QCoreApplication::sendEvent(main.get(), &message);
    };
    // The activation's success reads the product list from the sensor.
    StartSensor();
    char version[256] = {};
    char type[256] = {};
    ASSERT_EQ(Connect(nullptr, address.toLatin1().constData(), sim->XmlRpcPort(), version, type), 0);
    const QString worked = QStringLiteral("  ") + Text(4208) + QStringLiteral(" Product_5");
    const QString active = QStringLiteral("  ") + Text(4208) + QStringLiteral(" Default");
    // How each end of the wizard is reached from the task view it starts in.
    using Handler = void (VizMain::*)();
    const struct {
        const char* end;
        int view;
        Handler leave;
    } ends[] = {
        {"escape", 5, &VizMain::ctrlBtnNavEscClick},
        {"back from the program", 4, &VizMain::ctrlBtnNavBackClick},
        {"next after the outputs", 8, &VizMain::ctrlBtnNavNextClick},
        {"a failed activation", 0, nullptr},
    };
    // New (3630) and Edit (3631) hand the product over with the activation,
    // and show their message until the wizard ends, however it ends.
    for (const int message : {3630, 3631}) {
        for (const auto& c : ends) {
            const std::string where = std::to_string(message) + ", " + c.end;
            main->SensorState.ActiveProductName = QStringLiteral("Default");
            main->UIControl.SetUiMode(3);
            main->cfAdminConfig->SelectedName = QStringLiteral("Product_5");
            main->cfAdminConfig->bActivateOnly = 0;
            main->UIControl.SetStatusHint(message);
            if (!c.leave) {
                deliver(10051, -5007); // refused; the connection stays
            } else {
                deliver(10051, 0);
                ASSERT_EQ(main->PendingCommand.load(), 10150) << where << ": the program task is read";
                main->PendingCommand = 0;
                deliver(10150, 0);
                for (const int view : {4, 5, 6, 8}) {
                    main->UIControl.SetUiMode(view);
                    EXPECT_EQ(Panel(5), worked) << where << ", view " << view;
                    EXPECT_EQ(Panel(6), QStringLiteral(" ") + Text(message) + QStringLiteral(" ...")) << where << ", view " << view;
                }
                main->UIControl.SetUiMode(c.view);
                ((*main).*(c.leave))();
                EXPECT_EQ(main->ViewState.load(), 3) << where;
            }
            EXPECT_EQ(Panel(6), QString()) << where << ": the message ends with the wizard";
            main->UnlockUserInterface();
            main->PendingCommand = 0;
            // A task view after the wizard names the active product again.
            main->UIControl.SetUiMode(4);
            EXPECT_EQ(Panel(5), active) << "after " << where;
            dialogs.Clear();
        }
    }
    CloseAllConnections();
}

TEST_F(ViewStates, AMessageOfNoTextLeavesThePanelEmpty)
{
    main->UIControl.SetStatusHint(3622);
    main->UIControl.SetStatusHint(0);
    EXPECT_EQ(Panel(6), QString()) << "no bare \" ...\" of an operation that does not run";
    // A view's message stays when an operation that is not shown ends.
    main->UIControl.SetStatusHint(3619);
    main->UIControl.EndWizard();
    EXPECT_EQ(Panel(6), QStringLiteral(" ") + Text(3619) + QStringLiteral(" ..."));
}

TEST_F(ViewStates, StatusTextsGoToTheirPanels)
{
    struct Case {
        int kind;
        int panel;
        const char* shown;
    } cases[] = {{1, 1, "x"}, {2, 2, "  x"}, {3, 5, "  x"}, {4, 7, " x"}, {6, 3, "  x"}};
    for (const Case& c : cases) {
        main->UIControl.SetStatusText(c.kind, QStringLiteral("x"));
        EXPECT_EQ(Panel(c.panel), QLatin1String(c.shown)) << c.kind;
    }
    QStringList before;
    for (int i = 0; i < 8; ++i)
        before << Panel(i);
    main->UIControl.SetStatusText(5, QStringLiteral("y"));
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(Panel(i), before[i]) << i;
    main->UIControl.SetStatusHint(3618);
    EXPECT_EQ(Panel(6), QStringLiteral(" ") + Text(3618) + QStringLiteral(" ..."));
}

TEST_F(ViewStates, SuspendingTwiceRemembersTheFirstStates)
{
    QAbstractButton* const buttons[] = {main->ctrlBtnVisIntensity, main->ctrlBtnVisDistance, main->ctrlBtnVisPerspective,
                                        main->ctrlBtnVisOutputs, main->ctrlBtnVisSegmented};
    auto enabled = [&buttons] {
        std::vector<bool> states;
        for (const QAbstractButton* button : buttons)
            states.push_back(button->isEnabled());
        return states;
    };
    auto set = [&buttons](std::vector<bool> states) {
        for (std::size_t i = 0; i < states.size(); ++i)
            buttons[i]->setEnabled(states[i]);
    };
    const std::vector<bool> first = {true, false, true, true, false};
    const std::vector<bool> allOff(5, false);

    // Without a suspension a restore changes nothing.
    set(first);
    main->UIControl.RestoreVisualizationButtons();
    EXPECT_EQ(enabled(), first) << "restore without a suspension";

    main->UIControl.SuspendVisualizationButtons();
    EXPECT_EQ(enabled(), allOff) << "suspended";
    // The second suspension, of all disabled buttons, remembers nothing new.
    main->UIControl.SuspendVisualizationButtons();
    EXPECT_EQ(enabled(), allOff) << "suspended twice";
    main->UIControl.RestoreVisualizationButtons();
    EXPECT_EQ(enabled(), first) << "the states of the first suspension come back";

    // The restore ended the suspension: another one changes nothing.
    const std::vector<bool> later = {false, true, false, false, true};
    set(later);
    main->UIControl.RestoreVisualizationButtons();
    EXPECT_EQ(enabled(), later) << "a second restore";
}

TEST_F(ViewStates, ASecondClickOnTheShownTaskDoesNothing)
{
    main->UIControl.SetUiMode(5);
    main->ctrlBtnTaskFrontendConfClick();
    EXPECT_EQ(main->PendingCommand.load(), 0);
    main->ctrlBtnTaskProgramClick();
    EXPECT_EQ(main->PendingCommand.load(), 10150);
}

TEST_F(ViewStates, NextAndBackWalkTheTasks)
{
    const struct {
        int view;
        bool next;
        int command;
    } steps[] = {{4, true, 10203}, {5, true, 10250}, {6, true, 10300}, {5, false, 10150}, {6, false, 10203}, {8, false, 10250}};
    // The live server runs: the tasks that show live pictures need not start it.
    main->bImageServerIsRunning = true;
    for (const auto& step : steps) {
        main->UIControl.SetUiMode(step.view);
        main->PendingCommand = 0;
        QTest::mouseClick(step.next ? main->ctrlBtnNavNext : main->ctrlBtnNavBack, Qt::LeftButton);
        EXPECT_EQ(main->PendingCommand.load(), step.command) << step.view << (step.next ? " next" : " back");
        main->UnlockUserInterface();
    }
    // The sensor is there to take the edit mode of the way back.
    ASSERT_NO_FATAL_FAILURE(ConnectLibraryOnly());
    main->UIControl.SetUiMode(8);
    // The last step's command has been taken and handled: a click while it
    // is still pending would do nothing.
    main->PendingCommand = 0;
    QTest::mouseClick(main->ctrlBtnNavNext, Qt::LeftButton);
    EXPECT_EQ(main->ViewState.load(), 3);
}

TEST_F(ViewStates, ATaskWhoseLiveStartFailsOpensNotAndHandsOverNothing)
{
    // No sensor: the live server cannot start, and its box returns the
    // window to the not-connected view, where no task may open.
    const struct {
        QPushButton* button;
        int from;
    } cases[] = {{main->ctrlBtnTaskFrontendConf, 4}, {main->ctrlBtnTaskImgDefinition, 5}, {main->ctrlBtnTaskIOConfig, 6}};
    for (const auto& c : cases) {
        const std::string name = c.button->objectName().toStdString();
        dialogs.Clear();
        main->UIControl.SetUiMode(c.from);
        main->TaskButtons.EnableAll();
        main->PendingCommand = 0;
        QTest::mouseClick(c.button, Qt::LeftButton);
        EXPECT_EQ(main->PendingCommand.load(), 0) << name;
        EXPECT_EQ(main->ViewState.load(), 0) << name;
        EXPECT_FALSE(main->UIControl.bTaskView) << name;
        ASSERT_EQ(dialogs.Messages().size(), 1u) << name;
        EXPECT_TRUE(dialogs.Messages()[0].text.startsWith(Text(4002))) << name;
    }
}

TEST_F(ViewStates, LeavingATaskDealsWithItsUnsentChanges)
{
    StartSensor();
    StartWindow();
    ConnectLive();
    OpenProgramTask();
    if (HasFatalFailure())
        return;

    // The program task sends its changed program as it is left, unasked.
    VizProg& program = *main->cfProg;
    const int before = sim->State().Live().program;
    program.ctrlCmbProgram->setFocus();
    QTest::keyClick(program.ctrlCmbProgram, before == 0 ? Qt::Key_Down : Qt::Key_Up);
    const int chosen = program.ctrlCmbProgram->currentIndex();
    ASSERT_NE(chosen, before);
    ASSERT_EQ(program.bChanged, 1) << "the user's choice counts as a change";
    QTest::mouseClick(main->ctrlBtnNavBack, Qt::LeftButton);
    EXPECT_EQ(sim->State().Live().program, chosen) << "the program reached the sensor";
    EXPECT_EQ(program.bChanged, 0);
    EXPECT_TRUE(dialogs.Messages().empty()) << "the program task asks nothing";
    ASSERT_TRUE(testsupport::WaitFor([this] { return Idle(3); }, 15000));

    // The front end asks about an averaging changed but not set: Yes sends it, No drops it.
    const struct {
        platform::BoxAnswer answer;
        bool sent;
    } cases[] = {{platform::BoxAnswer::Yes, true}, {platform::BoxAnswer::No, false}};
    for (const auto& c : cases) {
        const std::string where = c.sent ? "yes" : "no";
        OpenProgramTask();
        if (HasFatalFailure())
            return;
        QTest::mouseClick(main->ctrlBtnNavNext, Qt::LeftButton);
        ASSERT_TRUE(testsupport::WaitFor([this] { return Idle(5); }, 15000)) << where;
        VizFrontendConf& frontend = *main->cfFrontendConf;
        const int held = sim->State().Live().averaging;
        QToolButton* step = held < frontend.ctrlSpinAverageDeterm->Maximum() ? frontend.ctrlSpinAverageDeterm->UpButton()
                                                                              : frontend.ctrlSpinAverageDeterm->DownButton();
        QTest::mouseClick(step, Qt::LeftButton);
        const int typed = frontend.ctrlEditAverageDeterm->text().toInt();
        ASSERT_NE(typed, held) << where;
        dialogs.Clear();
        dialogs.QueueAnswer(c.answer);
        QTest::mouseClick(main->ctrlBtnNavEsc, Qt::LeftButton);
        ASSERT_EQ(dialogs.Messages().size(), 1u) << where;
        EXPECT_EQ(dialogs.Messages().front().text, Text(3408)) << where;
        EXPECT_EQ(sim->State().Live().averaging, c.sent ? typed : held) << where << ": at the sensor";
        EXPECT_EQ(frontend.bChanged, 0) << where;
        ASSERT_TRUE(testsupport::WaitFor([this] { return Idle(3); }, 15000)) << where;
    }
}

TEST_F(ViewStates, TheConnectionStateShowsInTheStatusBarAndTheMenu)
{
    main->UIControl.SetConnectionState(true);
    EXPECT_EQ(Panel(1), Text(4202));
    EXPECT_EQ(main->mConnect->text(), Text(1023));
    EXPECT_FALSE(main->mMainIPAddress->isEnabled());
    main->UIControl.SetConnectionState(false);
    EXPECT_EQ(Panel(1), Text(4203));
    EXPECT_EQ(main->mConnect->text(), Text(1022));
    EXPECT_TRUE(main->mMainIPAddress->isEnabled());
    EXPECT_FALSE(main->ctrlBtnDisconnect->isEnabled());
}

} // namespace
