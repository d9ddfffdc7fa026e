// The main window's controls, placed as the form places them (client pixels):
// the tool bar along the top, the image buttons, task buttons, visualization,
// navigation and results on the left, the work area (2D and 3D view, product
// page, bookmarks, I/O monitor, background picture) at 312, 42 and the page
// frames of the tasks below it at 312, 415.

#include "fMain.h"

#include "FormKit.h"
#include "StatusBarPanel.h"
#include "f2DView.h"
#include "f3DView.h"
#include "fAdminConfig.h"
#include "fBookmark.h"
#include "fFrontendConf.h"
#include "fIOConfig.h"
#include "fIOMonitor.h"
#include "fImgDefinition.h"
#include "fMonitorMode.h"
#include "fProg.h"
#include "fSensorConfig.h"

#include <QAction>
#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>

namespace {

// Eight status bar panel widths, in panel order; BuildStatusBar passes entry i to panel i as its
// first constructor argument.
constexpr int kStatusPanelWidths[8] = {25, 60, 190, 135, 25, 225, 100, 50};

// Places a 30 by 30 auto-raised tool button through Place under the given name; the button is
// checkable only when asked.
QToolButton* MakeToolButton(QWidget* parent, const char* name, int left, int top, bool checkable = false)
{
    auto* button = Place(new QToolButton(parent), name, left, top, 30, 30);
    button->setCheckable(checkable);
    button->setAutoRaise(true);
    return button;
}

QFrame* MakePanel(QWidget* parent, const char* name, int left, int top, int width, int height)
{
    auto* panel = Place(new QFrame(parent), name, left, top, width, height);
    panel->setFrameShape(QFrame::StyledPanel);
    return panel;
}

// The menu gets an empty title, and the same object name goes on the menu and on the action that
// shows it in the bar, so a name lookup finds either one.
QMenu* MakeMenu(QMenuBar* bar, const char* name)
{
    QMenu* menu = bar->addMenu(QString());
    menu->setObjectName(QLatin1String(name));
    menu->menuAction()->setObjectName(QLatin1String(name));
    return menu;
}

QAction* MakeItem(QMenu* menu, const char* name)
{
    QAction* item = menu->addAction(QString());
    item->setObjectName(QLatin1String(name));
    return item;
}

} // namespace

// Menus come first, then the tool bar, left column, work area and status bar. ConnectHandlers and
// BuildLiveControls run last, after every control and timer above exists. Only the communication
// timeout and the critical-error timer are connected here; no interval is set on the two timeout
// timers.
void VizMain::BuildForm()
{
    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("ctrlPanClient"));
    setCentralWidget(client);
    BuildMenus();
    BuildToolBar(client);
    BuildLeftColumn(client);
    BuildWorkArea(client);
    BuildStatusBar();

    ctrlCommTimeOut = new QTimer(this);
    ctrlCommTimeOut->setObjectName(QStringLiteral("ctrlCommTimeOut"));
    ctrlImgDataTimeout = new QTimer(this);
    ctrlImgDataTimeout->setObjectName(QStringLiteral("ctrlImgDataTimeout"));
    ctrlTmrCriticalError = new QTimer(this);
    ctrlTmrCriticalError->setObjectName(QStringLiteral("ctrlTmrCriticalError"));
    // The timer is single-shot, so each start fires it once, two seconds later.
    ctrlTmrCriticalError->setInterval(2000);
    ctrlTmrCriticalError->setSingleShot(true);
    connect(ctrlCommTimeOut, &QTimer::timeout, this, &VizMain::ctrlCommTimeOutTimer);
    connect(ctrlTmrCriticalError, &QTimer::timeout, this, &VizMain::ctrlTmrCriticalErrorTimer);
    ConnectHandlers();
    BuildLiveControls();
}

