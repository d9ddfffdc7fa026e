/*
 * Builds and runs the output settings page: three switch-point sheets (output 1, analog output 1
 * and output 2) made from one table of object names, a delays sheet and a Test trigger button. A
 * fill (ShowIOConfig) copies cfMain->Data into the page records and the controls while bFilling is
 * set, so the handlers ignore the changes it makes. A user action first checks CommandBusy, then
 * writes a page record or cData, locks the page and sends one command code. m_nothingRead keeps
 * the page locked from ShowNothingRead until the next fill. The IO monitor is given the same
 * modes, logic names and switch points, so the two pages show the same values.
 */
#include "fIOConfig.h"

#include "CommandCodes.h"
#include "FormKit.h"
#include "OutputLogic.h"
#include "PagePattern.h"
#include "PageTabs.h"
#include "cMisc.h"
#include "cRessource.h"
#include "f2DView.h"
#include "fIOMonitor.h"
#include "fMain.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QToolButton>

#include <utility>

namespace {

// Item 0 of each multi-ROI drop-down is the minimum text and item 1 the maximum text;
// MultiROIChange sends the item index plus one as the logic.
constexpr int kTextLogicMinimum = 2115;
constexpr int kTextLogicMaximum = 2116;
constexpr int kTextLogicName0 = 3710;
constexpr int kTextLogicName1 = 3711;
constexpr int kTextLogicName2 = 3712;
constexpr int kTextLogicName3 = 3713;

// The sheets of ctrlPagReference, in this order.
enum Tab { kTabOut1, kTabOut1A, kTabOut2, kTabDelays };

// The unit shown beside both points of a sheet whose record has Unit1 at 0.
const QString kPercentUnit = QStringLiteral("%");
const QString kSeconds = QStringLiteral("s");

// The names of a points tab's controls.
struct PointsTabNames {
    // Each member is the object name of one control on a points sheet, passed to Place, MakeLabel
    // or a button maker in BuildPointsTabs.
    const char* firstLabel;
    const char* first;
    const char* firstUnit;
    const char* secondLabel;
    const char* second;
    const char* secondUnit;
    const char* percent;
    const char* absolute;
    const char* set;
    const char* multiLabel;
    const char* multiCombo;
};

// One name set for each points sheet; BuildPointsTabs pairs each set with its sheet, its page
// record and its command codes.
constexpr PointsTabNames kOut1Names{
    "ctrlLabOut1Switch1", "ctrlEditOut1Switch1", "ctrlLblOut1UnitSwitch1", "ctrlLabOut1Switch2", "ctrlEditOut1Switch2",
    "ctrlLblOut1UnitSwitch2", "ctrlBtnOut1_pct", "ctrlBtnOut1_abs", "ctrlBtnOut1_Set", "ctrlLabMultiROI_1",
    "ctrlCmbMultiROI_1"};
constexpr PointsTabNames kAnalogNames{
    "ctrlLabOut1_Switch", "ctrlEditAnalogSwitch", "ctrlLblASP", "ctrlLabOut1_BackSwitch", "ctrlEditAnalogBackSwitch",
    "ctrlLblAEP", "ctrlBtnAnalogSwitch_pct", "ctrlBtnAnalogSwitch_abs", "ctrlBtnAnalogSwitch_Set", "ctrlLabMultiROI_1A",
    "ctrlCmbMultiROI_1A"};
constexpr PointsTabNames kOut2Names{
    "ctrlLabOut2Switch1", "ctrlEditOut2Switch1", "ctrlLblOut2UnitSwitch1", "ctrlLabOut2Switch2", "ctrlEditOut2Switch2",
    "ctrlLblOut2UnitSwitch2", "ctrlBtnOut2_pct", "ctrlBtnOut2_abs", "ctrlBtnOut2_Set", "ctrlLabMultiROI_2",
    "ctrlCmbMultiROI_2"};

QLineEdit* MakePointEdit(QWidget* tab, const char* name, int top)
{
    // Starts at "0" until a fill writes the record's point.
    auto* edit = Place(new QLineEdit(QStringLiteral("0"), tab), name, 146, top, 90, 22);
    ClearMarkOnEdit(edit);
    return edit;
}

// A field the page refused: marked while its message shows, then back to
// normal with the value of the page record.
void RefillAfterMessage(QLineEdit* edit, double value)
{
    // Called after the message box returns, so the marked field stays marked while the message is
    // up; its text then goes back to the page record's value, which drops what the user typed.
    MarkFieldNormal(edit);
    edit->setText(FormatTwoDecimals(value));
}

QString ResultText(int code)
{
    // Gives an empty string when there is no main window or no language resource.
    return cfMain && cfMain->LanguageRes ? cfMain->LanguageRes->GetResultText(code) : QString();
}

// The up-downs are short scroll bars whose upper arrow counts up: the
// position is the negated value.
int UpDownPosition(const QScrollBar* upDown)
{
    // The delay up-downs range from -kDelayStepsMax to 0, so a value of -3 reads as position 3;
    // the upper arrow lowers the value and so raises the position.
    return -upDown->value();
}

void SetUpDownPosition(QScrollBar* upDown, int position)
{
    upDown->setValue(-position);
}

void ShowInformation(const QString& text)
{
    // A task-modal information box with the main window's error caption, or no caption when there
    // is no main window.
    platform::MessageBoxRequest request;
    request.text = text;
    request.caption = cfMain ? cfMain->Error.Caption : QString();
    request.icon = platform::BoxIcon::Information;
    request.modality = platform::Modality::Task;
    platform::Dialogs().ShowMessage(request);
}

} // namespace

