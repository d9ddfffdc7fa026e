// The results panel beside the live picture, the trigger-wait label, the
// temperature indicator, the animated info panel with its hint, and the
// wiring of the live controls.

#include "fMain.h"

#include "FormKit.h"
#include "cMisc.h"
#include "cRessource.h"
#include "f2DView.h"
#include "f3DView.h"
#include "fAdminConfig.h"
#include "fIOMonitor.h"
#include "MainWindowModes.h"

#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <limits>

namespace {

// Language-text identifiers indexed by program mode 0 to 6; ShowProgramMode rejects any mode
// outside that range before it indexes this table, so mode 0 reads 2314 and mode 6 reads 2313.
constexpr int kProgramModeTexts[7] = {2314, 2308, 2309, 2310, 2311, 2312, 2313};
// Unit texts indexed by Data.Unit; UpdateResultPanel reads one only when the unit is at most 2, so
// any other unit keeps the last unit text.
constexpr int kUnitTexts[3] = {2315, 2316, 2317};
// Texts of the output state labels for an output that is off and one that is on.
constexpr int kTextOutputOff = 3705;
constexpr int kTextOutputOn = 3706;
// The info panel keeps this left edge, top and width; opening and closing animate only its height,
// between the closed and the open height below.
constexpr int kInfoPanelLeft = 9;
constexpr int kInfoPanelTop = 60;
constexpr int kInfoPanelWidth = 176;
constexpr int kInfoClosedHeight = 20;
constexpr int kInfoOpenHeight = 300;
// The picture header's words of the shown results.
constexpr int kProcessValueWord = 23;
// Header word numbers, used as indices into Data.AbsentWords to tell whether the picture carried
// the minimum and the maximum.
constexpr int kMinValueWord = 27;
constexpr int kMaxValueWord = 28;
// Region values occupy one header word each, starting at this word, for the first kHeaderRegions
// regions: region 3 is word 61, while region 36 and above have no word and are always shown as
// received.
constexpr int kFirstRegionWord = 58;
constexpr int kHeaderRegions = 36;

// The analog range texts of output-1 modes 4 to 7.
QString AnalogRangeText(int mode)
{
    // Modes 4 to 7 are the analog modes; every other mode returns an empty text, which the caller
    // takes as "keep the label's current text".
    switch (mode) {
    case 4: return QStringLiteral("I: 4-20mA");
    case 5: return QStringLiteral("U: 0-10V");
    case 6: return QStringLiteral("I: 20-4mA");
    case 7: return QStringLiteral("U: 10-0V");
    default: return QString();
    }
}

} // namespace

