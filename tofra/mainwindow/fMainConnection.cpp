// The connection lifecycle of the main window: connecting from the address
// edits or a bookmark, disconnecting, the command watchdog and the one
// routine that returns everything to the not-connected state.

#include "fMain.h"

#include "BoundedSensorSteps.h"
#include "CheckSensorAddress.h"
#include "CommandCodes.h"
#include "DialogService.h"
#include "PagePattern.h"
#include "cCommThread.h"
#include "cMisc.h"
#include "cRessource.h"
#include "f2DView.h"
#include "f3DView.h"
#include "fAdminConfig.h"
#include "fBookmark.h"
#include "fFrontendConf.h"
#include "fIOConfig.h"
#include "fImgDefinition.h"
#include "fMonitorMode.h"
#include "fNetScan.h"
#include "fProg.h"
#include "MainWindowModes.h"
#include "ResultCodes.h"
#include "VqsResultCodes.h"
#include "VqsTuning.h"
#include "vqs510comm.h"

#include <QAction>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <QToolButton>

namespace {

constexpr int kTextDisconnectQuestion = 3606;
constexpr int kTextPleaseWait = 3603;
constexpr int kBitmapMainNormal = 2000;
// A disconnect's calls end within one call limit and this.
constexpr int kPartingMarginMs = 500;

} // namespace

void VizMain::FixedWait(int milliseconds)
{
    if (FixedWaits)
        QThread::msleep(static_cast<unsigned long>(milliseconds));
}

void VizMain::ConnectSensor()
{
    // The update holds the sensor until its result has come.
    if (bUpdatePending)
        return;
    VizBookmark& page = *cfBookmark;
    page.EnableConnectButtons(false);
    page.ctrlBtnDelete->setEnabled(false);
    ctrlBtnConnect->setEnabled(false);
    if (page.CurrentConnection.Name.isEmpty() && (!page.AddressEditsFilled() || page.ctrlEditPort->text().isEmpty())) {
        Error.ShowError(-14180);
        mMainIPAddress->trigger();
        return;
    }
    if (!page.ctrlIP[0]->text().isEmpty()) {
        const QString address =
            JoinDotted(page.ctrlIP[0]->text(), page.ctrlIP[1]->text(), page.ctrlIP[2]->text(), page.ctrlIP[3]->text());
        if (CheckSensorAddress(address, false, Error) != 0 && page.CheckAddressEdits() != 0)
            ThreadCall(MSG_CONNECT);
    } else if (CheckSensorAddress(page.CurrentConnection.IPAddress, false, Error) != 0) {
        ThreadCall(MSG_CONNECT);
    }
}

void VizMain::ctrlBtnConnectClick()
{
    if (!SensorInterface.Connected)
        ConnectSensor();
}

bool VizMain::ConfirmDisconnect()
{
    platform::MessageBoxRequest question;
    question.text = LanguageRes ? LanguageRes->GetLanguageText(kTextDisconnectQuestion) : QString();
    question.caption = Error.Caption;
    question.icon = platform::BoxIcon::Information;
    question.buttons = platform::BoxButtons::OkCancel;
    question.owner = this;
    return platform::Dialogs().ShowMessage(question) == platform::BoxAnswer::Ok;
}

void VizMain::ctrlBtnDisconnectClick()
{
    if (!SensorInterface.Connected)
        return;
    if (!ConfirmDisconnect())
        return;
    if (PartFromSensor())
        EndConnection();
}

void VizMain::mConnectClick()
{
    if (!SensorInterface.Connected) {
        ConnectSensor();
        return;
    }
    if (!ConfirmDisconnect())
        return;
    if (PartFromSensor())
        EndConnection();
    else if (SensorInterface.Connected)
        UIControl.SetConnectionState(false);
}

bool VizMain::PartFromSensor()
{
    ctrlPanMessage->show();
    cfBookmark->ctrlBtnDelete->setEnabled(true);
    const bool stopLive = BeginLiveStop();
    bPictureInFlight = false;
    // The window keeps painting while a slow sensor parts, and takes no
    // input meanwhile. A sensor that stopped answering holds the first call
    // for its limit; the rest then return at once, and the bound closes what
    // a slow one still holds.
    LockUserInterface();
    cSensorInterface::T_Parting parting;
    RunSensorStepsServingEvents([stopLive, &parting] { parting = cSensorInterface::PartFromSensor(stopLive); }, this,
                                vqs::CallTimeoutMs() + kPartingMarginMs);
    UnlockUserInterface();
    if (stopLive)
        EndLiveStop(parting.liveStop);
    if (SensorInterface.DisconnectEnded(parting.disconnect))
        return true;
    if (!parting.lost)
        return false;
    // The connection is over, though the sensor was not parted from
    // politely. A lost connection told while the steps ran is its one
    // report; otherwise the end is told here, as a silent sensor or as the
    // lost connection it is.
    const bool told = ConnectionEndTold();
    PendingCommand = 0;
    ResetToDisconnected();
    if (!told)
        Error.ShowError(parting.silent ? vqs::kCallTimedOut : kResultConnectionLost);
    return false;
}