VizIOConfig::VizIOConfig(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("cfIOConfig"));
    BuildForm();
}

void VizIOConfig::BuildForm()
{
    // 189 px high, the same height as the front-end page's tab area.
    resize(695, 189);
    ctrlPagReference = AddPageTabs(this, {"ctrlTabOut1", "ctrlTabOut1A", "ctrlTabOut2", "ctrlTabDelays"});
    ctrlPagReference->setObjectName(QStringLiteral("ctrlPagReference"));
    ctrlTabOut1 = ctrlPagReference->widget(kTabOut1);
    ctrlTabOut1A = ctrlPagReference->widget(kTabOut1A);
    ctrlTabOut2 = ctrlPagReference->widget(kTabOut2);
    ctrlTabDelays = ctrlPagReference->widget(kTabDelays);
    // Raised above its sibling widgets so the tab widget cannot cover it.
    ctrlBtnTestTrigger = Place(new QToolButton(this), "ctrlBtnTestTrigger", 571, 0, 120, 22);
    ctrlBtnTestTrigger->raise();
    BuildPointsTabs();
    BuildDelaysTab();

    // These references are read only after BuildPointsTabs and BuildDelaysTab have run, because
    // the buttons named in the table below are created there; a null sender would make connect
    // fail.
    const PointsTab& out1 = m_points[kOut1];
    const PointsTab& analog = m_points[kAnalog];
    const PointsTab& out2 = m_points[kOut2];
    const std::pair<QAbstractButton*, void (VizIOConfig::*)()> clicks[] = {
        {out1.percent, &VizIOConfig::ctrlBtnOut1_pctClick},
        {out1.absolute, &VizIOConfig::ctrlBtnOut1_absClick},
        {out1.set, &VizIOConfig::ctrlBtnOut1_SetClick},
        {out2.percent, &VizIOConfig::ctrlBtnOut2_pctClick},
        {out2.absolute, &VizIOConfig::ctrlBtnOut2_absClick},
        {out2.set, &VizIOConfig::ctrlBtnOut2_SetClick},
        {analog.percent, &VizIOConfig::ctrlBtnAnalogSwitch_pctClick},
        {analog.absolute, &VizIOConfig::ctrlBtnAnalogSwitch_absClick},
        {analog.set, &VizIOConfig::ctrlBtnAnalogSwitch_SetClick},
        {ctrlBtnSwitchDelay_Set, &VizIOConfig::ctrlBtnSwitchDelay_SetClick},
        {ctrlBtnTestTrigger, &VizIOConfig::ctrlBtnTestTriggerClick},
    };
    // Each button's clicked signal goes to its own handler; the handlers in turn funnel into
    // UnitClick, SetPointsClick or a delay or trigger action.
    for (const auto& [button, handler] : clicks)
        connect(button, &QAbstractButton::clicked, this, handler);
    // Only the user's choices: a fill or a refilled item list sends nothing.
    for (QComboBox* combo : {out1.multiCombo, analog.multiCombo})
        connect(combo, &QComboBox::activated, this, &VizIOConfig::ctrlCmbMultiROI_1Change);
    // Output 1's two drop-downs share one handler, which picks the combo by the sheet in front;
    // output 2 has its own.
    connect(out2.multiCombo, &QComboBox::activated, this, &VizIOConfig::ctrlCmbMultiROI_2Change);
    // valueChanged also fires on programmatic changes, but ShowDelays blocks it; the handlers only
    // rewrite the edit text and send nothing.
    connect(ctrlSpinSwitchDelay, &QScrollBar::valueChanged, this, &VizIOConfig::ctrlSpinSwitchDelayClick);
    connect(ctrlSpinBackSwitchDelay, &QScrollBar::valueChanged, this, &VizIOConfig::ctrlSpinBackSwitchDelayClick);
}

