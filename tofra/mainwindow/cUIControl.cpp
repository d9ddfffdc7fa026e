/*
 * Drives the main window's layout through its owner: which view, work area and picture view show,
 * which controls are enabled, and what the status bar panels say. SetUiMode switches the whole
 * window to a view and calls ShowWorkArea and ShowFrames for its parts. SetVisualizationMode
 * chooses between the 2D view, the 3D view and the I/O monitor. Reset brings everything back to
 * the not-connected view. The status-bar messages keep m_hintId, so they can be rewritten after a
 * language change and ended only by their own text.
 */
#include "cUIControl.h"

#include "CommandCodes.h"
#include "MainWindowModes.h"
#include "SystemInfo.h"
#include "UpDownButtons.h"
#include "cRessource.h"
#include "cMisc.h"
#include "cTaskButtonSet.h"
#include "f2DView.h"
#include "f3DView.h"
#include "fAdminConfig.h"
#include "fBookmark.h"
#include "fIOMonitor.h"
#include "fFrontendConf.h"
#include "fImgDefinition.h"
#include "fMain.h"
#include "fProg.h"
#include "fSensorConfig.h"

#include <QAbstractButton>
#include <QAction>
#include <QPushButton>
#include <QToolButton>
#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>

namespace {

constexpr int kTextConnected = 4202;
constexpr int kTextNotConnected = 4203;
constexpr int kTextMenuConnect = 1022;
constexpr int kTextMenuDisconnect = 1023;
constexpr int kTextNewProductHint = 3630;
constexpr int kTextEditProductHint = 3631;
constexpr int kTextPixelHint = 1511;
constexpr int kDefaultTextXMLRPCPort = 20063;
constexpr int kBitmapMainNormal = 2000;
constexpr int kBitmapMainPressed = 2002;
constexpr int kFullTaskArea = 605;
constexpr int kShortTaskArea = 370;

} // namespace

void cUIControl::SetAverageDeterminationRange()
{
    // The range comes from the owner's sensor data; the spin control's limits follow it directly.
    AveragingMin = m_owner->Data.Ranges[kRangeMinAveraging];
    AveragingMax = m_owner->Data.Ranges[kRangeMaxAveraging];
    m_owner->cfFrontendConf->ctrlSpinAverageDeterm->SetRange(AveragingMin, AveragingMax);
}

void cUIControl::SetStatusText(int kind, const QString& text)
{
    // Kinds 2, 3 and 6 put two leading spaces before the text and kind 4 puts one; kind 5 and any
    // unlisted kind change nothing.
    switch (kind) {
    case 1: m_owner->StatusPanel(1)->setText(text); break;
    case 2: m_owner->StatusPanel(2)->setText(QStringLiteral("  ") + text); break;
    case 3: m_owner->StatusPanel(5)->setText(QStringLiteral("  ") + text); break;
    case 4: m_owner->StatusPanel(7)->setText(QStringLiteral(" ") + text); break;
    case 6: m_owner->StatusPanel(3)->setText(QStringLiteral("  ") + text); break;
    default: break;
    }
}

void cUIControl::SetStatusHint(int id)
{
    // The identifier is stored even when it is 0, so ShowStatusHintAgain then just clears the
    // panel again.
    m_hintId = id;
    // No message leaves the panel empty: a bare " ..." would tell of an
    // operation that is not running.
    if (id == 0) {
        m_owner->StatusPanel(6)->clear();
        return;
    }
    // Without a language library the panel shows only the frame, for example " " + "" + " ...".
    const QString text = m_owner->LanguageRes ? m_owner->LanguageRes->GetString(id) : QString();
    m_owner->StatusPanel(6)->setText(QStringLiteral(" ") + text + QStringLiteral(" ..."));
}

void cUIControl::ShowStatusHintAgain()
{
    // -1 means no message was set since Reset, so nothing is rewritten.
    if (m_hintId != -1)
        SetStatusHint(m_hintId);
}

void cUIControl::EndStatusHint(int id)
{
    // Only the message that is showing now ends, so ending an old message cannot erase a newer
    // one.
    if (m_hintId == id)
        SetStatusHint(0);
}

void cUIControl::EndWizard()
{
    // An empty wizard name makes the task views name the active product again.
    WizardProductName.clear();
    EndStatusHint(kTextNewProductHint);
    EndStatusHint(kTextEditProductHint);
}

