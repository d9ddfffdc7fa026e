// The dispatcher of every WM_USER message: command results, pictures, the
// detection library's messages and the connection-lost message.

#include "fMain.h"

#include "CommandCodes.h"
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
#include "fSensorConfig.h"
#include "MainWindowModes.h"
#include "ResultCodes.h"
#include "VqsResultCodes.h"
#include "vqs510comm.h"

#include <QLabel>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QThread>
#include <QToolButton>

namespace {

constexpr int kTextMonitorHint = 3616;
constexpr int kTextMonitorRunning = 3617;
constexpr int kTextProductsHint = 3619;
constexpr int kTextMonitorProduct = 4207;

// After these the user interface stays locked: a follow-up command comes, or
// the case unlocks later itself.
bool KeepsLocked(int wParam)
{
    switch (wParam) {
    case MSG_SENSORDETECTED:
    case MSG_GET_CONNECT_DATA:
    case MSG_GETCONFIGLIST:
    case MSG_ACTIVATECONFIG:
    case MSG_RENAMECONFIG:
    case MSG_DELETECONFIG:
    case MSG_UPLOADCONFIG:
    case MSG_AUTOEXPOSURE:
    case MSG_SET_REFERENCE_OBJECT:
    case MSG_SET_REFERENCE_PLANE:
    case MSG_TEACH_REFERENCE_OBJECT:
    case MSG_TEACH_REFERENCE_PLANE:
    case MSG_GET_IOCONFIGS:
    case MSG_SET_ANALOG_SWITCHPOINT:
    case MSG_SET_OUT1_SWITCHPOINT:
    case MSG_SET_OUT2_SWITCHPOINT:
    case MSG_DISPLAYIMAGE:
        return true;
    default:
        return false;
    }
}

bool KeepsStatusMessage(int wParam)
{
    return wParam == MSG_TEACH_REFERENCE_OBJECT || wParam == MSG_TEACH_REFERENCE_PLANE
        || wParam == MSG_SET_OUT1_SWITCHPOINT || wParam == MSG_SET_OUT2_SWITCHPOINT || wParam == MSG_DISPLAYIMAGE;
}

bool IsIOConfigResult(int wParam)
{
    switch (wParam) {
    case MSG_GET_IOCONFIGS:
    case MSG_SET_ANALOG_SWITCHPOINT:
    case MSG_SET_OUT1_SWITCHPOINT:
    case MSG_SET_OUT2_SWITCHPOINT:
    case MSG_GET_ANALOG_SWITCHPOINT:
    case MSG_GET_OUT1_SWITCHPOINT:
    case MSG_GET_OUT2_SWITCHPOINT:
    case MSG_SET_IOCONFIG_CONTROLMODE:
        return true;
    default:
        return false;
    }
}

} // namespace

bool VizMain::event(QEvent* event)
{
    if (event->type() == platform::WmUserEvent::EventType()) {
        WinHandler(*static_cast<platform::WmUserEvent*>(event));
        return true;
    }
    return QMainWindow::event(event);
}

void VizMain::EnableTaskArea()
{
    UIControl.EnableNavigation(true);
    UIControl.RestoreVisualizationButtons();
    TaskButtons.EnableAll();
}

