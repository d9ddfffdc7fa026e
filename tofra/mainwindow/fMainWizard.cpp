// The task wizard (Next, Back, Escape and the four task buttons), the two
// main-mode image buttons and the wiring of the window's handlers.

#include "fMain.h"

#include "CommandCodes.h"
#include "DialogService.h"
#include "cRessource.h"
#include "f2DView.h"
#include "f3DView.h"
#include "fAdminConfig.h"
#include "fFrontendConf.h"
#include "fIOConfig.h"
#include "fImgDefinition.h"
#include "fProg.h"
#include "MainWindowModes.h"
#include "vqs510comm.h"

#include <QAction>
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolButton>

namespace {

constexpr int kTextLeaveFrontendQuestion = 3408;
constexpr int kTextSwitchingToParameters = 3618;
constexpr int kBitmapMainNormal = 2000;
constexpr int kBitmapMainHover = 2001;

} // namespace

void VizMain::ConnectHandlers()
{
    connect(ctrlBtnConnect, &QToolButton::clicked, this, &VizMain::ctrlBtnConnectClick);
    connect(ctrlBtnDisconnect, &QToolButton::clicked, this, &VizMain::ctrlBtnDisconnectClick);
    connect(mConnect, &QAction::triggered, this, &VizMain::mConnectClick);
    connect(mMainIPAddress, &QAction::triggered, this, &VizMain::mMainIPAddressClick);
    // A click that arrives while a command is handed over, runs or waits for
    // its completion to be handled (queued before the lock, too) does
    // nothing: a second step would start on a view that is still changing,
    // and the marked task, the view and the page would part.
    const auto whenFree = [this](void (VizMain::*handler)()) {
        return [this, handler] {
            if (!CommandUnderWay())
                (this->*handler)();
        };
    };
    connect(ctrlBtnNavNext, &QPushButton::clicked, this, whenFree(&VizMain::ctrlBtnNavNextClick));
    connect(ctrlBtnNavBack, &QPushButton::clicked, this, whenFree(&VizMain::ctrlBtnNavBackClick));
    connect(ctrlBtnNavEsc, &QPushButton::clicked, this, whenFree(&VizMain::ctrlBtnNavEscClick));
    connect(ctrlBtnTaskProgram, &QPushButton::clicked, this, whenFree(&VizMain::ctrlBtnTaskProgramClick));
    connect(ctrlBtnTaskFrontendConf, &QPushButton::clicked, this, whenFree(&VizMain::ctrlBtnTaskFrontendConfClick));
    connect(ctrlBtnTaskImgDefinition, &QPushButton::clicked, this, whenFree(&VizMain::ctrlBtnTaskImgDefinitionClick));
    connect(ctrlBtnTaskIOConfig, &QPushButton::clicked, this, whenFree(&VizMain::ctrlBtnTaskIOConfigClick));
    connect(ctrlBtnNewParam, &QToolButton::clicked, this, &VizMain::ctrlBtnNewParamClick);
    connect(ctrlBtnDelParam, &QToolButton::clicked, this, &VizMain::ctrlBtnDelParamClick);
    connect(ctrlBtnLoadFromDevice, &QToolButton::clicked, this, &VizMain::ctrlBtnLoadFromDeviceClick);
    connect(ctrlBtnStoreToDevice, &QToolButton::clicked, this, &VizMain::ctrlBtnStoreToDeviceClick);
    for (QLabel* label : {ctrlLblMain1, ctrlLblMain3}) {
        label->setAttribute(Qt::WA_Hover);
        label->installEventFilter(this);
    }
}

bool VizMain::eventFilter(QObject* watched, QEvent* event)
{
    const bool monitor = watched == ctrlLblMain1;
    if (!monitor && watched != ctrlLblMain3)
        return QMainWindow::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::Enter:
        monitor ? ctrlLblMain1MouseEnter() : ctrlLblMain3MouseEnter();
        break;
    case QEvent::Leave:
        monitor ? ctrlLblMain1MouseLeave() : ctrlLblMain3MouseLeave();
        break;
    case QEvent::MouseButtonPress:
        if (!monitor)
            ctrlLblMain3MouseDown(static_cast<QMouseEvent*>(event)->button());
        break;
    case QEvent::MouseButtonRelease: {
        // A click is the left button's, as with every button of the window.
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton && static_cast<QLabel*>(watched)->rect().contains(mouse->position().toPoint()))
            monitor ? ctrlLblMain1Click() : ctrlLblMain3Click();
        break;
    }
    default:
        break;
    }
    return QMainWindow::eventFilter(watched, event);
}

bool VizMain::SetEditModeOne()
{
    int mode = 1;
    const int result = SetEditMode(&mode);
    if (result == 0)
        return true;
    // The sensor stays in the mode it had: the user is told once. A report
    // that ended the connection has left the not-connected view, and
    // nothing of the way back may follow it.
    Error.ShowError(result);
    return !ConnectionEndTold();
}