void cUIControl::SetConnectionState(bool connected)
{
    ConnectionState = connected ? 1 : 0;
    const cRessource* language = m_owner->LanguageRes;
    // Without a language library every text here is empty.
    auto text = [language](int id) { return language ? language->GetLanguageText(id) : QString(); };
    m_owner->StatusPanel(1)->setText(connected ? text(kTextConnected) : text(kTextNotConnected));
    m_owner->mConnect->setText(connected ? text(kTextMenuDisconnect) : text(kTextMenuConnect));
    m_owner->StatusPanel(0)->setPixmap(
        (connected ? m_owner->Graphics.ConnectedIcon : m_owner->Graphics.NotConnectedIcon).pixmap(20, 20));
    // The address entry can be changed only while disconnected.
    m_owner->mMainIPAddress->setEnabled(!connected);
    // A firmware update disconnects first; nothing connects until it has ended.
    m_owner->ctrlBtnConnect->setEnabled(!connected && !m_owner->bUpdatePending);
    m_owner->ctrlBtnDisconnect->setEnabled(connected);
    m_owner->ctrlBtnTestImage->setEnabled(connected);
    if (!connected)
        m_owner->ctrlLblTriggerWaitMsg->hide();
}

void cUIControl::EnableNavigation(bool on)
{
    m_owner->ctrlPanNavigation->setEnabled(on);
    m_owner->ctrlBtnNavBack->setEnabled(on);
    m_owner->ctrlBtnNavEsc->setEnabled(on);
    m_owner->ctrlBtnNavNext->setEnabled(on);
}

void cUIControl::SuspendVisualizationButtons()
{
    // Without this guard, a second suspend would remember the already disabled states, and the
    // later restore would leave every button disabled.
    if (m_suspended)
        return;
    // The owner must supply at least five buttons.
    QAbstractButton* const* buttons = m_owner->VisualizationButtons();
    for (int i = 0; i < 5; ++i) {
        m_remembered[i] = buttons[i]->isEnabled();
        buttons[i]->setEnabled(false);
    }
    m_suspended = true;
}

void cUIControl::RestoreVisualizationButtons()
{
    if (!m_suspended)
        return;
    QAbstractButton* const* buttons = m_owner->VisualizationButtons();
    for (int i = 0; i < 5; ++i)
        buttons[i]->setEnabled(m_remembered[i]);
    m_suspended = false;
}

void cUIControl::EnableVisualizationButtons(bool intensity, bool distance, bool perspective, bool segmented)
{
    m_owner->ctrlBtnVisIntensity->setEnabled(intensity);
    m_owner->ctrlBtnVisDistance->setEnabled(distance);
    m_owner->ctrlBtnVisPerspective->setEnabled(perspective);
    m_owner->ctrlBtnVisSegmented->setEnabled(segmented);
}

void cUIControl::SetToolBar3DEnabled(bool on)
{
    for (QAbstractButton* button : {m_owner->ctrlBtnFullView, m_owner->ctrlBtnStdView, m_owner->ctrlBtnPeaks,
                                    m_owner->ctrlBtnLines, m_owner->ctrlBtnMeshes, m_owner->ctrlBtnSmooth,
                                    m_owner->ctrlBtnGrid})
        button->setEnabled(on);
}

void cUIControl::UpdateConnectButtons()
{
    VizBookmark* bookmarks = m_owner->cfBookmark;
    // While an update is pending, every connect and disconnect control is disabled, including the
    // menu entry.
    if (m_owner->bUpdatePending) {
        bookmarks->EnableConnectButtons(false);
        m_owner->ctrlBtnConnect->setEnabled(false);
        m_owner->mConnect->setEnabled(false);
        m_owner->ctrlBtnDisconnect->setEnabled(false);
        return;
    }
    // When connected, the menu entry stays enabled; SetConnectionState labels it as Disconnect in
    // that state.
    m_owner->mConnect->setEnabled(true);
    // A connect under way is not started a second time.
    const bool connecting = m_owner->PendingCommand == MSG_CONNECT;
    if (m_owner->SensorInterface.Connected || connecting) {
        bookmarks->EnableConnectButtons(false);
        m_owner->ctrlBtnConnect->setEnabled(false);
        // Disconnect is offered only once the connect has completed, not while it is still
        // pending.
        m_owner->ctrlBtnDisconnect->setEnabled(!connecting);
        return;
    }
    // Connect is possible with a filled address, with a named bookmark connection, or while a
    // bookmark connect is pending.
    const bool canConnect = bookmarks->AddressEditsFilled() || !bookmarks->CurrentConnection.Name.isEmpty()
        || bookmarks->bConnectPending;
    bookmarks->EnableConnectButtons(canConnect);
    m_owner->ctrlBtnConnect->setEnabled(canConnect);
    m_owner->mConnect->setEnabled(canConnect);
    m_owner->ctrlBtnDisconnect->setEnabled(false);
}

