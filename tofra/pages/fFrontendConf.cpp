/*
 * Shows the sensor's frontend settings held in cfMain->Data and turns user actions on them into
 * sensor commands. Every fill runs under FillGuard on bFilling, so the handlers ignore changes
 * that the code makes itself. Slider moves are only marked on a CommitTimer and are sent as one
 * MSG_SET_FRONTENDPARAM record when the timer fires or when the next command starts. BeginCommand
 * is the gate for each command: it refuses while a command is busy, keeps a copy of the sensor's
 * values, folds in or sends any waiting slider moves, and locks the page. A refused command is
 * undone from the kept copies by FrontendRecordRefused or SettingRefused, and UnlockFrontendPage
 * enables the controls again.
 */
#include "fFrontendConf.h"

#include "CommandCodes.h"
#include "CommitTimer.h"
#include "FrontendTiming.h"
#include "PagePattern.h"
#include "PageTabs.h"
#include "UpDownButtons.h"
#include "cMisc.h"
#include "fMain.h"
#include "vqs510comm.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QHideEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QToolButton>

namespace {

// The two text constants are indices passed to PageText. kBordered and kOpenEnded are
// BackgroundMode values, the dynamics pair are Dynamics values, and kFreeRunning is the highest
// trigger mode the combo box shows.
constexpr int kTextCalculatingExposure = 3670;
constexpr int kTextAveragingNotSent = 3633;
constexpr int kBordered = 0;
constexpr int kOpenEnded = 3;
constexpr int kNormalDynamics = 0;
constexpr int kHighDynamics = 1;
constexpr int kFreeRunning = 3;

// For example, 250 gives "250 ms".
QString Milliseconds(int value)
{
    return QString::number(value) + QStringLiteral(" ms");
}

} // namespace

VizFrontendConf::VizFrontendConf(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("cfFrontendConf"));
    // The controls must exist before ConnectHandlers wires their signals.
    BuildForm();
    ConnectHandlers();
}

void VizFrontendConf::ConnectHandlers()
{
    // Only what the user does reaches the handlers: fills set the controls
    // without these signals.
    connect(ctrlSldExpTime, &QScrollBar::actionTriggered, this, [this] { ctrlSldExpTimeChange(); });
    connect(ctrlSldIdleTime, &QScrollBar::actionTriggered, this, [this] { ctrlSldIdleTimeChange(); });
    connect(ctrlTmrExpTime, &QTimer::timeout, this, &VizFrontendConf::ctrlTmrExpTimeTimer);
    connect(ctrlTmrIdleTime, &QTimer::timeout, this, &VizFrontendConf::ctrlTmrIdleTimeTimer);
    connect(ctrlBtnBordered, &QToolButton::clicked, this, &VizFrontendConf::ctrlBtnBorderedClick);
    connect(ctrlBtnOpen, &QToolButton::clicked, this, &VizFrontendConf::ctrlBtnOpenClick);
    connect(ctrlBtnNormalDynamic, &QToolButton::clicked, this, &VizFrontendConf::ctrlBtnNormalDynamicClick);
    connect(ctrlBtnHighDynamic, &QToolButton::clicked, this, &VizFrontendConf::ctrlBtnHighDynamicClick);
    connect(ctrlBtnFilter_Median, &QToolButton::clicked, this, &VizFrontendConf::ctrlBtnFilter_MedianClick);
    connect(ctrlBtnFilter_Mean, &QToolButton::clicked, this, &VizFrontendConf::ctrlBtnFilter_MeanClick);
    connect(ctrlSpinAverageDeterm, &UpDownButtons::clicked, this, &VizFrontendConf::ctrlSpinAverageDetermClick);
    connect(ctrlBtnSet, &QToolButton::clicked, this, &VizFrontendConf::ctrlBtnSetClick);
    // activated is emitted only on a user choice, so setCurrentIndex during fills does not reach
    // the handler.
    connect(ctrlCmbTriggerMode, &QComboBox::activated, this, &VizFrontendConf::ctrlCmbTriggerModeChange);
    connect(ctrlBtnTestTrigger, &QPushButton::clicked, this, &VizFrontendConf::ctrlBtnTestTriggerClick);
    connect(ctrlBtnFactorySetting, &QToolButton::clicked, this, &VizFrontendConf::ctrlBtnFactorySettingClick);
    connect(ctrlBtnAutoSetting, &QPushButton::clicked, this, &VizFrontendConf::ctrlBtnAutoSettingClick);
    ClearMarkOnEdit(ctrlEditAverageDeterm);
    // A count typed into the field is a change not set, as a step of the
    // up-down is: leaving the page asks about it instead of dropping it.
    connect(ctrlEditAverageDeterm, &QLineEdit::textEdited, this, [this] {
        if (!bFilling)
            bChanged = 1;
    });
}