void VizMain::WinHandler(const platform::WmUserEvent& message)
{
    const int wParam = message.WParam();
    const std::intptr_t lParam = message.LParam();
    // Only command completions end the watchdog and the running command; a
    // picture or detection message arriving meanwhile leaves both alone.
    if (wParam != MSG_DISPLAYIMAGE)
        RequestPictureCase();
    if (IsCommandCompletion(wParam)) {
        ctrlCommTimeOut->stop();
        bCommandRunning = false;
    }
    // An activation that ends with the silent result has stopped midway and
    // runs its failure path: nothing follows that would take the busy
    // cursor over, so it is restored like any other.
    if (wParam != MSG_DISPLAYIMAGE)
        RestoreCursor();
    if (LogFile->IsVerbose() && lParam != vqs::kNothingNew)
        LogFile->Write(0, QStringLiteral("WinHandler receives: WM_USER, WParam: ") + CommandName(wParam)
                              + QStringLiteral(", LParam: ") + QString::number(lParam));
    bool error = lParam != 0 && lParam != vqs::kNothingNew;
    if (wParam == MSG_CONNECT)
        m_endToldConnection = kNoConnection;
    if (!KeepsLocked(wParam))
        UnlockUserInterface();
    if (!KeepsStatusMessage(wParam))
        UIControl.SetStatusText(4, QString());

    // One event, one box: the end of the connection has been told, and the
    // window already shows what is left of it. (The update's result ends
    // its own state.)
    const bool lostConnectionResult = lParam == vqs::kNotConnected || lParam == vqs::kCallTimedOut;
    // A result that ends its connection is told before its row, and the
    // report returns the window to the not-connected view: the row would
    // otherwise go on to the sensor (a live start, a list read) and build a
    // view on top of that one. The connect and its first read tell their
    // own ends.
    if (IsCommandCompletion(wParam) && lostConnectionResult && !ConnectionEndTold() && wParam != MSG_START_UPDATE
        && wParam != MSG_CONNECT && wParam != MSG_GET_CONNECT_DATA) {
        UnlockUserInterface();
        Error.ShowError(static_cast<int>(lParam));
    }
    const bool endedConnectionResult = ConnectionEndTold() && IsCommandCompletion(wParam) && lostConnectionResult
        && wParam != MSG_START_UPDATE;
    int drawResult = 0;
    if (wParam == MSG_DISPLAYIMAGE)
        drawResult = PictureCase(lParam, error);
    else if (endedConnectionResult)
        GiveControlsBackAfterTheEnd(wParam);
    else
        DispatchCase(wParam, lParam, error, message);

    if (wParam != MSG_DISPLAYIMAGE)
        RestoreCursor();
    if (endedConnectionResult)
        error = false;
    if (error) {
        UnlockUserInterface();
        Error.ShowError(lParam != 0 ? static_cast<int>(lParam) : drawResult);
    }
}

void VizMain::GiveControlsBack(int wParam)
{
    // What a row's command locked, given back by the row on its normal way
    // and after the end of its connection was told alike. The task buttons,
    // the navigation and the visualization buttons are not among them: the
    // not-connected view sets those itself.
    switch (wParam) {
    case MSG_GET_CONNECT_DATA:
    case MSG_GETNETWORKPARAM:
    case MSG_SETNETWORKPARAM:
    case MSG_GET_NETWORK_IP:
        cfSensorConfig->ctrlPageCtrl->setEnabled(true);
        cfSensorConfig->EnableCommonTab();
        break;
    case MSG_UPLOADCONFIG:
    case MSG_DOWNLOADCONFIG:
    case MSG_GETGLOBALSETTINGS:
        cfSensorConfig->EnableCommonTab();
        break;
    case MSG_GETCONFIGLIST:
        ctrlBtnDelParam->setEnabled(true);
        ctrlBtnNewParam->setEnabled(false);
        ctrlBtnLoadFromDevice->setEnabled(true);
        ctrlBtnStoreToDevice->setEnabled(false);
        break;
    case MSG_ACTIVATECONFIG:
        // Run on the way of a failed activation only.
        cfAdminConfig->bNewProduct = 0;
        break;
    case MSG_GET_FRONTENDPARAM:
    case MSG_SET_FRONTENDPARAM:
    case MSG_SET_AVERAGE_DETERMINATION:
    case MSG_SET_TRIGGER:
    case MSG_SET_MEDIAN:
    case MSG_SET_MEAN:
        cfFrontendConf->UnlockFrontendPage();
        break;
    case MSG_GET_IMGPARAMS:
        cfImgDefinition->UnlockImgDefinitionPage();
        break;
    case MSG_SET_DELAY:
    case MSG_GETMONITORDATA:
        cfIOConfig->UnlockIOConfigPage();
        break;
    default:
        if (IsIOConfigResult(wParam))
            cfIOConfig->UnlockIOConfigPage();
        break;
    }
}

void VizMain::GiveControlsBackAfterTheEnd(int wParam)
{
    // The window shows the not-connected view already; of the row only what
    // gives controls back runs, and the locks of the pages go too.
    GiveControlsBack(wParam);
    cfFrontendConf->UnlockFrontendPage();
    cfImgDefinition->UnlockImgDefinitionPage();
    cfIOConfig->UnlockIOConfigPage();
    UnlockUserInterface();
}