void cUIControl::ShowProductText(const QString& caption, const QString& name)
{
    // The name is shortened to 22 characters before it is joined to the caption with one space.
    SetStatusText(3, caption + QLatin1Char(' ') + ShortenText(name, 22));
}

void cUIControl::ShowTaskProductText()
{
    // A product named by the wizard takes precedence over the sensor's active product.
    ShowProductText(TaskProductCaption,
                    WizardProductName.isEmpty() ? m_owner->SensorState.ActiveProductName : WizardProductName);
}

void cUIControl::ShowTriggerLabelUnlessFreeRunning()
{
    // The wait label shows for every trigger mode except 3.
    m_owner->ctrlLblTriggerWaitMsg->setVisible(m_owner->Data.TriggerMode != 3);
}

void cUIControl::EnableProductButtons(bool on)
{
    for (QToolButton* button : {m_owner->ctrlBtnDelParam, m_owner->ctrlBtnNewParam, m_owner->ctrlBtnLoadFromDevice,
                                m_owner->ctrlBtnStoreToDevice})
        button->setEnabled(on);
}

void cUIControl::EnableSaveButtons(bool on)
{
    m_owner->ctrlBtnSaveImage->setEnabled(on);
    m_owner->ctrlBtnSaveData->setEnabled(on);
}