void VizFrontendConf::OpenParametersTab()
{
    ShowTab(ctrlPageCtrl, "ctrlTabParameters");
}

void VizFrontendConf::ShowFrontendData()
{
    // With no main window there is no data to show.
    if (!cfMain)
        return;
    const cData& data = cfMain->Data;
    // What the page shows now is what the sensor holds: a move still waiting
    // for its commit would be sent against a page that no longer shows it.
    ctrlTmrExpTime->Settle();
    ctrlTmrIdleTime->Settle();
    FillGuard filling(bFilling);
    m_nothingRead = false;
    // Without bFamily the background controls are disabled and keep whatever checked state they
    // had.
    const bool backgroundSupported = cfMain->SensorInterface.bFamily;
    for (QWidget* control : {static_cast<QWidget*>(ctrlLabBackground), static_cast<QWidget*>(ctrlBtnBordered),
                             static_cast<QWidget*>(ctrlBtnOpen)})
        control->setEnabled(backgroundSupported);
    if (backgroundSupported)
        (data.BackgroundMode != 0 ? ctrlBtnOpen : ctrlBtnBordered)->setChecked(true);
    (data.Dynamics != 0 ? ctrlBtnHighDynamic : ctrlBtnNormalDynamic)->setChecked(true);
    ShowExposure();
    ShowAveraging();
    ShowFilters();
    ShowTriggerMode();
    ShowIdleTime();
    // Cleared last, so the averaging count just filled in is not taken for an unsent change.
    bChanged = 0;
}

void VizFrontendConf::ShowNothingRead()
{
    ctrlTmrExpTime->Settle();
    ctrlTmrIdleTime->Settle();
    FillGuard filling(bFilling);
    // While this is set, ShowTriggerMode shows no mode and UnlockFrontendPage leaves the page
    // disabled.
    m_nothingRead = true;
    bChanged = 0;
    // A pair's buttons are both released only while their group lets them.
    for (QToolButton* button : {ctrlBtnBordered, ctrlBtnOpen, ctrlBtnNormalDynamic, ctrlBtnHighDynamic,
                                ctrlBtnFilter_Median, ctrlBtnFilter_Mean}) {
        QButtonGroup* group = button->group();
        const bool exclusive = group && group->exclusive();
        // An exclusive group refuses to uncheck its checked button, so exclusivity is switched off
        // around setChecked(false) and then put back as it was.
        if (group)
            group->setExclusive(false);
        button->setChecked(false);
        if (group)
            group->setExclusive(exclusive);
    }
    for (QScrollBar* slider : {ctrlSldExpTime, ctrlSldIdleTime})
        slider->setValue(slider->minimum());
    ctrlLblExpTime->clear();
    ctrlLblIdleTime->clear();
    ctrlEditAverageDeterm->clear();
    MarkFieldNormal(ctrlEditAverageDeterm);
    {
        const QSignalBlocker blocker(ctrlCmbTriggerMode);
        // Index -1 shows no trigger mode; the blocker keeps the change silent.
        ctrlCmbTriggerMode->setCurrentIndex(-1);
    }
    ctrlPageCtrl->setEnabled(false);
    ctrlBtnFactorySetting->setEnabled(false);
    ctrlBtnTestTrigger->setEnabled(false);
}

