// Live pictures: switching live mode, the picture thread and its watchdog,
// what is shown (visualization buttons, norming, the 3D tool bar), saving the
// shown picture or its values, and the debug panel.

#include "fMain.h"

#include "CommandCodes.h"
#include "DialogService.h"
#include "GuiHandOver.h"
#include "cImageTransmission.h"
#include "cMisc.h"
#include "cRessource.h"
#include "f2DView.h"
#include "f3DView.h"
#include "MainWindowModes.h"
#include "vqs510comm.h"

#include <QCoreApplication>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <chrono>

namespace {

constexpr int kTextServerNotStarted = 4002;
constexpr int kTextSaveImageTitle = 3300;
constexpr int kTextSaveImageFilter = 3301;
constexpr int kTextSaveImageExtension = 3302;
constexpr int kImageTimeout = -11080;
// The 3D view's main panel in its two layouts, and the frame with its options folded.
constexpr int kStandardViewHeight = 369;
constexpr int kEnlargedViewHeight = 613;
constexpr int kFoldedViewWidth = 498;

// Builds a log line such as "Stateflag: bLiveImageMode = true".
QString Flag(const char* name, bool value)
{
    return QStringLiteral("Stateflag: ") + QLatin1String(name) + (value ? QStringLiteral(" = true") : QStringLiteral(" = false"));
}

// A new render mode shows at once, also while no new picture comes.
void ChooseRenderMode(VizMain& main, RenderMode3D mode)
{
    // Sets the byte that holds the mode, then has the 3D view repaint its scene at once.
    main.RenderMode3D = static_cast<std::uint8_t>(mode);
    main.cf3DView->RepaintScene();
}

} // namespace

// Any earlier picture thread is stopped first, so only one exists; the result is whatever
// ReportThreadStart returns for the new thread.
int VizMain::CreateImageThread(QThread::Priority priority)
{
    StopImageThread();
    m_imageThread = std::make_unique<cImageTransmission>(this, true);
    m_imageThread->Resume(priority);
    return ReportThreadStart(*m_imageThread, QStringLiteral("Image transmisssion thread"));
}

// A picture thread that the image watchdog ended fetches nothing more; one
// that never delivered a picture may hang in its first fetch.
void VizMain::RenewImageThread(bool alsoWithoutPicture)
{
    if (!m_imageThread)
        return;
    // IsTerminating covers a thread that the image watchdog ended through Terminate in
    // ctrlImgDataTimeoutTimer.
    const bool ended = m_imageThread->IsTerminating() || m_imageThread->isFinished();
    if (ended || (alsoWithoutPicture && !m_imageThread->bPictureDelivered))
        CreateImageThread(QThread::IdlePriority);
}

void VizMain::StopImageThread()
{
    if (!m_imageThread)
        return;
    // Stop runs before reset destroys the object.
    m_imageThread->Stop();
    m_imageThread.reset();
}

// Returns 0 when the server already runs or live mode is already on, 0 after a good start, and -1
// after a failure has been shown and the state reset to disconnected.
int VizMain::StartVideo()
{
    if (bImageServerIsRunning) {
        LogFile->Write(3, QStringLiteral("StartVideo - Stateflag: bImageServerIsRunning = true"));
        LogFile->Write(3, Flag("bLiveImageMode", bLiveImageMode));
        return 0;
    }
    if (bLiveImageMode) {
        LogFile->Write(3, QStringLiteral("StartVideo - Stateflag: bLiveImage = true"));
        return 0;
    }
    SetBusyCursor();
    const int result = StartLiveImageServer(Data.Network.VideoPort);
    // Any code above -7000 counts as a running server, even a non-zero one. For example, -6999
    // sets the flag and still takes the error path below.
    if (result > -7000)
        bImageServerIsRunning = true;
    LogFile->Write(0, QStringLiteral("StartLiveImageServer, returned with ") + QString::number(result));
    if (result != 0) {
        // The box says why as well: refused, silent, or the connection cut off.
        const int told = Error.ToldCode(result);
        platform::MessageBoxRequest request;
        request.text = (LanguageRes ? LanguageRes->GetLanguageText(kTextServerNotStarted) : QString())
            + QLatin1Char('\n') + Error.ReportText(told);
        request.caption = Error.Caption;
        request.icon = platform::BoxIcon::Error;
        request.owner = this;
        platform::Dialogs().ShowMessage(request);
        ResetToDisconnected();
        return -1;
    }
    bMonitorRunning = true;
    if (FixedWaits)
        QThread::msleep(300);
    // In the distance view the 2D view scales itself automatically; in the perspective view the 3D
    // view does the same and its tool bar is enabled.
    if (UIControl.VisualizationMode == VisDistance)
        cf2DView->ForceAutoRange = 1;
    // Passing false makes a new thread only if the old one has ended; when none exists, none is
    // made.
    RenewImageThread(false);
    // Live mode is on before the watchdog starts, because CheckImageWatchdog stops the watchdog
    // whenever live mode is off.
    bLiveImageMode = true;
    StartImageWatchdog();
    bPictureInFlight = false;
    if (UIControl.VisualizationMode == VisPerspective) {
        UIControl.SetToolBar3DEnabled(true);
        cf3DView->ForceAutoRange = 1;
    }
    return 0;
}