// Creates the results labels at fixed pixel places, the info panel with its timer, the temperature
// label and the live button connections; the show methods below use these pointers, so this has to
// have run before them.
void VizMain::BuildLiveControls()
{
    // The Info button and the info panel are put in the results panel's parent, as its siblings,
    // so they stay visible when the results panel is hidden.
    QWidget* area = ctrlPanResults->parentWidget();
    ctrlLblResProgHeader = MakeLabel(ctrlPanResults, "ctrlLblResProgHeader", 8, 4, 90, 18);
    ctrlLblProgram->setGeometry(100, 4, 202, 18);
    ctrlLblResProcValHeader = MakeLabel(ctrlPanResults, "ctrlLblResProcValHeader", 8, 24, 150, 18);
    ctrlLblActProcValue = MakeLabel(ctrlPanResults, "ctrlLblActProcValue", 8, 42, 70, 18);
    ctrlLblActProcValue->setText(QStringLiteral("Actual :"));
    ctrlLblOutActResult->setGeometry(78, 42, 80, 18);
    ctrlLblMinProcValue = MakeLabel(ctrlPanResults, "ctrlLblMinProcValue", 8, 60, 70, 18);
    ctrlLblMinProcValue->setText(QStringLiteral("Min :"));
    ctrlLblOutMinResult->setGeometry(78, 60, 80, 18);
    ctrlLblMaxProcValue = MakeLabel(ctrlPanResults, "ctrlLblMaxProcValue", 8, 78, 70, 18);
    ctrlLblMaxProcValue->setText(QStringLiteral("Max :"));
    ctrlLblOutMaxResult->setGeometry(78, 78, 80, 18);
    ctrlLblResOutHeader = MakeLabel(ctrlPanResults, "ctrlLblResOutHeader", 160, 24, 142, 18);
    ctrlLblOut1 = MakeLabel(ctrlPanResults, "ctrlLblOut1", 160, 42, 56, 18);
    ctrlLblOut1->setText(QStringLiteral("Out 1"));
    // Each output state frame is one pixel larger on every side than its label (217,41,51,20
    // around 218,42,49,18); it is created first, so the label is drawn above it.
    ctrlShpOut1State = Place(new QFrame(ctrlPanResults), "ctrlShpOut1State", 217, 41, 51, 20);
    ctrlLblOut1State = MakeLabel(ctrlPanResults, "ctrlLblOut1State", 218, 42, 49, 18);
    ctrlLblOut2 = MakeLabel(ctrlPanResults, "ctrlLblOut2", 160, 66, 56, 18);
    ctrlLblOut2->setText(QStringLiteral("Out 2"));
    ctrlShpOut2State = Place(new QFrame(ctrlPanResults), "ctrlShpOut2State", 217, 65, 51, 20);
    ctrlLblOut2State = MakeLabel(ctrlPanResults, "ctrlLblOut2State", 218, 66, 49, 18);
    for (QFrame* shape : {ctrlShpOut1State, ctrlShpOut2State})
        shape->setFrameShape(QFrame::Box);
    for (QLabel* state : {ctrlLblOut1State, ctrlLblOut2State})
        state->setAlignment(Qt::AlignCenter);
    ctrlLblTriggerWaitMsg->setText(QStringLiteral("** Triggered mode **"));

    // The Info button stays reachable while the info panel covers the results.
    ctrlBtnInfo->setParent(area);
    // Placed 100 pixels below the top of the results panel, in the shared parent's coordinates.
    ctrlBtnInfo->setGeometry(8, ctrlPanResults->y() + 100, 140, 24);
    ctrlBtnInfo->show();
    ctrlBtnInfo->raise();
    ctrlPnlInfo = Place(new QFrame(area), "ctrlPnlInfo", kInfoPanelLeft, kInfoPanelTop, kInfoPanelWidth, kInfoClosedHeight);
    ctrlPnlInfo->setFrameShape(QFrame::Panel);
    // The hint text is sized for the fully open panel minus a two-pixel margin; while the panel is
    // shorter, the panel clips it.
    ctrlMemoHint = Place(new QPlainTextEdit(ctrlPnlInfo), "ctrlMemoHint", 2, 2, kInfoPanelWidth - 4, kInfoOpenHeight - 4);
    ctrlMemoHint->setReadOnly(true);
    // The panel starts hidden; OpenInfoPanel shows it and CloseInfoPanel hides it again.
    ctrlPnlInfo->hide();
    ctrlTmrHintView = new QTimer(this);
    ctrlTmrHintView->setObjectName(QStringLiteral("ctrlTmrHintView"));
    // Five seconds after the panel has finished opening this single shot closes it through
    // HintViewTimer; CloseInfoPanel stops it, so a manual close leaves no timeout pending.
    ctrlTmrHintView->setInterval(5000);
    ctrlTmrHintView->setSingleShot(true);
    connect(ctrlTmrHintView, &QTimer::timeout, this, &VizMain::HintViewTimer);
    connect(ctrlBtnInfo, &QPushButton::clicked, this, &VizMain::ctrlBtnInfoClick);

    // The temperature icon lives in status panel 4; ShowSensorTemperature sets and clears its
    // pixmap.
    ctrlImgTemperature = Place(new QLabel(StatusPanel(4)), "ctrlImgTemperature", 2, 2, 16, 20);

    // Both the data timeout timer and this single-shot precise timer end in CheckImageWatchdog.
    connect(ctrlImgDataTimeout, &QTimer::timeout, this, &VizMain::CheckImageWatchdog);
    m_imageWatchdogRecheck = new QTimer(this);
    m_imageWatchdogRecheck->setSingleShot(true);
    m_imageWatchdogRecheck->setTimerType(Qt::PreciseTimer);
    connect(m_imageWatchdogRecheck, &QTimer::timeout, this, &VizMain::CheckImageWatchdog);
    // Read by the picture thread for every fetch, without waking the window.
    PictureLoop.SetOutputsButtonDown(ctrlBtnVisOutputs->isChecked());
    // The picture loop gets the button's state once before the connection and then every change,
    // so it never holds a state older than the last toggle.
    connect(ctrlBtnVisOutputs, &QAbstractButton::toggled, this, [this](bool down) { PictureLoop.SetOutputsButtonDown(down); });
    // Each button is connected to its handler by its clicked signal; ctrlBtnVisOutputs is also
    // here, so a click runs its handler besides the toggled lambda above.
    const std::pair<QAbstractButton*, void (VizMain::*)()> handlers[] = {
        {ctrlBtnVisIntensity, &VizMain::ctrlBtnVisIntensityClick},
        {ctrlBtnVisDistance, &VizMain::ctrlBtnVisDistanceClick},
        {ctrlBtnVisPerspective, &VizMain::ctrlBtnVisPerspectiveClick},
        {ctrlBtnVisSegmented, &VizMain::ctrlBtnVisSegmentedClick},
        {ctrlBtnVisOutputs, &VizMain::ctrlBtnVisOutputsClick},
        {ctrlBtnSmooth, &VizMain::ctrlBtnSmoothClick},
        {ctrlBtnMeshes, &VizMain::ctrlBtnMeshesClick},
        {ctrlBtnLines, &VizMain::ctrlBtnLinesClick},
        {ctrlBtnPeaks, &VizMain::ctrlBtnPeaksClick},
        {ctrlBtnStdView, &VizMain::ctrlBtnStdViewClick},
        {ctrlBtnFullView, &VizMain::ctrlBtnFullViewClick},
        {ctrlBtnSaveImage, &VizMain::ctrlBtnSaveImageClick},
        {ctrlBtnSaveData, &VizMain::ctrlBtnSaveDataClick},
        {ctrlBtnTestImage, &VizMain::ctrlBtnTestImageClick},
        {ctrlBtnLogOutputs, &VizMain::ctrlBtnLogOutputsClick},
    };
    // clicked, not toggled: a programmatic setChecked does not run these handlers.
    for (const auto& [button, handler] : handlers)
        connect(button, &QAbstractButton::clicked, this, handler);
    // The grid and the scene labels follow the button at once.
    connect(ctrlBtnGrid, &QAbstractButton::toggled, cf3DView, &Viz3DView::RepaintScene);
}