void VizIOConfig::BuildPointsTabs()
{
    // One row for each points sheet: its slot in m_points, the sheet widget, the object names, the
    // page record, and the read and set command codes; all three sheets get the same layout.
    const struct {
        Points which;
        QWidget* tab;
        const PointsTabNames& names;
        T_SwitchPoints* record;
        int readCode;
        int setCode;
    } tabs[] = {
        {kOut1, ctrlTabOut1, kOut1Names, &PageOut1Points, MSG_GET_OUT1_SWITCHPOINT, MSG_SET_OUT1_SWITCHPOINT},
        {kAnalog, ctrlTabOut1A, kAnalogNames, &PageAnalogPoints, MSG_GET_ANALOG_SWITCHPOINT, MSG_SET_ANALOG_SWITCHPOINT},
        {kOut2, ctrlTabOut2, kOut2Names, &PageOut2Points, MSG_GET_OUT2_SWITCHPOINT, MSG_SET_OUT2_SWITCHPOINT},
    };
    for (const auto& t : tabs) {
        const PointsTabNames& n = t.names;
        PointsTab& points = m_points[t.which];
        points.firstLabel = MakeLabel(t.tab, n.firstLabel, 12, 18, 130, 20);
        points.first = MakePointEdit(t.tab, n.first, 16);
        points.firstUnit = MakeLabel(t.tab, n.firstUnit, 242, 18, 56, 20);
        points.secondLabel = MakeLabel(t.tab, n.secondLabel, 12, 50, 130, 20);
        points.second = MakePointEdit(t.tab, n.second, 48);
        points.secondUnit = MakeLabel(t.tab, n.secondUnit, 242, 50, 56, 20);
        points.percent = MakeSpeedButton(t.tab, n.percent, 310, 16, 110, 24);
        points.absolute = MakeSpeedButton(t.tab, n.absolute, 310, 46, 110, 24);
        points.set = MakeButton(t.tab, n.set, 440, 30, 90, 26);
        points.multiLabel = MakeLabel(t.tab, n.multiLabel, 12, 90, 130, 20);
        points.multiCombo = Place(new QComboBox(t.tab), n.multiCombo, 146, 88, 150, 22);
        // The record points to the page's own copy (PageOut1Points and the rest), not to cData, so
        // edits stay on the page until a command sends them; ShowUnitLabels refills these copies
        // from cData.
        points.record = t.record;
        points.readCode = t.readCode;
        points.setCode = t.setCode;
        // The percent button is pressed at the start; PressUnitButton later presses the button
        // that matches the record.
        points.percent->setChecked(true);
    }
}