void VizMain::DispatchCase(int wParam, std::intptr_t lParam, bool& error, const platform::WmUserEvent& message)
{
    const bool ok = !error;
    // The silent result -7001 is no error to report, yet it stops a command
    // of several steps midway: a connect or product action (10051 to 10055)
    // that returns it has failed, and its row's failure path runs. The
    // success path would open the program task for a product whose
    // activation stopped.
    const bool failed = lParam != 0;
    switch (wParam) {
    case 0:
        error = false;
        break;
    case MSG_SENSORDETECTED:
        if (message.Record() && NetScan)
            NetScan->ApplyFoundSensor(*message.Record());
        if (NetScan)
            NetScan->FillSensorGrid();
        error = false;
        break;
    case MSG_ENDOFDETECTION:
        if (NetScan) {
            NetScan->EndScan();
        } else {
            bScanRunning = false;
            RestoreCursor();
        }
        error = false;
        break;
    case MSG_CONNECTION_LOST:
        if (bUpdatePending) {
            // The update tells its own failure; the end of the connection
            // it asked for is no second report.
            CloseAllConnections();
            bConnectionLost = true;
        } else if (!bConnectionLost && !ConnectionEndTold()) {
            const std::uint64_t connection = m_connectionNumber;
            ResetToDisconnected();
            Error.ShowError(kResultConnectionLost);
            // Set after the resets (the report resets too), so a second 5000
            // of this connection is ignored; a connect made while the box was
            // open has a connection of its own, which this leaves alone.
            if (connection == m_connectionNumber) {
                bConnectionLost = true;
                PendingCommand = 0;
            }
        } else if (!bConnectionLost) {
            // Its end was told already: only what the library holds of it goes.
            CloseAllConnections();
            bConnectionLost = true;
        }
        error = false;
        break;
    case MSG_CONNECT: {
        // OK whether or not the connect failed: after a failure the user is
        // back on the bookmark page with the sensor chosen in the dialog.
        if (NetScan && NetScan->isVisible()) {
            NetScan->ClearFoundSensors();
            NetScan->done(QDialog::Accepted);
        }
        UIControl.EnableNavigation(true);
        UIControl.RestoreVisualizationButtons();
        TaskButtons.EnableAll();
        UnlockUserInterface();
        cfBookmark->setEnabled(true);
        if (NetScan)
            NetScan->setEnabled(true);
        if (failed) {
            if (m_commThread)
                m_commThread->Park();
            UIControl.SetConnectionState(false);
            // The Connect buttons were kept disabled while the connect ran.
            UIControl.UpdateConnectButtons();
        } else if (!SensorInterface.CheckConnectedSensor()) {
            UIControl.SetConnectionState(false);
            UIControl.UpdateConnectButtons();
        } else {
            bMonitorRequested = true;
            cfMonitorMode->ShowParametersTab();
            if (IsBookmarkNameSet())
                Registry.WriteLastConnection(cfBookmark->CurrentConnection.Name);
            RenewImageThread(true);
            ThreadCall(MSG_GET_CONNECT_DATA);
        }
        break;
    }
    case MSG_GET_CONNECT_DATA:
        // What an earlier connection left locked on the sensor page is the
        // new connection's to use.
        GiveControlsBack(wParam);
        cfSensorConfig->ShowCommonTab();
        cfSensorConfig->ShowGlobalSettings();
        cfSensorConfig->ShowNetworkTab();
        cfSensorConfig->OpenCommonTab();
        UIControl.SetStatusText(4, QString());
        Data.ProcessValue = 0.1f;
        if (lParam == vqs::kNotConnected || lParam == vqs::kConnectionReset) {
            ResetToDisconnected();
            Error.ShowError(lParam == vqs::kNotConnected ? -14225 : -7012);
            error = false;
            break;
        }
        if (cError::IsError(static_cast<int>(lParam))) {
            // The reads stopped midway: the connect did not complete, and a
            // half-connected window would offer neither Connect nor a
            // working Disconnect. The sensor was never put in edit mode, so
            // closing the library's connection (the reset does) is all it
            // needs. The report after the row tells the refusal's own code.
            ResetToDisconnected();
            break;
        }
        SetNormingButtons(true);
        UIControl.SetStatusText(6, SensorState.SensorType + QStringLiteral("  [Ver.")
                                       + QString::number(Data.Identity.SoftwareVersion) + QStringLiteral("]"));
        RestoreCursor();
        // Also with a sensor state that came with the last read: every read
        // went through, the connection stands, and the report after the row
        // tells the state.
        bConnectionLost = false;
        UIControl.SetConnectionState(true);
        ViewState = ViewMonitor;
        UIControl.SelectMainMode(MainModeMonitor);
        UIControl.SetVisualizationMode(VisIntensity);
        UIControl.SetStatusHint(kTextMonitorHint);
        ThreadCall(MSG_GETMONITORDATA);
        break;
    case MSG_GETCONFIGLIST:
        ctrlBtnStdView->setChecked(true);
        if (!SetEditModeOne()) {
            GiveControlsBackAfterTheEnd(wParam);
            error = false;
            break;
        }
        UIControl.SetStatusText(4, QString());
        UnlockUserInterface();
        GiveControlsBack(wParam);
        bParameterModeRequested = false;
        UIControl.SelectMainMode(MainModeParameter);
        UIControl.SetUiMode(ViewParameterOverview);
        cfAdminConfig->UpdateButtons(0);
        SetBusyCursor();
        ConfigManager.Clear();
        {
            const int listResult = ConfigManager.LoadFromSensor();
            UIControl.SelectMainMode(MainModeParameter);
            UnlockUserInterface();
            cfAdminConfig->FillTree();
            UIControl.SetStatusHint(kTextProductsHint);
            UIControl.SetToolBar3DEnabled(false);
            // An empty tree is no empty sensor; the row's own failure is
            // told after it, and one box is enough.
            if (!error)
                Error.ShowError(listResult);
        }
        break;
    case MSG_ACTIVATECONFIG:
        if (failed) {
            GiveControlsBack(wParam);
            UIControl.EndWizard();
            UnlockUserInterface();
        } else {
            SetBusyCursor();
            if (cfAdminConfig->bActivateOnly) {
                ThreadCall(MSG_GETCONFIGLIST);
            } else {
                // The tasks name the product they work on until the wizard ends.
                UIControl.WizardProductName = cfAdminConfig->SelectedName;
                // The product is active and in edit mode: the tasks go on
                // unless the report of the list ended the connection.
                Error.ShowError(ConfigManager.LoadFromSensor());
                if (ConnectionEndTold())
                    break;
                // The handler itself: the task buttons are disabled while the command ran.
                ctrlBtnTaskProgramClick();
            }
        }
        break;
    case MSG_RENAMECONFIG:
    case MSG_DUPLICATECONFIG:
    case MSG_DELETECONFIG:
        if (!failed)
            ThreadCall(MSG_GETCONFIGLIST);
        else
            UnlockUserInterface();
        break;
    case MSG_UPLOADCONFIG:
        // The load disabled the sensor's common tab; no refill of the
        // product list gives it back.
        GiveControlsBack(wParam);
        if (!failed) {
            ThreadCall(MSG_GETCONFIGLIST);
        } else {
            UnlockUserInterface();
            cfAdminConfig->UpdateButtons(0);
        }
        break;
    case MSG_DOWNLOADCONFIG:
        cfAdminConfig->UpdateButtons(0);
        GiveControlsBack(wParam);
        break;
    case MSG_SETCOMMONINFO:
        if (ok) {
            cfAdminConfig->FillTree();
            cfSensorConfig->ShowCommonTab();
            ThreadCall(MSG_SETNETWORKPARAM);
        } else {
            // What the sensor took of name and location, and nothing it refused.
            cfAdminConfig->FillTree();
            cfSensorConfig->ShowCommonTab();
        }
        break;
    case MSG_GETNETWORKPARAM:
    case MSG_GET_NETWORK_IP:
        UIControl.RestoreVisualizationButtons();
        TaskButtons.EnableAll();
        GiveControlsBack(wParam);
        cfSensorConfig->ShowNetworkTab();
        break;
    case MSG_SETNETWORKPARAM:
        UIControl.RestoreVisualizationButtons();
        TaskButtons.EnableAll();
        GiveControlsBack(wParam);
        Data.SetNetworkDirty(0);
        if (ok)
            cfSensorConfig->NetworkParamsWritten();
        else
            cfSensorConfig->NetworkParamsRefused();
        RestoreCursor();
        cfAdminConfig->UpdateButtons(1);
        break;
    case MSG_SET_LASERMODE:
    case MSG_SET_EXTPARAMSWITCHING:
    case MSG_SET_TRIGGERDEBOUNCE:
        // The tree marks the products by the switch, so a refused value is
        // given back before the tree is drawn.
        if (!ok)
            cfSensorConfig->SwitchRefused();
        cfAdminConfig->FillTree();
        if (ok) {
            cfSensorConfig->ShowGlobalSettings();
            cfSensorConfig->EnableCommonTab();
        }
        break;
    case MSG_GETGLOBALSETTINGS:
        GiveControlsBack(wParam);
        cfAdminConfig->UpdateButtons(1);
        if (ok)
            cfSensorConfig->ShowGlobalSettings();
        break;
    case MSG_GET_PROGRAM:
        bProgramTask = true;
        UIControl.SetUiMode(ViewTaskProgram);
        cfProg->ShowProgramAndUnit();
        TaskButtons.EnableAll();
        UIControl.EnableNavigation(true);
        UIControl.RestoreVisualizationButtons();
        break;
    case MSG_GET_FRONTENDPARAM:
        // A read that stopped midway has left what was read before, maybe
        // another product's front end.
        if (cError::IsError(static_cast<int>(lParam)))
            cfFrontendConf->ShowNothingRead();
        else
            cfFrontendConf->ShowFrontendData();
        UIControl.RestoreVisualizationButtons();
        GiveControlsBack(wParam);
        UIControl.EnableNavigation(true);
        TaskButtons.EnableAll();
        StartVideo();
        cf2DView->ctrlLabMessage->clear();
        break;
    case MSG_SET_FRONTENDPARAM:
    case MSG_SET_AVERAGE_DETERMINATION:
        if (!ok && wParam == MSG_SET_FRONTENDPARAM)
            cfFrontendConf->FrontendRecordRefused();
        else if (!ok)
            cfFrontendConf->SettingRefused(wParam);
        cfFrontendConf->ShowFrontendData();
        GiveControlsBack(wParam);
        EnableTaskArea();
        break;
    case MSG_RESET_FRONTEND:
    case MSG_GET_TRIGGER:
    case MSG_AUTOEXPOSURE:
        ThreadCall(MSG_GET_FRONTENDPARAM);
        break;
    case MSG_SET_TRIGGER:
        if (!ok)
            cfFrontendConf->SettingRefused(wParam);
        GiveControlsBack(wParam);
        cfFrontendConf->ShowTriggerMode();
        break;
    case MSG_SET_MEDIAN:
    case MSG_SET_MEAN:
        if (!ok)
            cfFrontendConf->SettingRefused(wParam);
        TaskButtons.EnableAll();
        GiveControlsBack(wParam);
        EnableTaskArea();
        break;
    case MSG_GET_IMGPARAMS:
        TaskButtons.EnableAll();
        UnlockUserInterface();
        UIControl.RestoreVisualizationButtons();
        UIControl.EnableNavigation(true);
        GiveControlsBack(wParam);
        cfImgDefinition->ShowImageDefinition();
        RestoreCursor();
        ProgressStatus.Stop();
        if (!cfImgDefinition->bKeepVisualization)
            UIControl.SetVisualizationMode(VisIntensity);
        else
            cfImgDefinition->bKeepVisualization = 0;
        if (cfImgDefinition->bShowSegmentation) {
            UIControl.SetVisualizationMode(VisSegmented);
            cfImgDefinition->bShowSegmentation = 0;
        }
        break;
    case MSG_TEACH_REFERENCE_OBJECT:
    case MSG_TEACH_REFERENCE_PLANE:
        // The teaching has ended, and with it its message.
        UIControl.SetStatusHint(0);
        ThreadCall(MSG_GET_IMGPARAMS);
        break;
    case MSG_SET_REFERENCE_OBJECT:
    case MSG_SET_REFERENCE_PLANE:
    case MSG_SET_SEGMENTS:
        ThreadCall(MSG_GET_IMGPARAMS);
        break;
    case MSG_START_UPDATE:
        UpdateFinished(static_cast<int>(lParam));
        error = false;
        break;
    case MSG_IMAGEMODE_FILE:
    case MSG_IMAGEMODE_SENSOR:
        // Refused: the button shows the source the sensor still sends from.
        if (failed) {
            const QSignalBlocker quiet(ctrlBtnTestImage);
            ctrlBtnTestImage->setChecked(wParam == MSG_IMAGEMODE_SENSOR);
        }
        break;
    case MSG_SET_DELAY:
        TaskButtons.EnableAll();
        GiveControlsBack(wParam);
        UIControl.EnableNavigation(true);
        UIControl.RestoreVisualizationButtons();
        break;
    case MSG_GETMONITORDATA:
        TaskButtons.EnableAll();
        GiveControlsBack(wParam);
        UIControl.EnableNavigation(true);
        UIControl.RestoreVisualizationButtons();
        cfMonitorMode->ShowParametersTab();
        if (ViewState == ViewParameterOverview && !bMonitorRequested) {
            UIControl.SetUiMode(ViewTaskFrontend);
        } else {
            cf2DView->SelectedROI = -1;
            bMonitorRunning = true;
            UIControl.SelectMainMode(MainModeMonitor);
            UIControl.SetStatusHint(kTextMonitorRunning);
            UIControl.SetToolBar3DEnabled(false);
            // A live start that failed has shown the not-connected view.
            if (StartVideo() < 0)
                break;
            UIControl.SetUiMode(ViewMonitor);
            if (ctrlBtnVisOutputs->isChecked())
                UIControl.SetVisualizationMode(VisIntensity);
            if (Error.Is7004Raised()) {
                cfMonitorMode->ClearParameters();
                UIControl.SetStatusText(3, QString());
            } else {
                cfMonitorMode->ShowParameters();
                const QString caption = LanguageRes ? LanguageRes->GetLanguageText(kTextMonitorProduct) : QString();
                UIControl.SetStatusText(3, caption + QLatin1Char(' ') + ShortenText(SensorState.ActiveProductName, 22));
            }
        }
        RestoreCursor();
        break;
    default:
        if (IsIOConfigResult(wParam)) {
            UIControl.RestoreVisualizationButtons();
            ctrlBtnVisOutputs->setChecked(true);
            ctrlBtnVisOutputs->show();
            UIControl.ShowWorkArea(WorkAreaIOMonitor);
            UIControl.SetVisualizationMode(VisOutputsWithMonitor);
            if (wParam == MSG_SET_IOCONFIG_CONTROLMODE && cError::IsError(static_cast<int>(lParam)))
                cfIOConfig->ControlModeRefused();
            if (lParam != vqs::kNothingNew)
                Error.ShowError(static_cast<int>(lParam));
            error = false;
            // A report that ended the connection ends the row: the window
            // shows the not-connected view, and the task it would build
            // again would send to a sensor that is gone.
            if (ConnectionEndTold()) {
                GiveControlsBackAfterTheEnd(wParam);
                break;
            }
            UIControl.SetStatusText(4, QString());
            GiveControlsBack(wParam);
            UIControl.SetUiMode(ViewTaskIOConfig);
            // An outputs read that stopped midway has left what was read
            // before in the records, maybe another product's points.
            if (wParam == MSG_GET_IOCONFIGS && cError::IsError(static_cast<int>(lParam)))
                cfIOConfig->ShowNothingRead();
            else
                cfIOConfig->ShowIOConfig();
            TaskButtons.EnableAll();
            UIControl.EnableNavigation(true);
            UIControl.RestoreVisualizationButtons();
            ctrlBtnVisOutputs->setEnabled(true);
            UnlockUserInterface();
            cf2DView->ctrlLabMessage->clear();
            RestoreCursor();
            ProgressStatus.Stop();
        }
        break;
    }
}