// With no language library loaded or a mode outside 0 to 6 the label keeps its current text.
void VizMain::ShowProgramMode(int mode)
{
    if (mode < 0 || mode > 6 || !LanguageRes)
        return;
    ctrlLblProgram->setText(LanguageRes->GetLanguageText(kProgramModeTexts[mode]));
}

void VizMain::ShowTriggerWaitLabel(int triggerMode)
{
    // The label is hidden for trigger modes 0 and 3 and shown for every other mode.
    ctrlLblTriggerWaitMsg->setVisible(triggerMode != 0 && triggerMode != 3);
}

void VizMain::ShowSensorTemperature(float value)
{
    // A zero reading clears the icon and forgets it, so the next nonzero reading sets its icon
    // even if it equals the one shown before; the method then goes on.
    if (value == 0.0f) {
        ctrlImgTemperature->clear();
        SensorTemperatureIcon = 0;
    }
    // With connection state 0 neither the icon nor the debug title nor LastSensorTemperature
    // changes.
    if (UIControl.ConnectionState == 0)
        return;
    int icon = SensorTemperatureIcon;
    // From 181 to 200 the icon follows the trend against the last reading: 190 after 185 gives
    // 4315, 185 after 190 gives 4314, an equal reading keeps the icon. Readings in no range, such
    // as 180 or below 1, keep the current icon.
    if (value >= 1 && value <= 179)
        icon = 4315;
    else if (value >= 181 && value <= 200)
        icon = value > LastSensorTemperature ? 4315 : value < LastSensorTemperature ? 4314 : icon;
    else if (value >= 201 && value <= 210)
        icon = 4314;
    else if (value >= 211 && value <= 250)
        icon = 4313;
    else if (value >= 251 && value <= 300)
        icon = 4312;
    else if (value > 300)
        icon = 4311;
    // The pixmap is set only when the icon changes, and never for 0, so after a clear an
    // out-of-range reading leaves the label empty.
    if (icon != SensorTemperatureIcon && icon != 0) {
        ctrlImgTemperature->setPixmap(Graphics.Icons.value(icon).pixmap(16, 16));
        SensorTemperatureIcon = icon;
    }
    // The stored value is IntOrInvalid's whole number, capped at 500, so a reading above 500
    // compares as 500 in the next trend check.
    const int capped = std::min(IntOrInvalid(value, 0), 500);
    ctrlPanDebug->setTitle(QStringLiteral("Sensor temp : ") + QString::number(capped));
    LastSensorTemperature = capped;
}