void VizFrontendConf::ShowExposure()
{
    const cData& data = cfMain->Data;
    // The slider gets the step of ExposureTime1, but the label shows the frame time computed from
    // the whole data.
    ctrlSldExpTime->setValue(ExposureStepOf(data.ExposureTime1));
    ctrlLblExpTime->setText(FrameTimeText(FrameTimeMs(data)));
}

void VizFrontendConf::ShowAveraging()
{
    const int count = cfMain->Data.AveragingCount;
    ctrlSpinAverageDeterm->SetPosition(count);
    ctrlEditAverageDeterm->setText(QString::number(count));
    // Any bad-field mark left from an earlier refused entry is removed.
    MarkFieldNormal(ctrlEditAverageDeterm);
}

void VizFrontendConf::ShowFilters()
{
    const cData& data = cfMain->Data;
    ctrlBtnFilter_Median->setChecked(data.Filters.Median != 0);
    ctrlBtnFilter_Mean->setChecked(data.Filters.Mean != 0);
}

void VizFrontendConf::ShowIdleTime()
{
    const cData& data = cfMain->Data;
    ctrlSldIdleTime->setValue(IdleStepOf(data.IdleTime));
    // The stored value, not the step it is shown at.
    ctrlLblIdleTime->setText(Milliseconds(data.IdleTime));
}

void VizFrontendConf::ShowTriggerMode()
{
    // Mode 0 stands for no data and returns early, as does any mode above 3, leaving the combo box
    // and its dependents as they were. For example, mode 3 selects index 2, disables Test Trigger
    // and enables the idle-time slider and label; mode 1 selects index 0 and does the reverse.
    const int mode = cfMain && !m_nothingRead ? cfMain->Data.TriggerMode : 0;
    if (mode < 1 || mode > kFreeRunning)
        return;
    {
        const QSignalBlocker blocker(ctrlCmbTriggerMode);
        ctrlCmbTriggerMode->setCurrentIndex(mode - 1);
    }
    const bool freeRunning = mode == kFreeRunning;
    ctrlBtnTestTrigger->setEnabled(!freeRunning);
    ctrlLabIdleTime->setEnabled(freeRunning);
    ctrlSldIdleTime->setEnabled(freeRunning);
    ctrlLblIdleTime->setVisible(freeRunning);
}

void VizFrontendConf::LockFrontendPage()
{
    // Moves still waiting are dropped and redrawn from Data, because the locked page cannot send
    // them.
    DiscardPendingSliders();
    LockTaskArea();
    ctrlPageCtrl->setEnabled(false);
    ctrlBtnFactorySetting->setEnabled(false);
    ctrlBtnTestTrigger->setEnabled(false);
}

void VizFrontendConf::UnlockFrontendPage()
{
    if (!cfMain)
        return;
    // Navigation and the task buttons always return; the page's own controls return only when data
    // was read.
    cfMain->UIControl.EnableNavigation(true);
    cfMain->UIControl.RestoreVisualizationButtons();
    cfMain->TaskButtons.EnableAll();
    if (m_nothingRead)
        return;
    ctrlPageCtrl->setEnabled(true);
    ctrlBtnFactorySetting->setEnabled(true);
    // Re-enables Test Trigger and the idle-time controls according to the stored mode, since
    // LockFrontendPage turned off Test Trigger.
    ShowTriggerMode();
}

void VizFrontendConf::hideEvent(QHideEvent* event)
{
    // The user's ways out of the page send a waiting move first (the main
    // window's leave step); hidden any other way (the connection ended), the
    // move is given up. A minimized window is no leaving.
    if (!event->spontaneous())
        DiscardPendingSliders();
    QFrame::hideEvent(event);
}