// Returns 0 when there is nothing to stop. When the server refuses, it returns -1 and stores the
// code in refusal; live mode is already off, while the server flag and the watchdog stay as they
// were.
int VizMain::StoppVideo(int* refusal)
{
    if (!BeginLiveStop())
        return 0;
    const int stopped = StopLiveImageServer();
    if (refusal)
        *refusal = stopped;
    return EndLiveStop(stopped);
}

bool VizMain::BeginLiveStop()
{
    if (!bImageServerIsRunning) {
        LogFile->Write(3, QStringLiteral("StoppVideo - Stateflag: bImageServerIsRunning = false"));
        LogFile->Write(3, Flag("bLiveImageMode", bLiveImageMode));
        return false;
    }
    if (!bLiveImageMode) {
        LogFile->Write(3, QStringLiteral("StoppVideo - Stateflag: bLiveImageMode = false"));
        return false;
    }
    SetBusyCursor();
    bLiveImageMode = false;
    // A fetch under way ends before the server stops. Its steps on this
    // thread run during the wait: held until after it, the fetch would end
    // on a stopped server and its message arrive in the next view.
    platform::GuiHandOver::ServeFor(100);
    return true;
}

int VizMain::EndLiveStop(int stopped)
{
    // On a refusal the busy cursor stays and bImageServerIsRunning stays true.
    if (stopped != 0)
        return -1;
    bImageServerIsRunning = false;
    StopImageWatchdog();
    LogFile->Write(0, QStringLiteral("StopLiveImageServer, returned with 0"));
    RestoreCursor();
    UIControl.SetToolBar3DEnabled(false);
    bPictureInFlight = false;
    return 0;
}

// Does nothing while timeouts are disabled; otherwise it ends live mode, asks the picture thread
// to terminate and reports the image timeout.
void VizMain::ctrlImgDataTimeoutTimer()
{
    if (!bTimeoutsEnabled)
        return;
    StopImageWatchdog();
    bLiveImageMode = false;
    if (m_imageThread)
        m_imageThread->Terminate();
    Error.ShowError(kImageTimeout);
}

void VizMain::StartImageWatchdog()
{
    // The current limits are published before the timer starts, so the stall watch judges against
    // the interval in force.
    PictureLoop.PublishStallLimits(StallLimitsNow());
    ctrlImgDataTimeout->start();
}

void VizMain::StopImageWatchdog()
{
    ctrlImgDataTimeout->stop();
    if (m_imageWatchdogRecheck)
        m_imageWatchdogRecheck->stop();
    PictureLoop.Disarm();
}

// A lapsed verdict is handled like the timeout itself. When no recheck time is left, the recheck
// timer stops. Otherwise the timer restarts after the rounded-up remainder, with at least 1 ms:
// 2.3 ms becomes 3 and 0.4 ms becomes 1.
void VizMain::CheckImageWatchdog()
{
    if (!bLiveImageMode) {
        StopImageWatchdog();
        return;
    }
    // A changed interval or a header's timing reaches the stall watch here
    // at the latest.
    PictureLoop.PublishStallLimits(StallLimitsNow());
    const PictureLoopWatch::T_Verdict verdict = PictureLoop.Judge(
        PictureLoopWatch::Clock::now(), std::chrono::milliseconds(ctrlImgDataTimeout->interval()));
    if (verdict.lapsed) {
        m_imageWatchdogRecheck->stop();
        ctrlImgDataTimeoutTimer();
        return;
    }
    if (verdict.recheckIn <= PictureLoopWatch::Clock::duration::zero()) {
        m_imageWatchdogRecheck->stop();
        return;
    }
    const auto ms = std::chrono::ceil<std::chrono::milliseconds>(verdict.recheckIn).count();
    m_imageWatchdogRecheck->start(static_cast<int>(std::max<long long>(1, ms)));
}

// Takes a snapshot of the timer interval, idle time, frame time and trigger mode.
PictureStallLimits VizMain::StallLimitsNow() const
{
    PictureStallLimits limits;
    limits.videoTimeoutMs = ctrlImgDataTimeout->interval();
    limits.idleTimeMs = Data.IdleTime;
    limits.frameTimeMs = Data.FrameTime;
    limits.triggerMode = Data.TriggerMode;
    return limits;
}

void VizMain::RequestPictureCase()
{
    // No picture case is asked for while a picture is being served.
    if (!m_servingPicture)
        PictureLoop.AskForPictureCase();
}

void VizMain::SetNormingButtons(bool automatic)
{
    // The same choice is checked in both the 2D and the 3D view, so the two views agree.
    bAutoNorming = automatic;
    (automatic ? cf2DView->ctrlBtnAutoNorming : cf2DView->ctrlBtnManualNorming)->setChecked(true);
    (automatic ? cf3DView->ctrlBtnAutoNorming : cf3DView->ctrlBtnManualNorming)->setChecked(true);
}