void VizIOConfig::BuildDelaysTab()
{
    QWidget* tab = ctrlTabDelays;
    // The up-downs' range runs through the negative values, so UpDownPosition turns it into
    // positions 0..kDelayStepsMax.
    auto upDown = [tab](const char* name, int top) {
        auto* spin = Place(new QScrollBar(Qt::Vertical, tab), name, 236, top, 17, 22);
        spin->setRange(-kDelayStepsMax, 0);
        spin->setSingleStep(1);
        spin->setPageStep(1);
        return spin;
    };
    auto readOnlyEdit = [tab](const char* name, int top) {
        auto* edit = Place(new QLineEdit(QStringLiteral("0"), tab), name, 146, top, 90, 22);
        // Read-only: a delay changes only through its arrows, and the edit just shows the text of
        // the arrows' position.
        edit->setReadOnly(true);
        return edit;
    };
    ctrlLabDelay = MakeLabel(tab, "ctrlLabDelay", 12, 18, 130, 20);
    ctrlEditSwitchDelay = readOnlyEdit("ctrlEditSwitchDelay", 16);
    ctrlSpinSwitchDelay = upDown("ctrlSpinSwitchDelay", 16);
    ctrlLbl_sec1 = MakeLabel(tab, "ctrlLbl_sec1", 260, 18, 30, 20);
    ctrlLabBackDelay = MakeLabel(tab, "ctrlLabBackDelay", 12, 50, 130, 20);
    ctrlEditBackSwitchDelay = readOnlyEdit("ctrlEditBackSwitchDelay", 48);
    ctrlSpinBackSwitchDelay = upDown("ctrlSpinBackSwitchDelay", 48);
    ctrlLbl_sec2 = MakeLabel(tab, "ctrlLbl_sec2", 260, 50, 30, 20);
    // Both seconds labels take the fixed kSeconds text, not a text from the language table.
    for (QLabel* seconds : {ctrlLbl_sec1, ctrlLbl_sec2})
        seconds->setText(kSeconds);
    ctrlBtnSwitchDelay_Set = MakeButton(tab, "ctrlBtnSwitchDelay_Set", 440, 30, 90, 26);
}

void VizIOConfig::ApplyLanguageTexts(const cRessource& t)
{
    // Texts only: points typed and not set stay in their edits.
    ShowUnitTexts();
    for (const PointsTab& points : m_points) {
        // New names for the same choice: the shown item stays.
        QComboBox* combo = points.multiCombo;
        const QSignalBlocker quiet(combo);
        const int shown = combo->currentIndex();
        combo->clear();
        combo->addItem(t.GetLanguageText(kTextLogicMinimum));
        combo->addItem(t.GetLanguageText(kTextLogicMaximum));
        // clear() resets the index to -1, so the saved index is put back; a page that shows
        // nothing read keeps -1.
        combo->setCurrentIndex(shown);
    }
    LogicNames = {t.GetLanguageText(kTextLogicName0), t.GetLanguageText(kTextLogicName1),
                  t.GetLanguageText(kTextLogicName2), t.GetLanguageText(kTextLogicName3)};
    // While nothing has been read, the monitor keeps its nothing-read display and is not given the
    // new names.
    if (cfMain && !m_nothingRead)
        cfMain->cfIOMonitor->ShowLogicNames(cfMain->Data.Output1Mode, cfMain->Data.Output2Mode, LogicNames);
}

void VizIOConfig::ShowIOConfig()
{
    if (!cfMain)
        return;
    VizMain& main = *cfMain;
    // bFilling stays set until the function returns, so every handler reached by the changes below
    // returns at once.
    const FillGuard filling(bFilling);
    // The lock of a page that showed nothing read outlasts the unlocks that
    // give the controls back after each command; only this fill lifts it.
    if (std::exchange(m_nothingRead, false)) {
        UnlockIOConfigPage();
        main.cfIOMonitor->LockFunctions(false);
    }
    main.cf2DView->SelectedROI = -1;
    main.SetBusyCursor();
    main.TaskButtons.DisableButtons();
    ShowOutputModes();
    ShowMultiROILogic();
    ShowUnitLabels();
    ShowDelays();
    // This is set after the unlock above, which turns the button on whatever the mode; here it
    // stays enabled only when the data's trigger mode is 1 or 2.
    ctrlBtnTestTrigger->setEnabled(main.Data.TriggerMode == 1 || main.Data.TriggerMode == 2);
}