// The File menu holds sensor update, a separator and end. Connection holds connect and IP address,
// Settings holds the Language submenu, and Help holds help, a separator and about. Sensor update,
// connect and help start disabled.
void VizMain::BuildMenus()
{
    QMenuBar* bar = menuBar();
    mMainFile = MakeMenu(bar, "mMainFile");
    mSensorUpdate = MakeItem(mMainFile, "mSensorUpdate");
    mMainFile->addSeparator();
    mMainEnd = MakeItem(mMainFile, "mMainEnd");
    mMainConnection = MakeMenu(bar, "mMainConnection");
    mConnect = MakeItem(mMainConnection, "mConnect");
    mMainIPAddress = MakeItem(mMainConnection, "mMainIPAddress");
    mMainSettings = MakeMenu(bar, "mMainSettings");
    // This submenu sits inside a menu rather than in the bar, so MakeMenu does not apply; only the
    // submenu gets the name, not its action.
    mMainLanguage = mMainSettings->addMenu(QString());
    mMainLanguage->setObjectName(QStringLiteral("mMainLanguage"));
    mMainHelp = MakeMenu(bar, "mMainHelp");
    mSDHelp = MakeItem(mMainHelp, "mSDHelp");
    mSDHelp->setEnabled(false);
    mMainHelp->addSeparator();
    mMainAbout = MakeItem(mMainHelp, "mMainAbout");
    mSensorUpdate->setEnabled(false);
    mConnect->setEnabled(false);
}

void VizMain::BuildToolBar(QWidget* area)
{
    // The tool bar is a 1024 by 40 panel across the top, and every button sits 5 pixels down in
    // it.
    auto* bar = MakePanel(area, "ctrlPanToolBar", 0, 0, 1024, 40);
    int x = 4;
    // Returns the next left edge and then advances by 32, a 30-pixel button plus 2 pixels. The gap
    // adds space before a new group. Trace: connect at 4, disconnect at 36, next(10) puts
    // new-parameter at 78, and delete-parameter at 110.
    auto next = [&x](int gap = 0) {
        const int left = x + gap;
        x = left + 32;
        return left;
    };
    ctrlBtnConnect = MakeToolButton(bar, "ctrlBtnConnect", next(), 5);
    ctrlBtnDisconnect = MakeToolButton(bar, "ctrlBtnDisconnect", next(), 5);
    ctrlBtnNewParam = MakeToolButton(bar, "ctrlBtnNewParam", next(10), 5);
    ctrlBtnDelParam = MakeToolButton(bar, "ctrlBtnDelParam", next(), 5);
    ctrlBtnLoadFromDevice = MakeToolButton(bar, "ctrlBtnLoadFromDevice", next(), 5);
    ctrlBtnStoreToDevice = MakeToolButton(bar, "ctrlBtnStoreToDevice", next(), 5);
    ctrlBtnSaveImage = MakeToolButton(bar, "ctrlBtnSaveImage", next(10), 5);
    ctrlBtnSaveData = MakeToolButton(bar, "ctrlBtnSaveData", next(), 5);
    ctrlBtnStdView = MakeToolButton(bar, "ctrlBtnStdView", next(10), 5, true);
    ctrlBtnFullView = MakeToolButton(bar, "ctrlBtnFullView", next(), 5, true);
    // Grid is checkable but joins neither group below, so it toggles on its own.
    ctrlBtnGrid = MakeToolButton(bar, "ctrlBtnGrid", next(10), 5, true);
    ctrlBtnSmooth = MakeToolButton(bar, "ctrlBtnSmooth", next(), 5, true);
    ctrlBtnMeshes = MakeToolButton(bar, "ctrlBtnMeshes", next(), 5, true);
    ctrlBtnLines = MakeToolButton(bar, "ctrlBtnLines", next(), 5, true);
    ctrlBtnPeaks = MakeToolButton(bar, "ctrlBtnPeaks", next(), 5, true);
    ctrlBtnAddROI = MakeToolButton(bar, "ctrlBtnAddROI", next(10), 5);
    ctrlBtnDuplROI = MakeToolButton(bar, "ctrlBtnDuplROI", next(), 5);
    ctrlBtnDelROI = MakeToolButton(bar, "ctrlBtnDelROI", next(), 5);
    // Help is pinned 40 pixels from the right edge, whatever x has reached.
    ctrlBtnHelp = MakeToolButton(bar, "ctrlBtnHelp", 1024 - 40, 5);
    // One of the two layouts and one of the four render modes is down at a time.
    auto* layouts = new QButtonGroup(bar);
    for (QToolButton* b : {ctrlBtnStdView, ctrlBtnFullView})
        layouts->addButton(b);
    auto* renderModes = new QButtonGroup(bar);
    for (QToolButton* b : {ctrlBtnSmooth, ctrlBtnMeshes, ctrlBtnLines, ctrlBtnPeaks})
        renderModes->addButton(b);
    // The form opens in the standard layout with the smooth render mode down.
    ctrlBtnStdView->setChecked(true);
    ctrlBtnSmooth->setChecked(true);
    // The parameter, save and ROI buttons start disabled. Connect, disconnect, the view and render
    // buttons, and help start enabled.
    for (QToolButton* b : {ctrlBtnNewParam, ctrlBtnDelParam, ctrlBtnLoadFromDevice, ctrlBtnStoreToDevice,
                           ctrlBtnSaveImage, ctrlBtnSaveData, ctrlBtnAddROI, ctrlBtnDuplROI, ctrlBtnDelROI})
        b->setEnabled(false);
}