void cUIControl::SetUiMode(int view)
{
    VizMain& w = *m_owner;
    // The picture case is requested before the window's state changes.
    w.RequestPictureCase();
    w.ViewState = view;
    w.mSensorUpdate->setEnabled(false);
    // Every view starts with all four visualization buttons enabled.
    EnableVisualizationButtons(true, true, true, true);
    w.cfImgDefinition->UpdateROIButtons();
    w.CloseInfoPanel();
    w.ctrlBtnInfo->setEnabled(view != ViewNotConnected);

    // The perspective button is read before the switch, so the monitor and image-definition views
    // open the 3D view when it is checked and the 2D view otherwise.
    const bool perspective = w.ctrlBtnVisPerspective->isChecked();
    // The product overview keeps the product buttons that the product list set.
    if (view != ViewParameterOverview)
        EnableProductButtons(false);
    switch (view) {
    case ViewNotConnected:
        w.TaskButtons.HideAll();
        ShowWorkArea(WorkAreaBackground);
        ShowFrames(ViewNotConnected);
        EnableNavigation(false);
        w.ctrlPanVisualization->hide();
        w.ctrlPanTaskBtnArea->setFixedHeight(kFullTaskArea);
        w.ResultOutput.ShowResultArea(false);
        EnableSaveButtons(false);
        w.ctrlLblTriggerWaitMsg->hide();
        break;
    case ViewMonitor:
        EnableNavigation(false);
        w.ctrlPanVisualization->show();
        w.ctrlPanTaskBtnArea->setFixedHeight(kShortTaskArea);
        w.ctrlBtnSaveImage->setEnabled(false);
        w.ResultOutput.ShowResultArea(true);
        w.TaskButtons.HideAll();
        ShowWorkArea(perspective ? WorkArea3DView : WorkArea2DView);
        ShowFrames(ViewMonitor);
        break;
    case ViewAddress:
        w.ctrlPanVisualization->hide();
        w.ctrlPanTaskBtnArea->setFixedHeight(kFullTaskArea);
        w.ResultOutput.ShowResultArea(false);
        w.TaskButtons.HideAll();
        ShowWorkArea(WorkAreaBookmarks);
        ShowFrames(ViewNotConnected);
        EnableNavigation(false);
        EnableSaveButtons(false);
        w.ctrlLblTriggerWaitMsg->hide();
        break;
    case ViewParameterOverview:
        w.ctrlPanTaskBtnArea->setFixedHeight(kFullTaskArea);
        w.ResultOutput.ShowResultArea(false);
        w.TaskButtons.HideAll();
        w.cfAdminConfig->FillTree();
        ShowWorkArea(WorkAreaProductPage);
        ShowFrames(ViewParameterOverview);
        w.cfSensorConfig->OpenCommonTab();
        // Reset loads the glyphs again, clears every task state and the selection, and redraws. So
        // the task buttons end up disabled and unselected.
        w.TaskButtons.DisableAll();
        w.TaskButtons.Reset();
        EnableSaveButtons(false);
        w.mSensorUpdate->setEnabled(true);
        EnableNavigation(false);
        w.ctrlLblTriggerWaitMsg->hide();
        SetStatusText(3, QString());
        w.SetNormingButtons(true);
        break;
    case ViewTaskProgram:
        w.cfProg->ShowFirstPage();
        w.ResultOutput.ShowResultArea(false);
        w.TaskButtons.ShowAll();
        ShowWorkArea(WorkAreaBackground);
        ShowFrames(ViewTaskProgram);
        EnableNavigation(true);
        EnableSaveButtons(false);
        w.ctrlPanTaskBtnArea->setFixedHeight(kFullTaskArea);
        w.TaskButtons.SelectTask(1);
        w.ctrlLblTriggerWaitMsg->hide();
        ShowTaskProductText();
        break;
    case ViewTaskFrontend:
        w.cfFrontendConf->OpenParametersTab();
        w.ctrlPanVisualization->show();
        w.ctrlPanTaskBtnArea->setFixedHeight(kShortTaskArea);
        w.ResultOutput.ShowResultArea(true);
        w.TaskButtons.ShowAll();
        ShowWorkArea(WorkArea2DView);
        ShowFrames(ViewTaskFrontend);
        EnableNavigation(true);
        w.TaskButtons.SelectTask(2);
        ShowTriggerLabelUnlessFreeRunning();
        ShowTaskProductText();
        break;
    case ViewTaskImgDefinition:
        w.cfImgDefinition->ShowParameterTab(w.Data.ProgramMode);
        w.cfImgDefinition->OpenFirstTab();
        w.ctrlPanVisualization->show();
        w.ctrlPanTaskBtnArea->setFixedHeight(kShortTaskArea);
        w.ResultOutput.ShowResultArea(true);
        w.TaskButtons.ShowAll();
        ShowWorkArea(perspective ? WorkArea3DView : WorkArea2DView);
        ShowFrames(ViewTaskImgDefinition);
        EnableNavigation(true);
        w.TaskButtons.SelectTask(3);
        ShowTriggerLabelUnlessFreeRunning();
        ShowTaskProductText();
        break;
    // No work area is chosen here, so whichever area was showing stays, with the outputs button
    // added.
    case ViewTaskIOConfig:
        w.ctrlPanVisualization->show();
        w.ctrlPanTaskBtnArea->setFixedHeight(kShortTaskArea);
        w.TaskButtons.ShowAll();
        w.ctrlBtnVisOutputs->show();
        ShowFrames(ViewTaskIOConfig);
        w.ResultOutput.ShowResultArea(true);
        EnableNavigation(true);
        w.TaskButtons.SelectTask(4);
        ShowTriggerLabelUnlessFreeRunning();
        ShowTaskProductText();
        break;
    default:
        w.ctrlPanVisualization->hide();
        w.ctrlPanTaskBtnArea->setFixedHeight(kFullTaskArea);
        w.ResultOutput.ShowResultArea(false);
        w.TaskButtons.HideAll();
        ShowWorkArea(WorkAreaBackground);
        ShowFrames(ViewNotConnected);
        EnableSaveButtons(false);
        w.ctrlLblTriggerWaitMsg->hide();
        SetStatusText(3, QString());
        break;
    }
    // The outputs button is hidden in every view except I/O configuration, including views reached
    // through the default branch.
    if (view != ViewTaskIOConfig)
        w.ctrlBtnVisOutputs->hide();
    bTaskView = view == ViewTaskProgram || view == ViewTaskFrontend || view == ViewTaskImgDefinition
        || view == ViewTaskIOConfig;
    // The hint view follows the view after all the other changes.
    w.HintView.SetView(view);
}

