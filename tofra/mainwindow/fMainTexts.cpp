// The language switch's texts: the plain ones from the text table, then the
// texts that are composed, depend on a mode or are kept for later use.

#include "fMain.h"

#include "LanguageTextTable.h"
#include "cRessource.h"
#include "f2DView.h"
#include "f3DView.h"
#include "fAbout.h"
#include "fAdminConfig.h"
#include "fBookmark.h"
#include "fFrontendConf.h"
#include "fIOConfig.h"
#include "fIOMonitor.h"
#include "fImgDefinition.h"
#include "fMonitorMode.h"
#include "fNetScan.h"
#include "fProg.h"
#include "fSensorConfig.h"
#include "fStartHint.h"
#include "MainWindowModes.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>

namespace {

// The kDefaultText ids are looked up in DefaultRes with GetDefaultText, all the others in the
// language table with GetLanguageText; ApplyComposedTexts keeps to that split.
constexpr int kDefaultTextCaption = 20010;
constexpr int kDefaultTextProgramName = 20020;
constexpr int kDefaultTextArticle = 20025;
constexpr int kDefaultTextVendor = 20001;
constexpr int kTextSoftware = 3207;
constexpr int kTextVersion = 3202;
constexpr int kTextMenuConnect = 1022;
constexpr int kTextMenuDisconnect = 1023;
constexpr int kTextHelp = 1060;
constexpr int kTextAbout = 1062;
constexpr int kTextTriggeredMode = 2409;
constexpr int kTextFrameTime = 1832;
constexpr int kTextPixelHint = 1511;
constexpr int kTextConnected = 4202;
constexpr int kTextNotConnected = 4203;
constexpr int kTextMonitor = 4204;
constexpr int kTextParameter = 4205;
constexpr int kTextAddress = 4206;
constexpr int kTextMonitorProduct = 4207;
constexpr int kTextTaskProduct = 4208;

} // namespace

// Lists the forms that take part in a language switch, with the main window first; a form pointer
// that is null is skipped, so the list holds at most fifteen entries.
QList<QObject*> VizMain::LanguageForms() const
{
    QList<QObject*> forms;
    // The method is const, so this is a const pointer; const_cast lets the main window sit in a
    // list of non-const QObject pointers next to the other forms.
    const std::initializer_list<QObject*> all = {
        const_cast<VizMain*>(this), cf2DView, cf3DView, cfProg, cfFrontendConf, cfImgDefinition,
        cfIOConfig, cfIOMonitor, cfAdminConfig, cfSensorConfig, cfBookmark, NetScan,
        About, cfMonitorMode, StartHint};
    for (QObject* form : all)
        if (form)
            forms << form;
    return forms;
}

// The language menu is rebuilt even without resources; everything after the check needs both,
// because ApplyComposedTexts dereferences DefaultRes and the text table without checking again.
void VizMain::ApplyLanguageTexts()
{
    BuildLanguageMenu();
    if (!LanguageRes || !DefaultRes)
        return;
    const cRessource& t = *LanguageRes;
    // The table rows are applied before the composed texts, so a composed text is the last one
    // written to its control.
    ApplyLanguageTextRows(LanguageForms(), t);
    ApplyComposedTexts(t);
    HintView.SetView(ViewState);
    Languages.LoadLanguageNames();
    // The admin tree is refilled only while the parameter overview is the shown view.
    if (ViewState == ViewParameterOverview)
        cfAdminConfig->FillTree();
}

// Expects DefaultRes to be set, as ApplyLanguageTexts checks before calling; the title is composed
// as caption, " - ", software, article, " - ", version, program version, " - ", vendor.
void VizMain::ApplyComposedTexts(const cRessource& t)
{
    const cRessource& d = *DefaultRes;
    setWindowTitle(d.GetDefaultText(kDefaultTextCaption) + QStringLiteral(" - ") + t.GetLanguageText(kTextSoftware)
                   + QLatin1Char(' ') + d.GetDefaultText(kDefaultTextArticle) + QStringLiteral(" - ")
                   + t.GetLanguageText(kTextVersion) + QLatin1Char(' ') + ProgramVersionText + QStringLiteral(" - ")
                   + d.GetDefaultText(kDefaultTextVendor));
    // The connect menu item offers the opposite action: the disconnect text while connected, the
    // connect text otherwise.
    const bool connected = SensorInterface.Connected != 0;
    mConnect->setText(t.GetLanguageText(connected ? kTextMenuDisconnect : kTextMenuConnect));
    mSDHelp->setText(d.GetDefaultText(kDefaultTextProgramName) + QStringLiteral(" - ") + t.GetLanguageText(kTextHelp));
    mMainAbout->setText(t.GetLanguageText(kTextAbout) + QLatin1Char(' ') + d.GetDefaultText(kDefaultTextProgramName)
                        + QStringLiteral(" ..."));
    ctrlLblTriggerWaitMsg->setText(QStringLiteral("* ") + t.GetLanguageText(kTextTriggeredMode) + QStringLiteral(" *"));
    ctrlLabMonMessage->setText(t.GetResultText(-7004));
    HintView.ApplyLanguageTexts();
    // The Info button names what a click does: open or close the panel.
    ctrlBtnInfo->setText(HintView.ButtonCaption() + QStringLiteral(" ..."));
    ResultOutput.ApplyLanguageTexts();
    // Kept with its " : " suffix so the frame time can be appended directly when it is shown.
    Data.FrameTimeCaption = t.GetLanguageText(kTextFrameTime) + QStringLiteral(" : ");

    // Every UIControl text is stored before SetConnectionState and the Show calls run, so those
    // calls show the new language.
    UIControl.MonitorText = t.GetLanguageText(kTextMonitor);
    UIControl.ParameterText = t.GetLanguageText(kTextParameter);
    UIControl.AddressText = t.GetLanguageText(kTextAddress);
    UIControl.MonitorProductCaption = t.GetLanguageText(kTextMonitorProduct);
    UIControl.TaskProductCaption = t.GetLanguageText(kTextTaskProduct);
    UIControl.NotConnectedText = t.GetLanguageText(kTextNotConnected);
    UIControl.ConnectedText = t.GetLanguageText(kTextConnected);
    UIControl.SetConnectionState(connected);
    UIControl.ShowProductCaption();
    UIControl.ShowStatusHintAgain();
    // Only a tool tip that the 2D view already shows is renewed; an empty one stays empty.
    if (!cf2DView->toolTip().isEmpty())
        cf2DView->setToolTip(t.GetLanguageText(kTextPixelHint));
    // The result panel is rebuilt only while a sensor is connected.
    if (connected)
        UpdateResultPanel();
    // The results panel names the program in every view that shows it.
    ShowProgramMode(Data.ProgramMode);

    cf2DView->ApplyLanguageTexts();
    cf3DView->ApplyLanguageTexts(t);
    cfProg->ApplyLanguageTexts(t);
    cfFrontendConf->ApplyLanguageTexts(t);
    cfImgDefinition->ApplyLanguageTexts(t);
    cfIOConfig->ApplyLanguageTexts(t);
    cfAdminConfig->ApplyLanguageTexts(t);
    cfBookmark->ApplyLanguageTexts(t);
    // The bookmark grid is refilled after its form's texts change.
    cfBookmark->FillGrid();
    // NetScan, About and StartHint may be null and are checked; every other form here is used
    // directly and must exist.
    if (NetScan)
        NetScan->ApplyLanguageTexts(t);
    if (About)
        About->ApplyLanguageTexts(t);
    cfMonitorMode->ApplyLanguageTexts(t);
    if (StartHint)
        StartHint->setWindowTitle(Error.Caption);
}