void VizMain::LeaveTasksToOverview()
{
    if (!SetEditModeOne())
        return;
    bProgramTask = false;
    cfAdminConfig->bNewProduct = 0;
    UIControl.EndWizard();
    UIControl.SetUiMode(ViewParameterOverview);
    StoppVideo();
}

void VizMain::ctrlBtnNavNextClick()
{
    switch (ViewState.load()) {
    case ViewTaskProgram: ctrlBtnTaskFrontendConfClick(); break;
    case ViewTaskFrontend: ctrlBtnTaskImgDefinitionClick(); break;
    case ViewTaskImgDefinition:
        cf2DView->EndNewROIMode();
        ctrlBtnTaskIOConfigClick();
        break;
    case ViewTaskIOConfig: LeaveTasksToOverview(); break;
    default: break;
    }
}

void VizMain::ctrlBtnNavBackClick()
{
    switch (ViewState.load()) {
    case ViewTaskProgram:
        if (ConfirmLeaveTask())
            LeaveTasksToOverview();
        break;
    case ViewTaskFrontend: ctrlBtnTaskProgramClick(); break;
    case ViewTaskImgDefinition:
        cf2DView->EndNewROIMode();
        ctrlBtnTaskFrontendConfClick();
        break;
    case ViewTaskIOConfig: ctrlBtnTaskImgDefinitionClick(); break;
    default: break;
    }
}

void VizMain::ctrlBtnNavEscClick()
{
    if (!UIControl.bTaskView)
        return;
    if (ViewState == ViewTaskImgDefinition)
        cf2DView->ctrlTmrMessageTimer();
    if (!ConfirmLeaveTask())
        return;
    cfAdminConfig->bNewProduct = 0;
    StoppVideo();
    if (!SetEditModeOne())
        return;
    bProgramTask = false;
    UIControl.EndWizard();
    UIControl.SetUiMode(ViewParameterOverview);
    cfAdminConfig->UpdateButtons(0);
}

// Every way the user leaves a task runs this first (Next, Back, Cancel and
// each task button), so that nothing the page holds for the sensor is lost.
// False when a write on the way out ended the connection: its report has
// shown the not-connected view, and the way on would start on a sensor
// that is gone.
bool VizMain::ConfirmLeaveTask()
{
    const bool endToldBefore = ConnectionEndTold();
    if (ViewState == ViewTaskFrontend)
        cfFrontendConf->SendWaitingMoves();
    if (ViewState == ViewTaskProgram && cfProg->bChanged) {
        cfProg->ApplyProgramAndUnit();
        cfProg->bChanged = 0;
    } else if (ViewState == ViewTaskFrontend && cfFrontendConf->bChanged) {
        platform::MessageBoxRequest question;
        question.text = LanguageRes ? LanguageRes->GetLanguageText(kTextLeaveFrontendQuestion) : QString();
        question.caption = Error.Caption;
        question.icon = platform::BoxIcon::Question;
        question.buttons = platform::BoxButtons::YesNo;
        question.owner = this;
        if (platform::Dialogs().ShowMessage(question) == platform::BoxAnswer::Yes)
            cfFrontendConf->ApplyAverageDetermination();
        cfFrontendConf->bChanged = 0;
    }
    return endToldBefore || !ConnectionEndTold();
}

void VizMain::ctrlBtnTaskProgramClick()
{
    if (ViewState == ViewTaskProgram)
        return;
    cf2DView->EndNewROIMode();
    if (!ConfirmLeaveTask())
        return;
    TaskButtons.DisableButtons();
    LockUserInterface();
    UIControl.EnableNavigation(false);
    StoppVideo();
    TaskButtons.SelectTask(1);
    ThreadCall(MSG_GET_PROGRAM);
}

void VizMain::ctrlBtnTaskFrontendConfClick()
{
    OpenLiveTask(ViewTaskFrontend);
}

void VizMain::ctrlBtnTaskImgDefinitionClick()
{
    if (ViewState == ViewTaskImgDefinition)
        return;
    // From the program the shown choice is applied even without a change.
    // Either write on the way out may end the connection: the task then
    // does not open on a sensor that is gone.
    const bool endToldBefore = ConnectionEndTold();
    if (ViewState == ViewTaskProgram) {
        cfProg->ApplyProgramAndUnit();
        cfProg->bChanged = 0;
    } else {
        ConfirmLeaveTask();
    }
    if (!endToldBefore && ConnectionEndTold())
        return;
    cf2DView->EndNewROIMode();
    TaskButtons.DisableButtons();
    LockUserInterface();
    UIControl.EnableVisualizationButtons(true, true, false, true);
    UIControl.SuspendVisualizationButtons();
    UIControl.EnableNavigation(false);
    // A live start that failed has returned the window to the not-connected
    // view, which gives the interface back: the task opens on no sensor.
    if (StartVideo() < 0)
        return;
    TaskButtons.SelectTask(3);
    cfImgDefinition->LockImgDefinitionPage();
    UIControl.SetUiMode(ViewTaskImgDefinition);
    ThreadCall(MSG_GET_IMGPARAMS);
}