// The temperature and the trigger label are refreshed in every view; result labels and output
// states only in the monitor, image definition and IO configuration views.
void VizMain::UpdateResultPanel()
{
    // The temperature goes through UIControl, which calls ShowSensorTemperature with the
    // whole-number reading.
    UIControl.ShowSensorTemperature(static_cast<float>(IntOrInvalid(Data.SensorTemperature, 0)));
    ShowTriggerWaitLabel(Data.TriggerMode);
    if (LanguageRes && Data.Unit <= 2)
        ResultOutput.UnitText = LanguageRes->GetLanguageText(kUnitTexts[Data.Unit]);
    const int view = ViewState;
    // Every other view hides both groups and updates nothing more.
    if (view != ViewMonitor && view != ViewTaskImgDefinition && view != ViewTaskIOConfig) {
        ResultOutput.ShowProcessValueLabels(false);
        ResultOutput.ShowOutputStates(false);
        return;
    }
    // Output positions only matter in the IO configuration view, where ShowOutputPositions draws
    // them.
    if (view == ViewTaskIOConfig)
        ShowOutputPositions();
    ResultOutput.ShowProcessValueLabels(true);
    ResultOutput.ShowOutputStates(true);
    ShowProgramMode(Data.ProgramMode);

    auto text = [this](int id) { return LanguageRes ? LanguageRes->GetLanguageText(id) : QString(); };
    // In analog mode output 1 shows its range in fixed colours and is widened to 82 pixels (frame
    // 85) to fit; the digital branch restores the 49 and 51 widths set in BuildLiveControls.
    if (Data.bAnalogOutput) {
        ResultOutput.Out1StateColours.Set(ctrlLblOut1State, Qt::darkBlue, Qt::white);
        const QString range = AnalogRangeText(Data.Output1Mode);
        if (!range.isEmpty())
            ctrlLblOut1State->setText(range);
        ctrlLblOut1State->resize(82, ctrlLblOut1State->height());
        ctrlShpOut1State->resize(85, ctrlShpOut1State->height());
    } else {
        ctrlLblOut1State->resize(49, ctrlLblOut1State->height());
        ctrlShpOut1State->resize(51, ctrlShpOut1State->height());
        // The two colours swap with the output's state, so an on output and an off output look
        // inverted.
        ResultOutput.Out1StateColours.Set(ctrlLblOut1State, Data.bOut1On ? Qt::white : Qt::darkBlue,
                                          Data.bOut1On ? Qt::darkBlue : Qt::white);
        ctrlLblOut1State->setText(text(Data.bOut1On ? kTextOutputOn : kTextOutputOff));
    }
    // Output 2 is always shown as on or off.
    ResultOutput.Out2StateColours.Set(ctrlLblOut2State, Data.bOut2On ? Qt::white : Qt::darkBlue,
                                      Data.bOut2On ? Qt::darkBlue : Qt::white);
    ctrlLblOut2State->setText(text(Data.bOut2On ? kTextOutputOn : kTextOutputOff));

    // Without results in the picture there is no number to show; a value
    // whose header word was absent shows the "no value" text, not the last one.
    if (!Data.bResultValid && !Data.bResultPresent) {
        ResultOutput.ShowProcessValueLabels(false);
        return;
    }
    // An absent header word turns the value into NaN, which is the result setters' sign for "no
    // value"; the word number is used directly as the index.
    const auto measured = [this](int word, float value) {
        return Data.AbsentWords[static_cast<std::size_t>(word)] ? std::numeric_limits<float>::quiet_NaN() : value;
    };
    ResultOutput.ShowProcessValueLabels(true);
    // With several regions the minimum and maximum are set and "actual" is the selected region;
    // with one region only the process value is set and minimum and maximum keep what they showed.
    if (ROI.Count > 1) {
        ResultOutput.SetMinResult(measured(kMinValueWord, Data.MinValue));
        ResultOutput.SetMaxResult(measured(kMaxValueWord, Data.MaxValue));
        const int selected = cf2DView->SelectedROI;
        // With no selection (-1) or an index beyond the region array the actual value is left as
        // it was; selected region 5 reads header word 63, region 40 has no word and its value is
        // shown directly.
        if (selected >= 0 && selected < kSensorROIArraySize)
            ResultOutput.SetActualResult(selected < kHeaderRegions ? measured(kFirstRegionWord + selected,
                                                                              Data.ROIValues[selected])
                                                                   : Data.ROIValues[selected]);
    } else {
        ResultOutput.SetActualResult(measured(kProcessValueWord, Data.ProcessValue));
    }
}