// Writes the waiting slider positions into Data without sending them, for a caller that sends the
// whole record next. One exposure position sets both exposure times, and the idle position indexes
// IdleTimeSteps.
void VizFrontendConf::StorePendingSliders()
{
    cData& data = cfMain->Data;
    if (ctrlTmrExpTime->Pending()) {
        const int position = ctrlSldExpTime->value();
        data.SetExposureTime1(FirstExposureAt(position));
        data.SetExposureTime2(SecondExposureAt(position));
        ctrlLblExpTime->setText(FrameTimeText(FrameTimeMs(data)));
        ctrlTmrExpTime->Settle();
    }
    if (ctrlTmrIdleTime->Pending()) {
        const int idle = IdleTimeSteps[static_cast<std::size_t>(ctrlSldIdleTime->value())];
        data.SetIdleTime(idle);
        ctrlLblIdleTime->setText(Milliseconds(idle));
        ctrlTmrIdleTime->Settle();
    }
}

// Used before a command that does not carry the frontend record: waiting moves go to the sensor
// first as their own record. The record is built from the current Data, with only the pending
// parts replaced.
void VizFrontendConf::SendWaitingMoves()
{
    if (!cfMain || (!ctrlTmrExpTime->Pending() && !ctrlTmrIdleTime->Pending()))
        return;
    cData& data = cfMain->Data;
    T_FrontendData record{};
    data.GetFrontendRecord(&record);
    const int position = ctrlSldExpTime->value();
    const bool exposure = ctrlTmrExpTime->Pending();
    if (exposure) {
        record.ExposureTime1 = FirstExposureAt(position);
        record.ExposureTime2 = SecondExposureAt(position);
    }
    const bool idle = ctrlTmrIdleTime->Pending();
    if (idle)
        record.IdleTime = IdleTimeSteps[static_cast<std::size_t>(ctrlSldIdleTime->value())];
    // Both timers are settled before the call, so no commit is left waiting whatever the outcome.
    ctrlTmrExpTime->Settle();
    ctrlTmrIdleTime->Settle();
    // The command slot belongs to the action that follows: the record goes
    // to the sensor at once, and the sensor's data take it once it is taken.
    if (DirectCallTaken(SetFrontendData(&record))) {
        if (exposure) {
            data.SetExposureTime1(record.ExposureTime1);
            data.SetExposureTime2(record.ExposureTime2);
        }
        if (idle)
            data.SetIdleTime(record.IdleTime);
    }
    // The sliders are redrawn from Data in both cases, so a refused record puts them back at the
    // sensor's values.
    FillGuard filling(bFilling);
    ShowExposure();
    ShowIdleTime();
}

void VizFrontendConf::DiscardPendingSliders()
{
    if (!cfMain)
        return;
    FillGuard filling(bFilling);
    // Settling drops the move, and the redraw puts the slider back at the stored value.
    if (ctrlTmrExpTime->Pending()) {
        ctrlTmrExpTime->Settle();
        ShowExposure();
    }
    if (ctrlTmrIdleTime->Pending()) {
        ctrlTmrIdleTime->Settle();
        ShowIdleTime();
    }
}

bool VizFrontendConf::BeginCommand(bool sendsFrontendRecord)
{
    if (!cfMain)
        return false;
    // Refilling the page undoes what the click changed on screen, such as a toggled button,
    // because nothing will be sent.
    if (CommandBusy()) {
        ShowFrontendData();
        return false;
    }
    if (sendsFrontendRecord) {
        // The record is kept before the pending moves are stored, so a refusal restores the
        // sensor's values rather than the moves.
        KeepSensorRecord();
        StorePendingSliders();
    } else {
        // The other commands do not carry slider values, so the moves are sent separately first.
        // The four values those commands change are then kept for SettingRefused.
        SendWaitingMoves();
        KeepSensorSettings();
    }
    LockFrontendPage();
    return true;
}

void VizFrontendConf::ctrlSldExpTimeChange()
{
    // A move only starts or restarts the commit wait; nothing is sent here.
    if (!bFilling)
        ctrlTmrExpTime->Moved();
}