int VizMain::PictureCase(std::intptr_t lParam, bool& error)
{
    const QScopedValueRollback<bool> serving(m_servingPicture, true);
    if (bMonitorRequested) {
        bMonitorRequested = false;
        UIControl.SetStatusText(4, QString());
    }
    PictureLoop.Disarm();
    // A picture that arrives after the return to the not-connected state
    // changes nothing there.
    if (ViewState == ViewNotConnected) {
        bPictureInFlight = false;
        error = false;
        return 0;
    }
    const int state = Data.SensorStateCode;
    Error.CheckCriticalState(state);
    if (state < vqs::kStateMonitorMessage)
        Error.ShowError(state);
    else
        error = false;

    if (ViewState == ViewMonitor && Error.Is7004Raised()) {
        if (!Data.bProductActive)
            cfMonitorMode->ClearParameters();
        ResultOutput.ShowOutputStates(false);
        ResultOutput.ShowProcessValueLabels(false);
    } else {
        UpdateResultPanel();
    }
    const bool outputsDown = ctrlBtnVisOutputs->isChecked();
    if (ViewState == ViewTaskIOConfig && outputsDown) {
        UIControl.SetVisualizationMode(VisOutputsKeepView);
        bPictureInFlight = false;
        return 0;
    }
    if (ViewState == ViewParameterOverview) {
        UIControl.SetUiMode(ViewParameterOverview);
        bPictureInFlight = false;
        return 0;
    }
    if (!Data.bROIEditing) {
        if (ViewState == ViewTaskIOConfig && outputsDown)
            UIControl.SetVisualizationMode(VisOutputsKeepView);
        else
            UIControl.ShowWorkArea(WorkAreaBackgroundWithVisualization);
        bPictureInFlight = false;
    }
    if (!bPictureInFlight) {
        error = false;
        return 0;
    }
    if (lParam == vqs::kNoImageServer || lParam == vqs::kNoPicture) {
        error = false;
        ctrlBtnSaveImage->setEnabled(false);
        ctrlBtnSaveData->setEnabled(false);
        bPictureInFlight = false;
        return 0;
    }
    int drawn = 0;
    switch (UIControl.VisualizationMode.load()) {
    case VisIntensity:
        drawn = cf2DView->DrawIntensityImage2D();
        UIControl.ShowWorkArea(WorkArea2DView);
        if (cf2DView->HasExaminedPixel())
            cf2DView->ShowPixelInfo(1);
        break;
    case VisSegmented:
        drawn = cf2DView->DrawIntensityImage2D();
        UIControl.ShowWorkArea(WorkArea2DView);
        break;
    case VisDistance:
        drawn = cf2DView->DrawDistanceImage2D();
        UIControl.ShowWorkArea(WorkArea2DView);
        if (cf2DView->HasExaminedPixel())
            cf2DView->ShowPixelInfo(2);
        break;
    case VisOutputsWithMonitor:
    case VisOutputsKeepView:
        // The output logic has no picture of its own. One that arrives before
        // the outputs task's layout is set (while the box of its refused read
        // is open, say) leaves the I/O monitor in its place.
        error = false;
        bPictureInFlight = false;
        return 0;
    default:
        drawn = lParam == vqs::kNothingNew ? DrawHeldPicture3D() : DrawPicture3D();
        UIControl.ShowWorkArea(WorkArea3DView);
        break;
    }
    if (drawn == 0 || drawn == kResultPictureNoNumber) {
        ctrlBtnSaveData->setEnabled(UIControl.VisualizationMode != VisPerspective);
        ctrlBtnSaveImage->setEnabled(true);
        error = false;
    } else {
        error = true;
    }
    bPictureInFlight = false;
    return drawn;
}

int VizMain::DrawPicture3D()
{
    QThread::msleep(5);
    const int drawn = cf3DView->Draw3DImage();
    QThread::msleep(25);
    return drawn;
}

int VizMain::DrawHeldPicture3D()
{
    // The sensor had nothing new, so the view's buffer still holds the
    // picture on the screen; the waits that frame a drawing are spent only
    // when something else the drawing reads (norming, angles) has changed.
    const std::uint64_t before = cf3DView->PicturesDrawn();
    const int drawn = cf3DView->Draw3DImage();
    if (cf3DView->PicturesDrawn() != before)
        QThread::msleep(25);
    return drawn;
}