// The left panels are 310 wide and stacked with 4-pixel gaps. The title panel at 42 is 150 tall
// and ends at 192, so the task panel starts at 196. The others follow at 364, 464 and 512.
void VizMain::BuildLeftColumn(QWidget* area)
{
    ctrlPnlTitle = MakePanel(area, "ctrlPnlTitle", 0, 42, 310, 150);
    // The background label fills the title panel and is made first; later siblings stack above
    // earlier ones, so the pictures and captions show over it.
    ctrlMainBtnBckGnd = MakeLabel(ctrlPnlTitle, "ctrlMainBtnBckGnd", 0, 0, 310, 150);
    ctrlMainBtnBckGnd->setScaledContents(true);
    ctrlImgBtnMain1 = MakeLabel(ctrlPnlTitle, "ctrlImgBtnMain1", 10, 10, 140, 100);
    ctrlImgBtnMain3 = MakeLabel(ctrlPnlTitle, "ctrlImgBtnMain3", 160, 10, 140, 100);
    for (QLabel* picture : {ctrlImgBtnMain1, ctrlImgBtnMain3})
        picture->setScaledContents(true);
    // Each caption label covers the same box as the picture made before it, so it lies on top of
    // that picture.
    ctrlLblMain1 = MakeLabel(ctrlPnlTitle, "ctrlLblMain1", 10, 10, 140, 100);
    ctrlLblMain3 = MakeLabel(ctrlPnlTitle, "ctrlLblMain3", 160, 10, 140, 100);
    ctrlLblMonitor = MakeLabel(ctrlPnlTitle, "ctrlLblMonitor", 10, 115, 140, 24);
    ctrlLblParameter = MakeLabel(ctrlPnlTitle, "ctrlLblParameter", 160, 115, 140, 24);
    for (QLabel* caption : {ctrlLblMonitor, ctrlLblParameter}) {
        caption->setAlignment(Qt::AlignCenter);
        caption->setFont(FormFont(QStringLiteral("Arial"), 16, true));
    }

    auto* tasks = MakePanel(area, "ctrlPanTaskButtons", 0, 196, 310, 164);
    ctrlBtnTaskProgram = MakeButton(tasks, "ctrlBtnTaskProgram", 8, 6, 294, 34);
    ctrlBtnTaskFrontendConf = MakeButton(tasks, "ctrlBtnTaskFrontendConf", 8, 45, 294, 34);
    ctrlBtnTaskImgDefinition = MakeButton(tasks, "ctrlBtnTaskImgDefinition", 8, 84, 294, 34);
    ctrlBtnTaskIOConfig = MakeButton(tasks, "ctrlBtnTaskIOConfig", 8, 123, 294, 34);
    TaskButtons.SetButtons({ctrlBtnTaskProgram, ctrlBtnTaskFrontendConf, ctrlBtnTaskImgDefinition, ctrlBtnTaskIOConfig});

    ctrlPanVisualization = MakePanel(area, "ctrlPanVisualization", 0, 364, 310, 96);
    ctrlLabVisualization = MakeLabel(ctrlPanVisualization, "ctrlLabVisualization", 8, 4, 294, 18);
    const char* visNames[5] = {"ctrlBtnVisIntensity", "ctrlBtnVisDistance", "ctrlBtnVisPerspective",
                               "ctrlBtnVisOutputs", "ctrlBtnVisSegmented"};
    const char* visCaptions[5] = {"Intensity", "Distance", "Perspective", "", "Binary"};
    // Three buttons form the top row at 8, 106 and 204, each 96 wide with a 2-pixel gap. Outputs
    // sits in the middle of the second row and Binary at its left. Outputs is hidden below, so
    // Binary stands alone there.
    const int visLeft[5] = {8, 106, 204, 106, 8};
    const int visTop[5] = {26, 26, 26, 60, 60};
    for (int i = 0; i < 5; ++i) {
        auto* button = Place(new QToolButton(ctrlPanVisualization), visNames[i], visLeft[i], visTop[i], 96, 30);
        button->setCheckable(true);
        // Auto-exclusive checkable siblings under one parent act as one choice without a
        // QButtonGroup, so at most one visualization mode is down.
        button->setAutoExclusive(true);
        button->setText(QLatin1String(visCaptions[i]));
        m_visualizationButtons[static_cast<std::size_t>(i)] = button;
    }
    // Each static_cast is valid because every slot was filled with a QToolButton in the loop, at
    // the same index.
    ctrlBtnVisIntensity = static_cast<QToolButton*>(m_visualizationButtons[0]);
    ctrlBtnVisDistance = static_cast<QToolButton*>(m_visualizationButtons[1]);
    ctrlBtnVisPerspective = static_cast<QToolButton*>(m_visualizationButtons[2]);
    ctrlBtnVisOutputs = static_cast<QToolButton*>(m_visualizationButtons[3]);
    ctrlBtnVisSegmented = static_cast<QToolButton*>(m_visualizationButtons[4]);
    ctrlBtnVisOutputs->hide();

    ctrlPanNavigation = MakePanel(area, "ctrlPanNavigation", 0, 464, 310, 44);
    ctrlBtnNavBack = MakeButton(ctrlPanNavigation, "ctrlBtnNavBack", 8, 7, 94, 30);
    ctrlBtnNavEsc = MakeButton(ctrlPanNavigation, "ctrlBtnNavEsc", 108, 7, 94, 30);
    ctrlBtnNavNext = MakeButton(ctrlPanNavigation, "ctrlBtnNavNext", 208, 7, 94, 30);

    ctrlPanResults = MakePanel(area, "ctrlPanResults", 0, 512, 310, 130);
    ctrlLblProgram = MakeLabel(ctrlPanResults, "ctrlLblProgram", 8, 6, 294, 20);
    ctrlLblOutActResult = MakeLabel(ctrlPanResults, "ctrlLblOutActResult", 8, 30, 294, 20);
    ctrlLblOutMinResult = MakeLabel(ctrlPanResults, "ctrlLblOutMinResult", 8, 54, 294, 20);
    ctrlLblOutMaxResult = MakeLabel(ctrlPanResults, "ctrlLblOutMaxResult", 8, 78, 294, 20);
    ctrlBtnInfo = MakeButton(ctrlPanResults, "ctrlBtnInfo", 8, 100, 140, 24);
    ctrlBtnInfo->setEnabled(false);

    // The caption shows above the two buttons: it carries the sensor temperature.
    ctrlPanDebug = Place(new QGroupBox(QStringLiteral("Debug Control"), area), "ctrlPanDebug", 150, 612, 158, 48);
    // The frame is 2 pixels larger than the panel on every side, so it draws a border just outside
    // it.
    ctrlShpDebug = Place(new QFrame(area), "ctrlShpDebug", 148, 610, 162, 52);
    ctrlShpDebug->setFrameShape(QFrame::Box);
    // The frame outlines the panel from beneath: over it, it would take
    // every click meant for the panel's buttons.
    ctrlShpDebug->stackUnder(ctrlPanDebug);
    ctrlBtnTestImage = Place(new QToolButton(ctrlPanDebug), "ctrlBtnTestImage", 2, 20, 76, 26);
    ctrlBtnTestImage->setText(QStringLiteral("Test Image"));
    ctrlBtnTestImage->setCheckable(true);
    ctrlBtnTestImage->setEnabled(false);
    ctrlBtnLogOutputs = Place(new QToolButton(ctrlPanDebug), "ctrlBtnLogOutputs", 80, 20, 76, 26);
    ctrlBtnLogOutputs->setText(QStringLiteral("Log Outputs"));
    ctrlBtnLogOutputs->setCheckable(true);
    ctrlBtnLogOutputs->setChecked(true);
    // The panel and its outline start hidden and must be shown together.
    ctrlPanDebug->hide();
    ctrlShpDebug->hide();
}