// The picture-specific looks (brushes, invalid-pixel captions, norming
// controls, render mode) belong to the 2D and 3D views; here which view shows
// and which visualization button is down.
void cUIControl::SetVisualizationMode(int mode)
{
    VizMain& w = *m_owner;
    // Any picture in flight is dropped, so the next one is drawn in the new mode.
    w.RequestPictureCase();
    VisualizationMode = static_cast<std::uint8_t>(mode);
    w.bPictureInFlight = false;
    // Without a valid result, the picture views keep their visibility and only the buttons and
    // legend change.
    const bool resultsValid = w.Data.bResultValid != 0;
    switch (mode) {
    case VisPerspective:
        w.cf2DView->ShowLegend(3);
        w.cfIOMonitor->hide();
        if (resultsValid) {
            w.cf2DView->hide();
            w.cf3DView->show();
        }
        SetToolBar3DEnabled(true);
        // The perspective mode always starts with the grid switched on.
        w.ctrlBtnGrid->setChecked(true);
        w.cf3DView->EnterPerspectiveMode();
        break;
    case VisOutputsWithMonitor:
        SetToolBar3DEnabled(false);
        w.cf2DView->hide();
        w.cf3DView->hide();
        w.cfIOMonitor->show();
        break;
    default:
        SetToolBar3DEnabled(false);
        // Any other mode only disables the 3D toolbar.
        if (mode == VisSegmented || mode == VisIntensity || mode == VisDistance) {
            QAbstractButton* down = mode == VisSegmented ? w.ctrlBtnVisSegmented
                : mode == VisIntensity                   ? w.ctrlBtnVisIntensity
                                                         : w.ctrlBtnVisDistance;
            down->setChecked(true);
            w.cf2DView->ShowVisualizationPanels(mode);
            w.cfIOMonitor->hide();
            if (resultsValid) {
                w.cf3DView->hide();
                w.cf2DView->show();
            }
        }
        break;
    }
}

void cUIControl::SelectMainMode(int mode)
{
    VizMain& w = *m_owner;
    // Any mode other than monitor or parameter is ignored, and the mode identifier is passed on as
    // the view.
    if (mode != MainModeMonitor && mode != MainModeParameter)
        return;
    SetUiMode(mode);
    // A missing bitmap yields an empty pixmap from the map lookup.
    const QPixmap pressed = w.Graphics.Bitmaps.value(kBitmapMainPressed);
    const QPixmap normal = w.Graphics.Bitmaps.value(kBitmapMainNormal);
    // Exactly one of the two main buttons shows the pressed bitmap, and the flags below record the
    // same.
    w.ctrlImgBtnMain1->setPixmap(mode == MainModeMonitor ? pressed : normal);
    w.ctrlImgBtnMain3->setPixmap(mode == MainModeParameter ? pressed : normal);
    w.bMonitorButtonDown = mode == MainModeMonitor;
    w.bParameterButtonDown = mode == MainModeParameter;
    w.update();
}

void cUIControl::ShowWorkArea(int area)
{
    VizMain& w = *m_owner;
    w.RequestPictureCase();
    QWidget* shown = nullptr;
    switch (area) {
    case WorkArea2DView:
        shown = w.cf2DView;
        // The pixel hint tooltip shows only outside the image-definition view, outside segmented
        // mode, and when a language library exists; otherwise the tooltip is cleared.
        w.cf2DView->setToolTip(w.ViewState != ViewTaskImgDefinition && VisualizationMode != VisSegmented && w.LanguageRes
                                   ? w.LanguageRes->GetLanguageText(kTextPixelHint)
                                   : QString());
        break;
    case WorkArea3DView:
        shown = w.cf3DView;
        w.ctrlBtnSaveData->setEnabled(false);
        break;
    case WorkAreaProductPage:
        shown = w.cfAdminConfig;
        w.ctrlPanVisualization->hide();
        SetStatusText(4, QString());
        SetStatusText(3, TaskProductCaption);
        EnableNavigation(false);
        break;
    case WorkAreaBackground:
        shown = w.ctrlPctBackGround;
        w.ctrlPanVisualization->hide();
        SetStatusText(3, QString());
        break;
    case WorkAreaBookmarks:
        shown = w.cfBookmark;
        w.ctrlPanVisualization->hide();
        SetStatusText(4, QString());
        SetStatusText(3, AddressCaption);
        EnableNavigation(false);
        // The port entry is reset to the default text each time the bookmarks show; without a
        // default library it becomes empty.
        w.cfBookmark->ctrlEditPort->setText(w.DefaultRes ? w.DefaultRes->GetDefaultText(kDefaultTextXMLRPCPort)
                                                         : QString());
        w.cfBookmark->EnableConnectButtons(w.cfBookmark->AddressEditsFilled());
        break;
    // No area is chosen here, so the loop below hides every upper widget.
    case WorkAreaNone:
        EnableNavigation(true);
        SetStatusText(4, QString());
        break;
    case WorkAreaBackgroundWithVisualization:
        shown = w.ctrlPctBackGround;
        w.ctrlPanVisualization->setVisible(w.ctrlBtnStdView->isChecked());
        break;
    case WorkAreaIOMonitor:
        shown = w.cfIOMonitor;
        w.ctrlPanVisualization->show();
        EnableNavigation(true);
        SetStatusText(4, QString());
        break;
    default:
        break;
    }
    // The visualization panel goes with the areas that replace the picture;
    // beside the 2D and 3D views it stays as the view set it, since the
    // picture views show it just before they choose their area.
    for (QWidget* upper : std::initializer_list<QWidget*>{w.cf2DView, w.cf3DView, w.cfAdminConfig, w.cfIOMonitor,
                                                          w.cfBookmark, w.ctrlPctBackGround})
        if (upper != shown)
            upper->hide();
    if (shown)
        shown->show();
    // Saving data is possible in every visualization mode except perspective, whatever area was
    // chosen above.
    w.ctrlBtnSaveData->setEnabled(VisualizationMode != VisPerspective);
}

