#include "fMain.h"

#include "BoundedSensorSteps.h"
#include "CommandCodes.h"
#include "FormKit.h"
#include "GuiHandOver.h"
#include "SystemInfo.h"
#include "ThreadPriority.h"
#include "cCommThread.h"
#include "cImageTransmission.h"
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
#include "fSplash.h"
#include "fStartHint.h"
#include "vqs510comm.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QToolButton>

VizMain* cfMain = nullptr;

namespace {

constexpr int kDefaultTextMessageCaption = 20010;
// The program's end takes at most about a second with a sensor that stopped
// answering: the pause for a picture under way, and the bound of the calls
// that part from the sensor.
constexpr unsigned long kEndPictureSettleMs = 100;
constexpr int kEndPartingBoundMs = 600;

} // namespace

VizMain::VizMain(const VizMainOptions& options, QWidget* parent)
    : QMainWindow(parent), Registry(options.registryFile), LogFile(std::make_unique<cLogFile>())
{
    setObjectName(QStringLiteral("VizMain"));
    cfMain = this;
    platform::GuiHandOver::Reset();
    TerminateApplication = [] { QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection); };
    FixedWaits = options.fixedWaits;
    ProgramFolder = options.programFolder.isEmpty() ? QCoreApplication::applicationDirPath() : options.programFolder;
    // Every form and dialog is laid out for the forms' standard font: this
    // window (built before the application's font changes) and the dialogs
    // made after it.
    InstallFormFontStandIns();
    QApplication::setFont(StandardFormFont());
    setFont(StandardFormFont());
    BuildForm();
    FormCreate();
    try {
        StartUp(options);
    } catch (...) {
        // A start that fails (a tuning value that is no number) frees what it
        // loaded; no worker thread runs yet.
        delete LanguageRes;
        delete DefaultRes;
        delete GraphicRes;
        cfMain = nullptr;
        throw;
    }
}

VizMain::~VizMain()
{
    delete StartHint;
    StartHint = nullptr;
    SetBusyCursor();
    ctrlPanMessage->show();
    // A command that still waits on the sensor would keep the end waiting
    // for its call limit, and the sensor is then not asked to part politely
    // either: its connection is closed, so the call returns at once.
    if (bCommandRunning)
        CloseAllConnections();
    if (SensorInterface.Connected) {
        bPictureInFlight = false;
        QThread::msleep(kEndPictureSettleMs);
        // A sensor that answers leaves live pictures and edit mode before it
        // is disconnected; one that stopped answering must not hold the end
        // (and the instance lock) for each call's limit in turn.
        const bool live = bLiveImageMode;
        int disconnect = 0;
        RunSensorStepsWithin([live, &disconnect] {
            if (live)
                StopLiveImageServer();
            disconnect = cSensorInterface::LeaveEditModeAndDisconnect();
        }, kEndPartingBoundMs);
        SensorInterface.DisconnectEnded(disconnect);
    }
    StopWorkerThreads();
    delete LanguageRes;
    delete DefaultRes;
    delete GraphicRes;
    LanguageRes = DefaultRes = GraphicRes = nullptr;
    Graphics = T_LoadedGraphics();
    LogFile.reset();
    RestoreCursor();
    if (cfMain == this)
        cfMain = nullptr;
}

int VizMain::CreateCommThread(QThread::Priority priority)
{
    if (m_commThread)
        m_commThread->Stop();
    m_commThread = std::make_unique<cCommThread>(this);
    platform::StartThread(*m_commThread, priority);
    return ReportThreadStart(*m_commThread, QStringLiteral("Communication thread"));
}

int VizMain::ReportThreadStart(const QThread& thread, const QString& name)
{
    if (thread.isRunning() || !thread.isFinished()) {
        LogFile->Write(0, QStringLiteral("-> ") + name + QStringLiteral(" initialized"));
        return 0;
    }
    LogFile->Write(0, QStringLiteral("-> ") + name + QStringLiteral(" initializing failure"));
    QString lowered = name;
    lowered[0] = lowered[0].toLower();
    ReportThreadFailure(QStringLiteral("Unable to initialize ") + lowered + QStringLiteral(" !"));
    return -1;
}

void VizMain::ReportThreadFailure(const QString& what)
{
    LogFile->Write(4, QStringLiteral("-> ") + what);
    platform::MessageBoxRequest request;
    request.text = what;
    request.caption = Error.Caption;
    request.icon = platform::BoxIcon::Error;
    platform::Dialogs().ShowMessage(request);
    TerminateApplication();
}