void VizMain::ctrlBtnTaskIOConfigClick()
{
    OpenLiveTask(ViewTaskIOConfig);
}

// The front-end and the I/O tasks keep the live picture running while their
// page reads what the sensor holds.
void VizMain::OpenLiveTask(ViewStateId view)
{
    if (ViewState == view)
        return;
    const bool outputs = view == ViewTaskIOConfig;
    cf2DView->EndNewROIMode();
    if (ViewState == ViewTaskImgDefinition)
        cf2DView->ctrlTmrMessageTimer();
    if (!ConfirmLeaveTask())
        return;
    TaskButtons.DisableButtons();
    LockUserInterface();
    UIControl.EnableVisualizationButtons(true, true, true, true);
    UIControl.SuspendVisualizationButtons();
    UIControl.EnableNavigation(false);
    if (outputs)
        cfIOConfig->LockIOConfigPage();
    // A live start that failed has returned the window to the not-connected
    // view, which gives the interface back: the task opens on no sensor.
    if (StartVideo() < 0)
        return;
    if (outputs) {
        TaskButtons.SelectTask(4);
        UIControl.SetVisualizationMode(VisOutputsWithMonitor);
        cfIOConfig->ShowOutputTab(1);
        ThreadCall(MSG_GET_IOCONFIGS);
    } else {
        TaskButtons.SelectTask(2);
        UIControl.SetVisualizationMode(VisDistance);
        UIControl.SetUiMode(ViewTaskFrontend);
        ThreadCall(MSG_GET_TRIGGER);
    }
}

void VizMain::ctrlLblMain1MouseEnter()
{
    if (ViewState == ViewParameterOverview && !bUiLocked && !bMonitorButtonDown)
        ctrlImgBtnMain1->setPixmap(Graphics.Bitmaps.value(kBitmapMainHover));
}

void VizMain::ctrlLblMain1MouseLeave()
{
    if (!bUiLocked && !bMonitorButtonDown)
        ctrlImgBtnMain1->setPixmap(Graphics.Bitmaps.value(kBitmapMainNormal));
}

void VizMain::ctrlLblMain1Click()
{
    if (ViewState != ViewParameterOverview || bUiLocked || bParameterModeRequested)
        return;
    bMonitorRequested = true;
    ThreadCall(MSG_GETMONITORDATA);
}

void VizMain::ctrlLblMain3MouseEnter()
{
    if (SensorInterface.Connected && !bUiLocked && bImageServerIsRunning && !bParameterButtonDown)
        ctrlImgBtnMain3->setPixmap(Graphics.Bitmaps.value(kBitmapMainHover));
}

void VizMain::ctrlLblMain3MouseLeave()
{
    if (SensorInterface.Connected && !bUiLocked && bImageServerIsRunning && !bParameterButtonDown)
        ctrlImgBtnMain3->setPixmap(Graphics.Bitmaps.value(kBitmapMainNormal));
}

void VizMain::ctrlLblMain3MouseDown(Qt::MouseButton button)
{
    if (button != Qt::RightButton && bLiveImageMode && !bUiLocked)
        UIControl.SetStatusHint(kTextSwitchingToParameters);
}

void VizMain::ctrlLblMain3Click()
{
    if (!SensorInterface.Connected)
        return;
    const bool fromMonitor = ViewState == ViewMonitor && !bUiLocked && bImageServerIsRunning
        && (bLiveImageMode || bLiveStopRefused);
    if (ViewState != ViewNotConnected && !fromMonitor)
        return;
    bParameterModeRequested = true;
    SetBusyCursor();
    int refusal = 0;
    // Live mode is off already after a refused stop; only the server is
    // left to stop.
    const int stopped = bLiveStopRefused ? EndLiveStop(refusal = StopLiveImageServer()) : StoppVideo(&refusal);
    cf3DView->SetFullView(false);
    bLiveStopRefused = false;
    if (stopped != 0) {
        // The mode stays as it was: no request left pending, no busy cursor,
        // no message of a switch that did not happen. The box tells the
        // library's own code, and the user may click again.
        bParameterModeRequested = false;
        RestoreCursor();
        UIControl.EndStatusHint(kTextSwitchingToParameters);
        Error.ShowError(refusal);
        bLiveStopRefused = SensorInterface.Connected && bImageServerIsRunning && !ConnectionEndTold();
        return;
    }
    FixedWait(100);
    UIControl.SelectMainMode(MainModeParameter);
    UIControl.SetUiMode(ViewParameterOverview);
    ThreadCall(MSG_GETCONFIGLIST);
}

void VizMain::ctrlStaMainBarDrawPanel()
{
    UIControl.SetConnectionState(SensorInterface.Connected != 0);
}