void VizFrontendConf::ctrlSldIdleTimeChange()
{
    if (!bFilling)
        ctrlTmrIdleTime->Moved();
}

void VizFrontendConf::ctrlTmrExpTimeTimer()
{
    CommitSliders(ctrlTmrExpTime);
}

void VizFrontendConf::ctrlTmrIdleTimeTimer()
{
    CommitSliders(ctrlTmrIdleTime);
}

// Whichever timer fires, StorePendingSliders takes the pending moves of both sliders, so one
// record carries them all.
void VizFrontendConf::CommitSliders(CommitTimer* due)
{
    if (!cfMain || !due->Pending())
        return;
    if (CommandBusy()) {
        // While a command runs, the move waits another period instead of being dropped.
        due->WaitAgain();
        return;
    }
    KeepSensorRecord();
    StorePendingSliders();
    LockFrontendPage();
    SendPageCommand(MSG_SET_FRONTENDPARAM);
}

void VizFrontendConf::KeepSensorRecord()
{
    cfMain->Data.GetFrontendRecord(&m_sensorRecord);
}

void VizFrontendConf::FrontendRecordRefused()
{
    // Restores everything the refused record changed: background mode, dynamics and the slider
    // values. It does not redraw the page.
    if (cfMain)
        cfMain->Data.LoadFrontendRecord(m_sensorRecord);
}

void VizFrontendConf::KeepSensorSettings()
{
    const cData& data = cfMain->Data;
    // These are the four values that the filter, trigger and averaging commands change.
    m_sensorSettings = {data.Filters.Median, data.Filters.Mean, data.TriggerMode, data.AveragingCount};
}

void VizFrontendConf::SettingRefused(int code)
{
    if (!cfMain)
        return;
    cData& data = cfMain->Data;
    FillGuard filling(bFilling);
    // Only the value the refused code changed is restored and redrawn. Other codes, such as a
    // reset or auto-exposure, restore nothing here.
    switch (code) {
    case MSG_SET_MEDIAN:
        data.SetMedianFilter(m_sensorSettings.median);
        ShowFilters();
        break;
    case MSG_SET_MEAN:
        data.SetMeanFilter(m_sensorSettings.mean);
        ShowFilters();
        break;
    case MSG_SET_TRIGGER:
        data.SetTriggerMode(m_sensorSettings.triggerMode);
        ShowTriggerMode();
        break;
    case MSG_SET_AVERAGE_DETERMINATION:
        data.SetAveragingCount(m_sensorSettings.averaging);
        ShowAveraging();
        break;
    default:
        break;
    }
}

void VizFrontendConf::SetBackgroundMode(int mode)
{
    // Choosing the current mode sends nothing. Data changes only after BeginCommand succeeds, so a
    // busy refusal leaves the stored mode intact.
    if (bFilling || !cfMain || cfMain->Data.BackgroundMode == mode || !BeginCommand(true))
        return;
    cfMain->Data.SetBackgroundMode(mode);
    SendPageCommand(MSG_SET_FRONTENDPARAM);
}

void VizFrontendConf::SetDynamics(int dynamics)
{
    if (bFilling || !cfMain || cfMain->Data.Dynamics == dynamics || !BeginCommand(true))
        return;
    cfMain->Data.SetDynamics(dynamics);
    SendPageCommand(MSG_SET_FRONTENDPARAM);
}

void VizFrontendConf::ctrlBtnBorderedClick()
{
    SetBackgroundMode(kBordered);
}

void VizFrontendConf::ctrlBtnOpenClick()
{
    SetBackgroundMode(kOpenEnded);
}

void VizFrontendConf::ctrlBtnNormalDynamicClick()
{
    SetDynamics(kNormalDynamics);
}

void VizFrontendConf::ctrlBtnHighDynamicClick()
{
    SetDynamics(kHighDynamics);
}