void VizMain::StopWorkerThreads()
{
    // A worker that waits for the GUI thread must not keep this one waiting.
    platform::GuiHandOver::BeginShutdown();
    if (m_commThread) {
        m_commThread->Stop();
        m_commThread.reset();
    }
    StopImageThread();
}

void VizMain::SetBusyCursor()
{
    if (QGuiApplication::overrideCursor())
        QGuiApplication::changeOverrideCursor(Graphics.BusyCursor);
    else
        QGuiApplication::setOverrideCursor(Graphics.BusyCursor);
}

void VizMain::RestoreCursor()
{
    while (QGuiApplication::overrideCursor())
        QGuiApplication::restoreOverrideCursor();
}

void VizMain::ThreadCall(int code)
{
    if (code == 0)
        return;
    constexpr int kTextReadingSensor = 3615;
    constexpr int kTextTeachObject = 3623;
    constexpr int kTextTeachFull = 3624;
    constexpr int kTextTeachMoveNot = 3626;
    constexpr int kTextTeachPlane = 3622;
    constexpr int kTextTeachEmpty = 3625;
    const int evaluation = Data.ProgramMode;
    const bool level = evaluation >= 4 && evaluation <= 6;
    if (code == 10002) {
        UIControl.SetStatusHint(kTextReadingSensor);
    } else if (code == 10253) {
        UIControl.SetStatusHint(evaluation == 0 ? kTextTeachObject : level ? kTextTeachFull : 0);
        UIControl.SetStatusHint(kTextTeachMoveNot);
    } else if (code == 10254) {
        UIControl.SetStatusHint(evaluation == 0 ? kTextTeachPlane : level ? kTextTeachEmpty : 0);
    }
    SetBusyCursor();
    if (LogFile->IsVerbose())
        LogFile->Write(0, QStringLiteral("ThreadCall(") + CommandName(code) + QStringLiteral(")"));
    const bool longRunning = code == 10055 || code == 10056 || code == 10103 || code == 10253 || code == 10254
        || code == 10260;
    if (longRunning)
        ctrlCommTimeOut->stop();
    else
        ctrlCommTimeOut->start();
    if (code == 10000) {
        ++m_connectionNumber;
        UIControl.EnableNavigation(false);
        UIControl.SuspendVisualizationButtons();
        TaskButtons.DisableButtons();
        LockUserInterface();
        cfBookmark->setEnabled(false);
        if (NetScan)
            NetScan->setEnabled(false);
        // The locked look is painted before the connect blocks the thread.
        QCoreApplication::processEvents();
    }
    PendingCommand = code;
    if (m_commThread)
        m_commThread->Resume();
}

void VizMain::LockUserInterface()
{
    SetBusyCursor();
    UIControl.EnableNavigation(false);
    for (QMenu* menu : {mMainFile, mMainHelp, mMainSettings, mMainConnection})
        menu->menuAction()->setEnabled(false);
    ctrlPnlTitle->setEnabled(false);
    cf2DView->setEnabled(false);
    cf3DView->setEnabled(false);
    bUiLocked = true;
}

void VizMain::UnlockUserInterface()
{
    UIControl.EnableNavigation(bProgramTask);
    for (QMenu* menu : {mMainFile, mMainHelp, mMainSettings, mMainConnection})
        menu->menuAction()->setEnabled(true);
    ctrlPnlTitle->setEnabled(true);
    cf2DView->setEnabled(true);
    cf3DView->setEnabled(true);
    bUiLocked = false;
}

void VizMain::ctrlTmrCriticalErrorTimer()
{
    Error.ClearCriticalState();
    ctrlPnlCritialError->hide();
    ctrlTmrCriticalError->stop();
}

void VizMain::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (m_shown)
        return;
    m_shown = true;
    FormShow();
}

void VizMain::FormShow()
{
    if (FixedWaits)
        QThread::msleep(1000);
    delete Splash;
    Splash = nullptr;
    ApplyLanguageTexts();
    if (platform::System().ScreenDpi() != 96 && Registry.ReadCommonValue(QStringLiteral("ShowHint")) == QLatin1String("1")
        && StartHint) {
        StartHint->setWindowTitle(Error.Caption);
        if (StartHint->exec() != 1) {
            TerminateApplication();
            return;
        }
    }
    emit FormShown();
}

// The current connection is a stored bookmark: a sensor connected from the
// scan's list that is none is not remembered as the last connection.
bool VizMain::IsBookmarkNameSet() const
{
    return cfBookmark->IsStoredBookmark(cfBookmark->CurrentConnection.Name);
}