void VizMain::BuildWorkArea(QWidget* area)
{
    // Made before the views, so it lies beneath all of them.
    ctrlPanTaskBtnArea = Place(new QFrame(area), "ctrlPanTaskBtnArea", 312, 42, 712, 605);
    ctrlPctBackGround = MakeLabel(area, "ctrlPctBackGround", 320, 46, 480, 360);
    ctrlPctBackGround->setScaledContents(true);

    cfAdminConfig = Place(new VizAdminConfig(area), "cfAdminConfig", 312, 42, 498, 370);
    cfBookmark = Place(new VizBookmark(area), "cfBookmark", 312, 42, 498, 370);
    cf2DView = Place(new Viz2DView(area), "cf2DView", 312, 42, 498, 370);
    cf3DView = Place(new Viz3DView(area), "cf3DView", 312, 42, 498, 370);
    cfIOMonitor = Place(new VizIOMonitor(area), "cfIOMonitor", 312, 44, 498, 370);
    // The five upper views share one box and all start hidden.
    for (QWidget* upper : std::initializer_list<QWidget*>{cfAdminConfig, cfBookmark, cf2DView, cf3DView, cfIOMonitor})
        upper->hide();

    cfMonitorMode = Place(new VizMonitorMode(area), "cfMonitorMode", 312, 415, 695, 189);
    cfSensorConfig = Place(new VizSensorConfig(area), "cfSensorConfig", 312, 415, 695, 189);
    cfProg = Place(new VizProg(area), "cfProg", 312, 415, 695, 189);
    cfFrontendConf = Place(new VizFrontendConf(area), "cfFrontendConf", 312, 415, 695, 189);
    cfImgDefinition = Place(new VizImgDefinition(area), "cfImgDefinition", 312, 415, 695, 189);
    cfIOConfig = Place(new VizIOConfig(area), "cfIOConfig", 312, 415, 695, 189);
    ctrlPanZero = MakePanel(area, "ctrlPanZero", 312, 415, 695, 189);
    // The list is indexed by view number, and indices 0, 2 and 7 map to the empty ctrlPanZero.
    // ShowPageFrame picks from this list, so order and size must match the view numbers.
    m_pageFrames = {ctrlPanZero, cfMonitorMode, ctrlPanZero, cfSensorConfig, cfProg,
                    cfFrontendConf, cfImgDefinition, ctrlPanZero, cfIOConfig};
    // Every frame starts hidden, ctrlPanZero included.
    for (QWidget* frame : m_pageFrames)
        frame->hide();

    ctrlLblTriggerWaitMsg = MakeLabel(area, "ctrlLblTriggerWaitMsg", 820, 60, 190, 20);
    ctrlLblTriggerWaitMsg->hide();
    ctrlLabMonMessage = MakeLabel(area, "ctrlLabMonMessage", 320, 380, 480, 24);
    ctrlLabMonMessage->hide();
    ctrlPnlCritialError = MakePanel(area, "ctrlPnlCritialError", 820, 90, 196, 80);
    ctrlLabSensorError = MakeLabel(ctrlPnlCritialError, "ctrlLabSensorError", 6, 6, 184, 68);
    ctrlLabSensorError->setWordWrap(true);
    ctrlPnlCritialError->hide();
    ctrlPanMessage = MakePanel(area, "ctrlPanMessage", 362, 250, 400, 61);
    // With its background filled, the message panel hides whatever lies under it.
    ctrlPanMessage->setAutoFillBackground(true);
    ctrlLblMessage = MakeLabel(ctrlPanMessage, "ctrlLblMessage", 10, 8, 380, 20);
    ctrlPrgUpdateProcess = Place(new QProgressBar(ctrlPanMessage), "ctrlPrgUpdateProcess", 10, 66, 380, 18);
    ctrlPrgUpdateProcess->setValue(0);
    ctrlPanMessage->hide();
}

