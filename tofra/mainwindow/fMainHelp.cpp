// The help start and the menu items and tool buttons of the main window that
// no other part of the window handles: help, about, end, and the tool
// buttons that stand for buttons of the image-definition page.

#include "fMain.h"

#include "DialogService.h"
#include "ProcessStarter.h"
#include "cAppMessageHook.h"
#include "fAbout.h"
#include "fBookmark.h"
#include "fImgDefinition.h"
#include "fNetScan.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

namespace {

constexpr int kUpdateStepMs = 1000;
const char* const kHelpLauncher = "Docrun";

// The tab sheets a page shows: the current sheet of each of its tab
// controls that is not itself inside a sheet left in the background.
QStringList ShownTabSheets(const QWidget* page)
{
    QStringList sheets;
    if (!page)
        return sheets;
    for (const QTabWidget* tabs : page->findChildren<QTabWidget*>())
        if (tabs->isVisibleTo(page) && tabs->currentWidget())
            sheets << tabs->currentWidget()->objectName();
    return sheets;
}

// The tool buttons of the main window press the buttons of the page that
// owns the action.
void ClickPageButton(const QWidget* page, const char* name)
{
    if (auto* button = page->findChild<QAbstractButton*>(QLatin1String(name)))
        button->click();
}

} // namespace

void VizMain::FormCreate()
{
    ctrlUpdateTimer = new QTimer(this);
    ctrlUpdateTimer->setObjectName(QStringLiteral("ctrlUpdateTimer"));
    ctrlUpdateTimer->setInterval(kUpdateStepMs);
    connect(ctrlUpdateTimer, &QTimer::timeout, this, &VizMain::ctrlUpdateTimerTimer);
    connect(mSensorUpdate, &QAction::triggered, this, &VizMain::mSensorUpdateClick);
    connect(mMainEnd, &QAction::triggered, this, &VizMain::mMainEndClick);
    connect(mSDHelp, &QAction::triggered, this, &VizMain::mSDHelpClick);
    connect(mMainAbout, &QAction::triggered, this, &VizMain::mMainAboutClick);
    const std::pair<QToolButton*, void (VizMain::*)()> buttons[] = {
        {ctrlBtnHelp, &VizMain::ctrlBtnHelpClick},
        {ctrlBtnAddROI, &VizMain::ctrlBtnAddROIClick},
        {ctrlBtnDuplROI, &VizMain::ctrlBtnDuplROIClick},
        {ctrlBtnDelROI, &VizMain::ctrlBtnDelROIClick},
    };
    for (const auto& [button, handler] : buttons)
        connect(button, &QToolButton::clicked, this, handler);
    m_keyHook = new cAppMessageHook(this);
    qApp->installEventFilter(m_keyHook);
}

int VizMain::StartHelpLauncher(int topic)
{
    // By its path beside this program, so no other program of that name is
    // started; in this program's folder, where the launcher finds its table,
    // its reader and the manuals.
    const platform::ProcessRequest launcher{ProgramFolder + QLatin1Char('/') + QLatin1String(kHelpLauncher),
                                            HelpLauncherArguments(Languages.SelectedLanguage(), topic), ProgramFolder};
    if (platform::Processes().StartDetached(launcher))
        return 0;
    platform::MessageBoxRequest box;
    box.text = QStringLiteral("Unable to start Docrun");
    box.caption = Error.Caption;
    box.icon = platform::BoxIcon::Error;
    box.owner = this;
    platform::Dialogs().ShowMessage(box);
    return -1;
}

T_F1Topic VizMain::CurrentF1Topic() const
{
    T_F1Context context;
    context.netScanVisible = NetScan && NetScan->isVisible();
    context.bookmarkVisible = cfBookmark->isVisible();
    context.view = ViewState;
    if (context.view >= 0 && context.view < static_cast<int>(m_pageFrames.size()))
        context.shownTabs = ShownTabSheets(m_pageFrames[static_cast<std::size_t>(context.view)]);
    return F1HelpTopic(context);
}

void VizMain::mSDHelpClick()
{
    StartHelpLauncher(helptopic::kGeneral);
}

void VizMain::ctrlBtnHelpClick()
{
    StartHelpLauncher(helptopic::kGeneral);
}

void VizMain::mMainEndClick()
{
    TerminateApplication();
}

void VizMain::mMainAboutClick()
{
    if (About)
        About->exec();
}

void VizMain::ctrlBtnAddROIClick()
{
    ClickPageButton(cfImgDefinition, "ctrlBtnAddROI");
}

void VizMain::ctrlBtnDuplROIClick()
{
    ClickPageButton(cfImgDefinition, "ctrlBtnDuplROI");
}

void VizMain::ctrlBtnDelROIClick()
{
    ClickPageButton(cfImgDefinition, "ctrlBtnDelROI");
}