void VizFrontendConf::SendFilter(QToolButton* button, int (cData::*store)(std::uint8_t), int code)
{
    // The click has already toggled the button, so its checked state is the value to send, stored
    // as 1 or 0 through the given setter.
    const bool down = button->isChecked();
    if (bFilling || !BeginCommand(false))
        return;
    (cfMain->Data.*store)(down ? 1 : 0);
    SendPageCommand(code);
}

void VizFrontendConf::ctrlBtnFilter_MedianClick()
{
    SendFilter(ctrlBtnFilter_Median, &cData::SetMedianFilter, MSG_SET_MEDIAN);
}

void VizFrontendConf::ctrlBtnFilter_MeanClick()
{
    SendFilter(ctrlBtnFilter_Mean, &cData::SetMeanFilter, MSG_SET_MEAN);
}

void VizFrontendConf::ctrlSpinAverageDetermClick()
{
    // A step only copies the position into the edit and marks it as an unsent change; Set sends
    // it.
    ctrlEditAverageDeterm->setText(QString::number(ctrlSpinAverageDeterm->Position()));
    MarkFieldNormal(ctrlEditAverageDeterm);
    bChanged = 1;
}

void VizFrontendConf::ctrlBtnSetClick()
{
    if (!cfMain)
        return;
    // Cleared before the check, so leaving the page does not ask about a value that Set just
    // refused.
    bChanged = 0;
    cData& data = cfMain->Data;
    int value = 0;
    const int code = CheckIntRange(ctrlEditAverageDeterm->text(), data.Ranges[kRangeMinAveraging],
                                   data.Ranges[kRangeMaxAveraging], &value);
    if (code != 0) {
        // A count outside the sensor's range marks the field and sends nothing.
        ReportBadField(ctrlEditAverageDeterm, code);
        return;
    }
    if (!BeginCommand(false))
        return;
    data.SetAveragingCount(value);
    SendPageCommand(MSG_SET_AVERAGE_DETERMINATION);
}

void VizFrontendConf::ApplyAverageDetermination()
{
    // An empty edit, as ShowNothingRead leaves it, sends nothing.
    if (!cfMain || ctrlEditAverageDeterm->text().isEmpty())
        return;
    cData& data = cfMain->Data;
    int value = 0;
    if (CheckIntRange(ctrlEditAverageDeterm->text(), data.Ranges[kRangeMinAveraging], data.Ranges[kRangeMaxAveraging],
                      &value)
        != 0) {
        ShowPageWarning(PageText(kTextAveragingNotSent));
        return;
    }
    // Sent at once while the page is left: the stored count is the sensor's.
    if (DirectCallTaken(SetAverageDetermination(value)))
        data.SetAveragingCount(value);
    // Either way the edit then shows the stored count, replacing a value that was not taken.
    ShowAveraging();
}

void VizFrontendConf::ctrlCmbTriggerModeChange(int index)
{
    // Index -1 (no selection) is ignored; indices 0 to 2 become trigger modes 1 to 3.
    if (bFilling || index < 0 || !BeginCommand(false))
        return;
    cfMain->Data.SetTriggerMode(static_cast<std::uint8_t>(index + 1));
    SendPageCommand(MSG_SET_TRIGGER);
}

void VizFrontendConf::ctrlBtnTestTriggerClick()
{
    TestTrigger();
}

void VizFrontendConf::ctrlBtnFactorySettingClick()
{
    if (!BeginCommand(false))
        return;
    // Carries no value, so no refusal needs a restore here.
    SendPageCommand(MSG_RESET_FRONTEND);
}

void VizFrontendConf::ctrlBtnAutoSettingClick()
{
    if (!BeginCommand(false))
        return;
    // Status panel 4 shows the calculating text with " ..." while the command runs.
    cfMain->UIControl.SetStatusText(4, PageText(kTextCalculatingExposure) + QStringLiteral(" ..."));
    SendPageCommand(MSG_AUTOEXPOSURE);
}