void VizIOConfig::ControlModeRefused()
{
    // m_logicSentFor is 0 when no logic command is outstanding, so a refusal of something else
    // changes nothing.
    if (!cfMain || m_logicSentFor == 0)
        return;
    if (m_logicSentFor == 1)
        cfMain->Data.SetMultiROILogic1(m_logicBeforeSend);
    else
        cfMain->Data.SetMultiROILogic2(m_logicBeforeSend);
    // Cleared after the value is given back, so a second refusal does not restore it again.
    m_logicSentFor = 0;
}

void VizIOConfig::ShowNothingRead()
{
    const FillGuard filling(bFilling);
    // The flag is set before LockIOConfigPage, so later unlocks after commands return early until
    // ShowIOConfig clears it.
    m_nothingRead = true;
    for (const PointsTab& points : m_points) {
        for (QLineEdit* edit : {points.first, points.second}) {
            edit->clear();
            MarkFieldNormal(edit);
        }
        const QSignalBlocker quiet(points.multiCombo);
        // With signals blocked, showing no item does not reach the multi-ROI handlers.
        points.multiCombo->setCurrentIndex(-1);
    }
    for (QLineEdit* delay : {ctrlEditSwitchDelay, ctrlEditBackSwitchDelay})
        delay->clear();
    LockIOConfigPage();
    if (cfMain) {
        cfMain->cfIOMonitor->ShowNothingRead();
        cfMain->cfIOMonitor->LockFunctions(true);
    }
}

void VizIOConfig::ShowOutputTab(int output)
{
    if (!cfMain)
        return;
    // Any output other than 1 selects output 2's sheet; for output 1, bAnalogOutput decides
    // between the switching sheet and the analog sheet.
    int index = kTabOut2;
    if (output == 1) {
        const bool analog = cfMain->Data.bAnalogOutput != 0;
        index = analog ? kTabOut1A : kTabOut1;
        // The tab of the new function may still be hidden from the last fill:
        // shown first, so that it can become the active one.
        ShowOutputTabs(analog);
    }
    ctrlPagReference->setCurrentIndex(index);
}

void VizIOConfig::ShowOutputTabs(bool analog)
{
    // Output 1's tab in front stays in front as the tab of the function the
    // output has now; hiding it must not bring another output's tab forward.
    const int shown = ctrlPagReference->currentIndex();
    const bool output1Shown = shown == kTabOut1 || shown == kTabOut1A;
    // The delays sheet is hidden each time, and only one of output 1's two sheets stays visible.
    ctrlPagReference->setTabVisible(kTabDelays, false);
    ctrlPagReference->setTabVisible(analog ? kTabOut1A : kTabOut1, true);
    ctrlPagReference->setTabVisible(analog ? kTabOut1 : kTabOut1A, false);
    if (output1Shown)
        ctrlPagReference->setCurrentIndex(analog ? kTabOut1A : kTabOut1);
    // Presses the analog sheet's unit button again from its record.
    PressUnitButton(kAnalog);
}

void VizIOConfig::ShowOutputModes()
{
    if (!cfMain)
        return;
    cfMain->cfIOMonitor->ShowOutputModes(cfMain->Data.Output1Mode, cfMain->Data.Output2Mode, LogicNames);
}

