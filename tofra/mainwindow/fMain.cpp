#include "fMain.h"

#include "CommandCodes.h"
#include "GuiHandOver.h"
#include "cCommThread.h"
#include "f2DView.h"
#include "fAdminConfig.h"
#include "fBookmark.h"
#include "fIOConfig.h"
#include "fIOMonitor.h"
#include "fImgDefinition.h"

VizMain::VizMain(QWidget* parent)
    : QMainWindow(parent), LogFile(std::make_unique<cLogFile>())
{
    setObjectName(QStringLiteral("cfMain"));
    platform::GuiHandOver::Reset();
    cfAdminConfig = new VizAdminConfig(this);
    cfBookmark = new VizBookmark(this);
    cfImgDefinition = new VizImgDefinition(this);
    cfIOConfig = new VizIOConfig(this);
    cfIOMonitor = new VizIOMonitor(this);
    cf2DView = new Viz2DView(this);
}

VizMain::~VizMain()
{
    StopWorkerThreads();
}

int VizMain::CreateCommThread(QThread::Priority priority)
{
    m_commThread = std::make_unique<cCommThread>(this);
    m_commThread->start(priority);
    return m_commThread->isRunning() || !m_commThread->isFinished() ? 0 : -1;
}

void VizMain::StopWorkerThreads()
{
    // A worker that waits for the GUI thread must not keep this one waiting.
    platform::GuiHandOver::BeginShutdown();
    if (m_commThread) {
        m_commThread->Stop();
        m_commThread.reset();
    }
}

void VizMain::ThreadCall(int code)
{
    if (code == 0)
        return;
    PendingCommand = code;
    if (m_commThread)
        m_commThread->Resume();
}

void VizMain::LockUserInterface()
{
    bUiLocked = true;
}

void VizMain::UnlockUserInterface()
{
    bUiLocked = false;
}

bool VizMain::event(QEvent* event)
{
    if (event->type() == platform::WmUserEvent::EventType()) {
        WinHandler(*static_cast<platform::WmUserEvent*>(event));
        return true;
    }
    return QMainWindow::event(event);
}

void VizMain::WinHandler(const platform::WmUserEvent& message)
{
    if (IsCommandCompletion(message.WParam()))
        bCommandRunning = false;
}