void VizMain::BuildStatusBar()
{
    // The status bar is also kept as ctrlStaMainBar, with no size grip.
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("ctrlStaMainBar"));
    bar->setSizeGripEnabled(false);
    ctrlStaMainBar = bar;
    // The form's standard font, for which its panel widths were made.
    bar->setFont(FormFont(QStringLiteral("Tahoma"), 11));
    for (int i = 0; i < 8; ++i) {
        // The running-operation message keeps its panel; the short message
        // (the frame time among them) has the rest of the bar.
        const PanelWidth width = i == 6 ? PanelWidth::FormWidth : i == 7 ? PanelWidth::TakesTheRest : PanelWidth::FitsItsText;
        auto* panel = new StatusBarPanel(kStatusPanelWidths[i], width, bar);
        panel->setObjectName(QStringLiteral("ctrlStaMainBarPanel%1").arg(i));
        // Only the panel marked TakesTheRest, the last one, gets stretch 1 and takes up the bar's
        // spare width. The others keep stretch 0.
        bar->addWidget(panel, width == PanelWidth::TakesTheRest ? 1 : 0);
        m_statusPanels[static_cast<std::size_t>(i)] = panel;
    }
    ctrlPrgStatus = new QProgressBar(bar);
    ctrlPrgStatus->setObjectName(QStringLiteral("ctrlPrgStatus"));
    // It never moves from 0: the panels' texts come first.
    ctrlPrgStatus->setMaximumWidth(100);
    // An Ignored horizontal policy lets the bar shrink below its size hint, and it never grows
    // past 100 pixels.
    ctrlPrgStatus->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    ctrlPrgStatus->setValue(0);
    ctrlPrgStatus->setTextVisible(false);
    // As a permanent widget, it stays at the right end after all eight panels.
    bar->addPermanentWidget(ctrlPrgStatus);
    // The attached callback sets status text 4 to an empty string.
    ProgressStatus.Attach(ctrlPrgStatus, [this] { UIControl.SetStatusText(4, QString()); });
}

// An out-of-range view shows ctrlPanZero. Trace: view 3 shows cfSensorConfig, while view 2, -1 or
// 9 shows ctrlPanZero. The frame to be shown is skipped when hiding, since ctrlPanZero appears
// three times in the list and would otherwise be hidden and shown again.
void VizMain::ShowPageFrame(int view)
{
    QWidget* shown = view >= 0 && view < static_cast<int>(m_pageFrames.size()) ? m_pageFrames[static_cast<std::size_t>(view)]
                                                                              : ctrlPanZero;
    for (QWidget* frame : m_pageFrames)
        if (frame != shown)
            frame->hide();
    shown->show();
}