void VizIOConfig::ShowUnitLabels()
{
    if (!cfMain)
        return;
    // Only the record of output 1's current function is refreshed from cData, and output 2's
    // always. The unit buttons and unit texts are set from the page records as they stand before
    // these copies. In the analog case the copy comes before ShowOutputTabs, so its
    // PressUnitButton(kAnalog) reads the fresh unit.
    VizMain& main = *cfMain;
    const cData& data = main.Data;
    for (Points which : {kOut1, kAnalog, kOut2})
        PressUnitButton(which);
    ShowUnitTexts();
    VizIOMonitor& monitor = *main.cfIOMonitor;
    if (data.bAnalogOutput) {
        PageAnalogPoints = data.AnalogPoints;
        ShowOutputTabs(true);
        ShowRecord(kAnalog);
        monitor.ShowSwitchPoints(1, PageAnalogPoints);
    } else {
        ShowOutputTabs(false);
        PageOut1Points = data.Out1Points;
        ShowRecord(kOut1);
        monitor.ShowSwitchPoints(1, PageOut1Points);
    }
    PageOut2Points = data.Out2Points;
    ShowRecord(kOut2);
    monitor.ShowSwitchPoints(2, PageOut2Points);
}

void VizIOConfig::ShowUnitTexts()
{
    if (!cfMain)
        return;
    // UnitTextId returning 0 means the data's unit has no text, and the unit label is then empty.
    const int unitTextId = UnitTextId(cfMain->Data.Unit);
    const QString unitText = unitTextId != 0 ? PageText(unitTextId) : QString();
    for (const PointsTab& points : m_points) {
        // Both unit labels follow Unit1 only; Unit2 is never read here.
        const bool absolute = points.record->Unit1 != 0;
        points.firstUnit->setText(absolute ? unitText : kPercentUnit);
        points.secondUnit->setText(absolute ? unitText : kPercentUnit);
    }
}

void VizIOConfig::ShowRecord(Points which)
{
    const PointsTab& points = m_points[which];
    // Both points are shown through FormatTwoDecimals, the same notation SetPointsClick writes
    // back.
    points.first->setText(FormatTwoDecimals(points.record->Point1));
    points.second->setText(FormatTwoDecimals(points.record->Point2));
}

void VizIOConfig::PressUnitButton(Points which)
{
    const PointsTab& points = m_points[which];
    (points.record->Unit1 ? points.absolute : points.percent)->setChecked(true);
}

void VizIOConfig::ShowDelays()
{
    if (!cfMain)
        return;
    const struct {
        double seconds;
        QScrollBar* upDown;
        QLineEdit* edit;
    } delays[] = {
        {cfMain->Data.SwitchDelay, ctrlSpinSwitchDelay, ctrlEditSwitchDelay},
        {cfMain->Data.BackSwitchDelay, ctrlSpinBackSwitchDelay, ctrlEditBackSwitchDelay},
    };
    // The stored seconds are rounded once, and both the arrow position and the edit text are made
    // from that rounded value, so the two agree. The blocked signal keeps ctrlSpin...Click from
    // rewriting the edit.
    for (const auto& delay : delays) {
        const float rounded = RoundedDelay(delay.seconds);
        const QSignalBlocker quiet(delay.upDown);
        SetUpDownPosition(delay.upDown, DelayPosition(rounded));
        delay.edit->setText(DelayText(rounded));
    }
}

void VizIOConfig::ShowMultiROILogic()
{
    if (!cfMain)
        return;
    const int regions = cfMain->ROI.Count;
    const struct {
        int logic;
        QLabel* label;
        QComboBox* combo;
    } selections[] = {
        {cfMain->Data.MultiROILogic1, m_points[kOut1].multiLabel, m_points[kOut1].multiCombo},
        {cfMain->Data.MultiROILogic1, m_points[kAnalog].multiLabel, m_points[kAnalog].multiCombo},
        {cfMain->Data.MultiROILogic2, m_points[kOut2].multiLabel, m_points[kOut2].multiCombo},
    };
    for (const auto& selection : selections) {
        const QSignalBlocker quiet(selection.combo);
        // The item is worked out from the region count, the logic and the item currently shown;
        // the label is enabled or disabled along with its combo.
        selection.combo->setCurrentIndex(MultiROIComboIndex(regions, selection.logic, selection.combo->currentIndex()));
        const bool enabled = MultiROIComboEnabled(regions, selection.logic);
        selection.combo->setEnabled(enabled);
        selection.label->setEnabled(enabled);
    }
}