void VizMain::mMainIPAddressClick()
{
    UIControl.SetUiMode(ViewAddress);
    cfBookmark->FillGrid();
}

void VizMain::EndConnection()
{
    PendingCommand = 0;
    UIControl.SetConnectionState(false);
    if (ViewState == ViewMonitor)
        FixedWait(1000);
    if (bUpdatePending) {
        ThreadCall(MSG_START_UPDATE);
        return;
    }
    ctrlPanMessage->hide();
    ResetToDisconnected();
}

void VizMain::ctrlCommTimeOutTimer()
{
    if (!bTimeoutsEnabled)
        return;
    const QString text = LanguageRes ? LanguageRes->GetResultText(-11060) : QString();
    // The hanging call is not interrupted: the thread drops its result and
    // waits at its next waiting point.
    if (m_commThread)
        m_commThread->Park();
    ctrlCommTimeOut->stop();
    UnlockUserInterface();
    PendingCommand = 0;
    UIControl.SetStatusText(4, text);
    Error.ShowError(-11060);
    ResetToDisconnected();
    // The reset empties the status bar; the time-out stays readable there.
    UIControl.SetStatusText(4, text);
}

void VizMain::ResetToDisconnected()
{
    // Every way into the not-connected view ends the library's connection
    // too: a view that says "Not connected" must reach no sensor, and a call
    // still waiting on one returns at once.
    CloseAllConnections();
    NoteConnectionEndTold();
    ctrlLblTriggerWaitMsg->hide();
    cf2DView->ClearImage();
    cf2DView->ctrl2DMonitor->unsetCursor();
    cf3DView->ResetView();
    cf3DView->SetFullView(false);
    cf3DView->ctrlBtnOptions->show();
    UnlockUserInterface();
    bPictureTransfer = false;
    bCommandRunning = false;
    bProgramTask = false;
    bParameterModeRequested = false;
    SensorState.SensorType.clear();
    ActiveProductIndex = -1;
    ViewState = ViewNotConnected;
    TaskButtons.Reset();
    TaskButtons.DisableAll();
    Error.ShowCriticalError(QString());
    Error.ClearCriticalState();
    for (QLabel* label : {ctrlLblProgram, ctrlLblOutActResult, ctrlLblOutMinResult, ctrlLblOutMaxResult})
        label->clear();
    ctrlPanVisualization->hide();
    // The panel as a disconnect shows it: a failed update left its own text.
    ctrlPanMessage->setFixedHeight(61);
    ctrlPanMessage->hide();
    ctrlLblMessage->setText(PageText(kTextPleaseWait));
    ctrlPrgUpdateProcess->setValue(0);
    UpdateProgress = 0;
    UpdateProgressMax = 0;
    ctrlCommTimeOut->stop();
    StopImageWatchdog();
    ctrlImgBtnMain1->setPixmap(Graphics.Bitmaps.value(kBitmapMainNormal));
    ctrlImgBtnMain3->setPixmap(Graphics.Bitmaps.value(kBitmapMainNormal));
    PendingCommand = 0;
    for (std::atomic<bool>* flag : {&bMonitorButtonDown, &bParameterButtonDown, &bUpdatePending, &bPictureInFlight,
                                    &bUiLocked, &bConnectionLost, &bImageServerIsRunning})
        *flag = false;
    bLiveImageMode = false;
    bLiveStopRefused = false;
    SaveDataRequest = false;
    bMonitorRunning = false;
    if (NetScan) {
        NetScan->SetScanButtons(false);
        NetScan->ClearFoundSensors();
    }
    cfAdminConfig->bNewProduct = 0;
    cfProg->bChanged = 0;
    cfFrontendConf->bChanged = 0;
    cfImgDefinition->bKeepVisualization = 0;
    cfImgDefinition->bShowSegmentation = 0;
    cfImgDefinition->UnlockImgDefinitionPage();
    cfMonitorMode->ClearParameters();
    Error.ClearCriticalState();
    SensorInterface.ResetCheck();
    ProgressStatus.Stop();
    ROI.Clear();
    ResultOutput.Clear();
    ConfigManager.Clear();
    Data.SetTriggerMode(3);
    cfFrontendConf->UnlockFrontendPage();
    UIControl.Reset();
    UIControl.ShowSensorTemperature(0.0f);
    RestoreCursor();
    unsetCursor();
    cfIOConfig->ResetToAbsolute();
    cfIOConfig->UnlockIOConfigPage();
}