// With several regions each output follows the minimum or the maximum of
// the regions, as its multi-ROI logic says (1 minimum); else the one value.
void VizMain::ShowOutputPositions()
{
    const bool several = ROI.Count > 1;
    const auto valueFor = [&](std::uint8_t logic) {
        // Any logic other than 1, 0 included, takes the maximum.
        return several ? (logic == 1 ? Data.MinValue : Data.MaxValue) : Data.ProcessValue;
    };
    cfIOMonitor->ShowOut1Position(valueFor(Data.MultiROILogic1));
    cfIOMonitor->ShowOut2Position(valueFor(Data.MultiROILogic2));
}

// Restarts from the closed geometry, hides the results and grows in steps of 10 from 20 to 300, 29
// steps; repaint draws each step at once, because the event loop does not run inside the loop.
void VizMain::OpenInfoPanel()
{
    ctrlPnlInfo->setGeometry(kInfoPanelLeft, kInfoPanelTop, kInfoPanelWidth, kInfoClosedHeight);
    ctrlPnlInfo->show();
    ctrlPnlInfo->raise();
    ctrlPanResults->hide();
    for (int height = kInfoClosedHeight; height <= kInfoOpenHeight; height += 10) {
        ctrlPnlInfo->resize(kInfoPanelWidth, height);
        ctrlPnlInfo->repaint();
        // With FixedWaits each step waits 20 ms, about 0.6 s for the whole opening.
        if (FixedWaits)
            QThread::msleep(20);
    }
    // bOpen is set before the caption is built, so ButtonCaption sees the panel as open.
    HintView.bOpen = true;
    ctrlBtnInfo->setText(HintView.ButtonCaption() + QStringLiteral(" ..."));
    ctrlTmrHintView->start();
}

void VizMain::CloseInfoPanel()
{
    // The timer is stopped first, so a manual close cannot be followed by a second close from the
    // timeout.
    ctrlTmrHintView->stop();
    ctrlPnlInfo->move(kInfoPanelLeft, kInfoPanelTop);
    ctrlPnlInfo->resize(kInfoPanelWidth, ctrlPnlInfo->height());
    // A panel that is not at full height (already closed, at 20) returns here; bOpen and the
    // caption stay as they are, so a timeout after a manual close does nothing.
    if (ctrlPnlInfo->height() < kInfoOpenHeight)
        return;
    if (FixedWaits)
        QThread::msleep(250);
    // Shrinks from 300 down to 30 in steps of 10, 28 steps; the next resize puts it at exactly the
    // closed height.
    for (int height = kInfoOpenHeight; height > kInfoClosedHeight; height -= 10) {
        ctrlPnlInfo->resize(kInfoPanelWidth, height);
        ctrlPnlInfo->repaint();
        if (FixedWaits)
            QThread::msleep(20);
    }
    ctrlPnlInfo->resize(kInfoPanelWidth, kInfoClosedHeight);
    // The results are shown again before the panel is hidden.
    ctrlPanResults->show();
    if (FixedWaits)
        QThread::msleep(50);
    ctrlPnlInfo->hide();
    HintView.bOpen = false;
    ctrlBtnInfo->setText(HintView.ButtonCaption() + QStringLiteral(" ..."));
}

// Opens or closes the panel according to HintView.bOpen.
void VizMain::ctrlBtnInfoClick()
{
    // The product offer belongs to the overview: elsewhere it would enable
    // the product tool buttons of a view that has no product selection.
    if (ViewState == ViewParameterOverview)
        cfAdminConfig->UpdateButtons(0);
    if (HintView.bOpen)
        CloseInfoPanel();
    else
        OpenInfoPanel();
}

void VizMain::HintViewTimer()
{
    // If the panel was already closed, CloseInfoPanel returns early.
    CloseInfoPanel();
}