void VizIOConfig::LockIOConfigPage()
{
    // Disabling the tab widget locks every sheet's controls at once.
    ctrlPagReference->setEnabled(false);
    ctrlBtnTestTrigger->setEnabled(false);
}

void VizIOConfig::UnlockIOConfigPage()
{
    // Does nothing while nothing has been read; only ShowIOConfig lifts that lock.
    if (m_nothingRead)
        return;
    ctrlPagReference->setEnabled(true);
    ctrlBtnTestTrigger->setEnabled(true);
}

void VizIOConfig::ResetToAbsolute()
{
    // Only output 1's and output 2's switching records are set to absolute; the analog record
    // keeps its unit. Nothing is sent here.
    for (Points which : {kOut1, kOut2}) {
        m_points[which].record->Unit1 = 1;
        m_points[which].record->Unit2 = 1;
        PressUnitButton(which);
    }
}

void VizIOConfig::ctrlBtnOut1_pctClick() { UnitClick(kOut1, false); }
void VizIOConfig::ctrlBtnOut1_absClick() { UnitClick(kOut1, true); }
void VizIOConfig::ctrlBtnOut1_SetClick() { SetPointsClick(kOut1); }
void VizIOConfig::ctrlBtnOut2_pctClick() { UnitClick(kOut2, false); }
void VizIOConfig::ctrlBtnOut2_absClick() { UnitClick(kOut2, true); }
void VizIOConfig::ctrlBtnOut2_SetClick() { SetPointsClick(kOut2); }
void VizIOConfig::ctrlBtnAnalogSwitch_pctClick() { UnitClick(kAnalog, false); }
void VizIOConfig::ctrlBtnAnalogSwitch_absClick() { UnitClick(kAnalog, true); }
void VizIOConfig::ctrlBtnAnalogSwitch_SetClick() { SetPointsClick(kAnalog); }

// Returns during a fill, without a main window, or when the record already has the clicked unit,
// for example when the pressed button is clicked again.
void VizIOConfig::UnitClick(Points which, bool absolute)
{
    const PointsTab& points = m_points[which];
    const std::uint8_t wanted = absolute ? 1 : 0;
    if (bFilling || !cfMain || points.record->Unit1 == wanted)
        return;
    // The single command slot is taken: the wanted unit stays as it was.
    if (CommandBusy()) {
        // Presses the button back to the record's unit, so the click leaves no visible change.
        PressUnitButton(which);
        return;
    }
    points.record->Unit1 = wanted;
    points.record->Unit2 = wanted;
    LockIOConfigPage();
    // Sends the sheet's read code, not its set code, after the record's two units have been
    // changed.
    SendPageCommand(points.readCode);
}