void VizMain::ctrlBtnVisSegmentedClick()
{
    if (ctrlBtnVisSegmented->isChecked())
        UIControl.SetVisualizationMode(VisSegmented);
}

void VizMain::ctrlBtnVisIntensityClick()
{
    if (!ctrlBtnVisIntensity->isChecked())
        return;
    UIControl.SetVisualizationMode(VisIntensity);
    // Switching to intensity marks the result data as valid.
    Data.bResultValid = 1;
}

void VizMain::ctrlBtnVisDistanceClick()
{
    if (!ctrlBtnVisDistance->isChecked())
        return;
    QThread::msleep(50);
    UIControl.SetVisualizationMode(VisDistance);
}

void VizMain::ctrlBtnVisPerspectiveClick()
{
    if (!ctrlBtnVisPerspective->isChecked())
        return;
    UIControl.SetVisualizationMode(VisPerspective);
    QThread::msleep(50);
    // The 3D options are unfolded and enabled, and the standard view is checked. In the task IO
    // config view the options button is clicked once more.
    cf3DView->UnfoldOptions();
    cf3DView->ctrlBtnOptions->setEnabled(true);
    ctrlBtnStdView->setChecked(true);
    if (ViewState == ViewTaskIOConfig)
        cf3DView->ctrlBtnOptions->click();
}

void VizMain::ctrlBtnVisOutputsClick()
{
    if (ctrlBtnVisOutputs->isChecked())
        UIControl.SetVisualizationMode(VisOutputsWithMonitor);
}

void VizMain::ctrlBtnSmoothClick() { ChooseRenderMode(*this, RenderMode3D::Filled); }
void VizMain::ctrlBtnMeshesClick() { ChooseRenderMode(*this, RenderMode3D::Mesh); }
void VizMain::ctrlBtnLinesClick() { ChooseRenderMode(*this, RenderMode3D::Lines); }
void VizMain::ctrlBtnPeaksClick() { ChooseRenderMode(*this, RenderMode3D::Points); }

void VizMain::ctrlBtnStdViewClick()
{
    // The panel height tells the layout apart: 369 means the standard layout is already shown.
    if (cf3DView->ctrlPanMain->height() == kStandardViewHeight)
        return;
    cf3DView->SetFullView(false);
    if (ViewState == ViewTaskIOConfig)
        cf3DView->ctrlBtnOptions->click();
}

void VizMain::ctrlBtnFullViewClick()
{
    if (cf3DView->ctrlPanMain->height() == kEnlargedViewHeight)
        return;
    // A width of 498 means the options are folded, so they are unfolded before the view is
    // enlarged.
    if (cf3DView->width() == kFoldedViewWidth)
        cf3DView->UnfoldOptions();
    cf3DView->SetFullView(true);
}

void VizMain::ctrlBtnSaveImageClick()
{
    platform::FileDialogRequest request;
    request.save = true;
    request.owner = this;
    if (LanguageRes) {
        request.caption = LanguageRes->GetLanguageText(kTextSaveImageTitle);
        request.filter = LanguageRes->GetLanguageText(kTextSaveImageFilter);
        request.extension = LanguageRes->GetLanguageText(kTextSaveImageExtension);
    }
    const QString fileName = platform::Dialogs().ChooseFile(request);
    if (fileName.isEmpty())
        return;
    if (UIControl.VisualizationMode == VisPerspective) {
        // In the perspective view, a user event is sent and handled synchronously before the save;
        // the bitmap is taken one second later. The file name is captured by value, and this as
        // context keeps the lambda from running after the window is gone.
        platform::WmUserEvent message(10400, 0);
        QCoreApplication::sendEvent(this, &message);
        QTimer::singleShot(1000, this, [this, fileName] {
            const int result = SaveViewBitmap(fileName, cf3DView->ViewBitmap());
            if (result != 0)
                Error.ShowError(result);
        });
        return;
    }
    // Any non-zero result code from saving is shown through Error.
    const int result = SaveViewBitmap(fileName, cf2DView->ScreenPicture);
    if (result != 0)
        Error.ShowError(result);
}

void VizMain::ctrlBtnSaveDataClick()
{
    // Only raises the request flag; no data is saved here.
    SaveDataRequest = true;
}

void VizMain::ctrlBtnTestImageClick()
{
    // File mode is chosen only when the button is checked and a sensor is connected; otherwise
    // sensor mode is chosen, also when the button is checked but nothing is connected.
    if (ctrlBtnTestImage->isChecked() && SensorInterface.Connected)
        ThreadCall(MSG_IMAGEMODE_FILE);
    else
        ThreadCall(MSG_IMAGEMODE_SENSOR);
}

void VizMain::ctrlBtnLogOutputsClick()
{
    // The header is written after logging is enabled, and the trailer before it is disabled, so
    // both reach the log.
    if (ctrlBtnLogOutputs->isChecked()) {
        LogFile->SetEnabled(true);
        LogFile->SetVerbose(true);
        LogFile->WriteHeader();
    } else {
        LogFile->WriteTrailer();
        LogFile->SetEnabled(false);
        LogFile->SetVerbose(false);
    }
}