void cUIControl::ShowFrames(int view)
{
    m_owner->ShowPageFrame(view);
    // The front-end and I/O views show the task buttons again after the page frame.
    if (view == ViewTaskFrontend || view == ViewTaskIOConfig)
        m_owner->TaskButtons.ShowAll();
}

void cUIControl::ShowSensorTemperature(float value)
{
    m_owner->ShowSensorTemperature(value);
}

void cUIControl::ShowProductCaption()
{
    const int view = m_owner->ViewState;
    // Task views take precedence; the monitor caption needs a connection and an active product
    // other than -1. Any other view leaves panel 5 unchanged.
    if (bTaskView)
        ShowTaskProductText();
    else if (view == ViewMonitor && m_owner->SensorInterface.Connected && m_owner->SensorState.ActiveProductNumber != -1)
        ShowProductText(MonitorProductCaption, m_owner->SensorState.ActiveProductName);
}

void cUIControl::Reset()
{
    // The flag is cleared first, so the restore below returns at once and the remembered enabled
    // states are dropped.
    m_suspended = false;
    RestoreVisualizationButtons();
    SetConnectionState(false);
    SetStatusText(3, QString());
    SetStatusText(4, QString());
    SetStatusText(6, QString());
    // The running-operation message goes with the other texts of the connection.
    m_owner->StatusPanel(6)->clear();
    // With -1 stored, ShowStatusHintAgain writes nothing until a new message is set.
    m_hintId = -1;
    WizardProductName.clear();
    EnableNavigation(false);
    // The visualization mode is set before the view, so SetUiMode and ShowWorkArea see intensity
    // mode.
    SetVisualizationMode(VisIntensity);
    ShowSensorTemperature(0.0f);
    SetUiMode(ViewNotConnected);
}

int cUIControl::OsName(QString* name, QString* build)
{
    const platform::OsVersion os = platform::System().GetOsVersion();
    // An unknown version returns the error code and leaves the name, build and OsNameText
    // unchanged.
    if (os.major == 0)
        return -19030;
    QString text;
    // For the legacy line the minor number picks the name: 10 gives 98, 90 gives ME, and any other
    // number gives 95. Other systems read as, for example, "Linux 6.1".
    if (os.legacyConsumerLine) {
        text = os.minor == 10 ? QStringLiteral("Windows 98")
            : os.minor == 90  ? QStringLiteral("Windows ME")
                              : QStringLiteral("Windows 95");
    } else {
        text = QStringLiteral("Linux ") + QString::number(os.major) + QLatin1Char('.') + QString::number(os.minor);
    }
    OsNameText = text;
    // The border strip of the 3D view belongs to system version 6.
    m_owner->cf3DView->SetBorderVisible(os.major == 6 && !os.legacyConsumerLine);
    *name = text;
    *build = QString::number(os.minor);
    return 0;
}