void VizIOConfig::SetPointsClick(Points which)
{
    // Nothing is checked or sent while a command holds the single command slot; the typed values
    // stay in their edits.
    if (bFilling || !cfMain || CommandBusy())
        return;
    const PointsTab& points = m_points[which];
    const bool analog = which == kAnalog;
    const bool absolute = points.absolute->isChecked();
    // The analog sheet is checked with CheckAnalogRange, and the switching sheets with
    // CheckSwitchPoints.
    const PointsCheck check = analog ? CheckAnalogRange(points.first->text(), points.second->text())
                                     : CheckSwitchPoints(points.first->text(), points.second->text());
    // The switch points that pass are written back in the page's notation.
    if (!analog && check.field != RefusedField::First) {
        points.first->setText(FormatTwoDecimals(check.first));
        if (check.field != RefusedField::Second)
            points.second->setText(FormatTwoDecimals(check.second));
    }
    switch (check.field) {
    case RefusedField::First:
    case RefusedField::Second: {
        const bool first = check.field == RefusedField::First;
        QLineEdit* edit = first ? points.first : points.second;
        MarkBadField(edit);
        // The range message uses the check's code, the unit from the pressed absolute button and
        // the lowest allowed value.
        cfMain->Error.ShowRangeMessage(check.code, absolute, false, check.lowest);
        RefillAfterMessage(edit, first ? points.record->Point1 : points.record->Point2);
        return;
    }
    case RefusedField::Both:
        MarkBadField(points.first);
        MarkBadField(points.second);
        // A negative code is a result text from the language resource; any other code is a page
        // text.
        ShowInformation(check.code < 0 ? ResultText(check.code) : PageText(check.code));
        RefillAfterMessage(points.first, points.record->Point1);
        RefillAfterMessage(points.second, points.record->Point2);
        return;
    case RefusedField::None:
        break;
    }
    // On success the unit comes from the pressed button and the points come from the check's
    // values, not from the edit texts.
    const std::uint8_t unit = points.percent->isChecked() ? 0 : 1;
    points.record->Unit1 = unit;
    points.record->Unit2 = unit;
    points.record->Point1 = check.first;
    points.record->Point2 = check.second;
    LockIOConfigPage();
    SendPageCommand(points.setCode);
}

void VizIOConfig::ctrlCmbMultiROI_1Change()
{
    // The switching sheet in front means output 1's switching drop-down; with any other sheet in
    // front, the analog drop-down is used.
    const bool switching = ctrlPagReference->currentIndex() == kTabOut1;
    MultiROIChange(m_points[switching ? kOut1 : kAnalog].multiCombo, 1);
}

void VizIOConfig::ctrlCmbMultiROI_2Change()
{
    MultiROIChange(m_points[kOut2].multiCombo, 2);
}

void VizIOConfig::MultiROIChange(QComboBox* combo, int output)
{
    if (bFilling || !cfMain)
        return;
    if (CommandBusy()) {
        // The drop-downs go back to what cData holds, so the user's choice is undone.
        ShowMultiROILogic();
        return;
    }
    // For example, choosing item 1 sends logic 2.
    const auto logic = static_cast<std::uint8_t>(combo->currentIndex() + 1);
    // The command thread sends what cData holds; a refusal gives the
    // sensor's logic back.
    m_logicSentFor = output;
    m_logicBeforeSend = output == 1 ? cfMain->Data.MultiROILogic1 : cfMain->Data.MultiROILogic2;
    if (output == 1)
        cfMain->Data.SetMultiROILogic1(logic);
    else
        cfMain->Data.SetMultiROILogic2(logic);
    ctrlPagReference->setFocus();
    cfMain->ThreadCall(MSG_SET_IOCONFIG_CONTROLMODE);
}

void VizIOConfig::ctrlSpinSwitchDelayClick()
{
    // Position, then delay, then rounded delay, then text: the edit shows what Set would send, but
    // nothing is sent until Set is clicked.
    ctrlEditSwitchDelay->setText(DelayText(RoundedDelay(DelayOfPosition(UpDownPosition(ctrlSpinSwitchDelay)))));
}

void VizIOConfig::ctrlSpinBackSwitchDelayClick()
{
    ctrlEditBackSwitchDelay->setText(DelayText(RoundedDelay(DelayOfPosition(UpDownPosition(ctrlSpinBackSwitchDelay)))));
}

void VizIOConfig::ctrlBtnSwitchDelay_SetClick()
{
    if (bFilling || !cfMain || CommandBusy())
        return;
    // Both delays are read from the arrows' positions, not from the edit texts, and stored in
    // cData before the command is sent.
    cfMain->Data.SetDelays(DelayOfPosition(UpDownPosition(ctrlSpinSwitchDelay)), DelayOfPosition(UpDownPosition(ctrlSpinBackSwitchDelay)));
    LockIOConfigPage();
    SendPageCommand(MSG_SET_DELAY);
}

void VizIOConfig::ctrlBtnTestTriggerClick()
{
    TestTrigger();
}
