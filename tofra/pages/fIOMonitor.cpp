/*
 * Builds and drives the I/O monitor: one group box per output holds its function buttons, a
 * characteristic picture, a logic label, switch-point labels and a bar with a red note laid over
 * it. The tables below are indexed by function code, so each code's button name, place and click
 * handler line up. ShowSwitchPoints stores each output's ordered low and high point, and
 * ShowOut1Position and ShowOut2Position measure the value against them. A function button sets the
 * function on the sensor directly, stores it in the main data and asks the command thread for
 * MSG_GET_IOCONFIGS, whose read shows what the sensor holds.
 */
#include "fIOMonitor.h"

#include "CommandCodes.h"
#include "FormKit.h"
#include "PagePattern.h"
#include "cMisc.h"
#include "fIOConfig.h"
#include "fMain.h"
#include "vqs510comm.h"

#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QToolButton>

#include <algorithm>

namespace {

// Function buttons by code; the first four also name output 2's buttons.
const char* const kFunctionSuffixes[kOutputFunctionCount] = {"HNO", "HNC", "FNO", "FNC", "I", "U", "I_down", "U_down"};
// Column at left 10: the switching functions; at left 65: U, U_down, I, I_down.
struct ButtonPlace {
    int left;
    int row;
};
// Place of each function code's button as left column and row, with the top at kButtonTop + row *
// kButtonStep: code 2 (FNO) sits at left 10, top 20 + 2 * 38 = 96, and code 5 (U) at left 65, top
// 20.
constexpr ButtonPlace kButtonPlaces[kOutputFunctionCount] = {
    {10, 0}, {10, 1}, {10, 2}, {10, 3}, {65, 2}, {65, 0}, {65, 3}, {65, 1},
};
constexpr int kButtonTop = 20;
constexpr int kButtonStep = 38;
constexpr int kButtonWidth = 49;
constexpr int kButtonHeight = 32;

using Handler = void (VizIOMonitor::*)();
// Click handlers by function code. Each handler only forwards its code, so this order must match
// kFunctionSuffixes, or a button would set a different function than its name says.
constexpr Handler kOut1Handlers[kOutputFunctionCount] = {
    &VizIOMonitor::ctrlBtnOut1_HNOClick, &VizIOMonitor::ctrlBtnOut1_HNCClick,   &VizIOMonitor::ctrlBtnOut1_FNOClick,
    &VizIOMonitor::ctrlBtnOut1_FNCClick, &VizIOMonitor::ctrlBtnOut1_IClick,     &VizIOMonitor::ctrlBtnOut1_UClick,
    &VizIOMonitor::ctrlBtnOut1_I_downClick, &VizIOMonitor::ctrlBtnOut1_U_downClick,
};
constexpr Handler kOut2Handlers[kSwitchingFunctionCount] = {
    &VizIOMonitor::ctrlBtnOut2_HNOClick, &VizIOMonitor::ctrlBtnOut2_HNCClick,
    &VizIOMonitor::ctrlBtnOut2_FNOClick, &VizIOMonitor::ctrlBtnOut2_FNCClick,
};

// Builds a control's object name from a prefix, the output number and a suffix: ("ctrlLabOut", 2,
// "SP1") gives "ctrlLabOut2SP1". Other controls are reached by these names.
QByteArray ControlName(const char* prefix, int output, const char* suffix)
{
    return QByteArray(prefix) + QByteArray::number(output) + suffix;
}

// Changes one colour role on a copy of the widget's palette and sets the copy back, so the other
// roles keep their colours.
void Colour(QWidget* widget, QPalette::ColorRole role, const QColor& colour)
{
    QPalette palette = widget->palette();
    palette.setColor(role, colour);
    widget->setPalette(palette);
}

} // namespace

VizIOMonitor::VizIOMonitor(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("cfIOMonitor"));
    BuildForm();
}

void VizIOMonitor::BuildForm()
{
    resize(498, 370);
    ctrlPanOut1 = Place(new QGroupBox(this), "ctrlPanOut1", 8, 4, 481, 178);
    ctrlPanOut2 = Place(new QGroupBox(this), "ctrlPanOut2", 8, 183, 481, 178);
    // The two group boxes must exist before the buttons and panel controls are placed in them.
    BuildFunctionButtons();
    m_panels = {BuildOutputPanel(ctrlPanOut1, 1), BuildOutputPanel(ctrlPanOut2, 2)};
    // Output 1's On label sits closer to its picture.
    m_panels[0].on->setGeometry(132, 28, 19, 14);
}

void VizIOMonitor::BuildFunctionButtons()
{
    // Codes below kSwitchingFunctionCount get a button on both outputs at the same place; the
    // remaining codes get one on output 1 only. Each button is stored by code and connected to
    // that output's handler for the code.
    for (int code = 0; code < kOutputFunctionCount; ++code) {
        const bool both = code < kSwitchingFunctionCount;
        for (int output = 1; output <= (both ? 2 : 1); ++output) {
            QGroupBox* panel = output == 1 ? ctrlPanOut1 : ctrlPanOut2;
            const ButtonPlace place = kButtonPlaces[code];
            const QByteArray name = ControlName("ctrlBtnOut", output, "_") + kFunctionSuffixes[code];
            QToolButton* button = MakeSpeedButton(panel, name.constData(), place.left,
                                                  kButtonTop + place.row * kButtonStep, kButtonWidth, kButtonHeight);
            button->setIconSize(QSize(40, 24));
            button->setToolTip(QLatin1String(kFunctionSuffixes[code]));
            if (output == 1) {
                Out1Buttons[static_cast<std::size_t>(code)] = button;
                connect(button, &QToolButton::clicked, this, kOut1Handlers[code]);
            } else {
                Out2Buttons[static_cast<std::size_t>(code)] = button;
                connect(button, &QToolButton::clicked, this, kOut2Handlers[code]);
            }
        }
    }
}

VizIOMonitor::OutputPanel VizIOMonitor::BuildOutputPanel(QGroupBox* panel, int output)
{
    OutputPanel c{};
    c.picture = MakeLabel(panel, ControlName("ctrlImgIO", output, "").constData(), 153, 20, 317, 108);
    c.logic = MakeLabel(panel, ControlName("ctrlLabOut", output, "Logic").constData(), 250, 22, 216, 14);
    c.logic->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    c.on = MakeLabel(panel, ControlName("ctrlLabOn", output, "").constData(), 110, 28, 41, 14);
    c.off = MakeLabel(panel, ControlName("ctrlLabOff", output, "").constData(), 110, 90, 41, 14);
    for (QLabel* level : {c.on, c.off})
        level->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    c.bar = Place(new QProgressBar(panel), ControlName("ctrlPrgOut", output, "").constData(), 153, 128, 317, 18);
    c.bar->setRange(0, kBarRange);
    c.bar->setValue(0);
    c.bar->setTextVisible(false);
    // The red note lies over the bar's place and starts hidden; ShowPosition shows one of the two
    // and hides the other.
    c.invalid = MakeLabel(panel, ControlName("ctrlMemoInvalid", output, "").constData(), 152, 127, 317, 20);
    c.invalid->setAlignment(Qt::AlignCenter);
    c.invalid->setAutoFillBackground(true);
    Colour(c.invalid, QPalette::Window, Qt::red);
    Colour(c.invalid, QPalette::WindowText, Qt::white);
    QFont bold = c.invalid->font();
    bold.setBold(true);
    c.invalid->setFont(bold);
    c.invalid->hide();
    c.low = MakeLabel(panel, ControlName("ctrlLabOut", output, "SP1").constData(), 153, 150, 100, 16);
    c.high = MakeLabel(panel, ControlName("ctrlLabOut", output, "SP2").constData(), 260, 150, 100, 16);
    c.unit = MakeLabel(panel, ControlName("ctrlLabOut", output, "_unit").constData(), 400, 150, 70, 16);
    c.low->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    c.high->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    c.unit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return c;
}

void VizIOMonitor::SetGraphics(const QHash<int, QPixmap>& bitmaps)
{
    // An id missing from the hash gives a null pixmap from QHash::value, so that button or picture
    // stays blank. Output 2's four buttons share output 1's glyphs for codes 0 to 3, and the
    // characteristics are kept by code for ShowOutputModes.
    for (int code = 0; code < kOutputFunctionCount; ++code) {
        const QIcon glyph(bitmaps.value(FunctionGlyphId(code)));
        Out1Buttons[static_cast<std::size_t>(code)]->setIcon(glyph);
        if (code < kSwitchingFunctionCount)
            Out2Buttons[static_cast<std::size_t>(code)]->setIcon(glyph);
        m_characteristics.insert(code, bitmaps.value(CharacteristicPictureId(code)));
    }
}

void VizIOMonitor::ShowOutputModes(int output1Mode, int output2Mode, const std::array<QString, 4>& logicNames)
{
    // A code outside an output's range, such as the -1 that Out1FunctionClick passes for output 2,
    // leaves that output's picture and button as they are. A code with no stored characteristic
    // gives an empty picture.
    if (output1Mode >= 0 && output1Mode < kOutputFunctionCount) {
        m_panels[0].picture->setPixmap(m_characteristics.value(output1Mode));
        Out1Buttons[static_cast<std::size_t>(output1Mode)]->setChecked(true);
    }
    if (output2Mode >= 0 && output2Mode < kSwitchingFunctionCount) {
        m_panels[1].picture->setPixmap(m_characteristics.value(output2Mode));
        Out2Buttons[static_cast<std::size_t>(output2Mode)]->setChecked(true);
    }
    ShowLogicNames(output1Mode, output2Mode, logicNames);
}

void VizIOMonitor::ShowNothingRead()
{
    // Releases every function button and clears the pictures, logic names and point labels; the
    // bars, red notes and On/Off captions are left as they are.
    for (QToolButton* button : Out1Buttons)
        ReleaseSpeedButton(button);
    for (QToolButton* button : Out2Buttons)
        ReleaseSpeedButton(button);
    for (const OutputPanel& panel : m_panels)
        for (QLabel* label : {panel.picture, panel.logic, panel.low, panel.high, panel.unit})
            label->clear();
}

void VizIOMonitor::LockFunctions(bool locked)
{
    for (QToolButton* button : Out1Buttons)
        button->setEnabled(!locked);
    for (QToolButton* button : Out2Buttons)
        button->setEnabled(!locked);
}

void VizIOMonitor::ShowLogicNames(int output1Mode, int output2Mode, const std::array<QString, 4>& logicNames)
{
    // Output 1's analog functions show an empty logic label; any other function's name is looked
    // up in logicNames by its code.
    if (output1Mode >= 0 && output1Mode < kOutputFunctionCount)
        m_panels[0].logic->setText(IsAnalogFunction(output1Mode) ? QString()
                                                                 : logicNames[static_cast<std::size_t>(output1Mode)]);
    if (output2Mode >= 0 && output2Mode < kSwitchingFunctionCount)
        m_panels[1].logic->setText(logicNames[static_cast<std::size_t>(output2Mode)]);
}

void VizIOMonitor::ShowSwitchPoints(int output, T_SwitchPoints record)
{
    // A record whose Unit1 is zero leaves the labels and the stored low and high points unchanged.
    if (!record.Unit1)
        return;
    // Without the main form the unit is 0. A unit with no text id gets an empty unit label.
    const int unit = cfMain ? cfMain->Data.Unit : 0;
    const int textId = UnitTextId(unit);
    const QString unitText = textId != 0 ? PageText(textId) : QString();
    const int decimals = SwitchPointDecimals(unit);
    const float p1 = static_cast<float>(record.Point1);
    const float p2 = static_cast<float>(record.Point2);
    float& low = output == 2 ? Out2Low : Out1Low;
    float& high = output == 2 ? Out2High : Out1High;
    // The points are ordered before they are stored, so swapped points still give a usable range:
    // Point1 30 and Point2 10 give low 10 and high 30, shown on the left and right.
    low = std::min(p1, p2);
    high = std::max(p1, p2);
    const QLocale locale = UserNumberLocale();
    const OutputPanel& panel = PanelOf(output);
    panel.low->setText(locale.toString(static_cast<double>(low), 'f', decimals));
    panel.high->setText(locale.toString(static_cast<double>(high), 'f', decimals));
    panel.unit->setText(unitText);
}

void VizIOMonitor::ShowOut1Position(float value)
{
    ShowPosition(PanelOf(1), value, Out1Low, Out1High);
}

void VizIOMonitor::ShowOut2Position(float value)
{
    ShowPosition(PanelOf(2), value, Out2Low, Out2High);
}

void VizIOMonitor::ShowPosition(const OutputPanel& panel, float value, float low, float high)
{
    // LogisticBarPosition decides from the value, low and high. Unchanged leaves the bar and note
    // as they are, Hidden shows the red note in place of the bar, and Shown shows the bar at the
    // computed position.
    const BarPosition position = LogisticBarPosition(value, low, high);
    switch (position.kind) {
    case BarPosition::Kind::Unchanged:
        return;
    case BarPosition::Kind::Hidden:
        panel.bar->hide();
        panel.invalid->show();
        return;
    case BarPosition::Kind::Shown:
        panel.invalid->hide();
        panel.bar->show();
        panel.bar->setValue(position.position);
        return;
    }
}

void VizIOMonitor::Out1FunctionClick(int code)
{
    if (!cfMain)
        return;
    VizMain& main = *cfMain;
    // A click on the function already in use does nothing.
    if (main.Data.Output1Mode == code)
        return;
    // The command slot holds one command: while one is pending or running the
    // click sets nothing and the button of the current function stays down.
    if (CommandBusy()) {
        ShowOutputModes(main.Data.Output1Mode, -1, main.cfIOConfig->LogicNames);
        return;
    }
    // The analog flag is set before ShowOutputTab so that the tab shown, output 1's analog or
    // switching tab, fits the new function. SetOutputFunction restores the flag from the stored
    // mode if the direct call is not taken.
    main.Data.SetAnalogOutput(IsAnalogFunction(code) ? 1 : 0);
    main.cfIOConfig->ShowOutputTab(1);
    SetOutputFunction(1, code);
    // The read that follows refills the page and this monitor from the sensor.
    main.ThreadCall(MSG_GET_IOCONFIGS);
}

void VizIOMonitor::Out2FunctionClick(int code)
{
    if (!cfMain)
        return;
    VizMain& main = *cfMain;
    if (main.Data.Output2Mode == code)
        return;
    if (CommandBusy()) {
        ShowOutputModes(-1, main.Data.Output2Mode, main.cfIOConfig->LogicNames);
        return;
    }
    SetOutputFunction(2, code);
    main.cfIOConfig->ShowOutputTab(2);
    main.ThreadCall(MSG_GET_IOCONFIGS);
}

void VizIOMonitor::SetOutputFunction(int output, int code)
{
    VizMain& main = *cfMain;
    main.cfIOConfig->LockIOConfigPage();
    LockTaskArea();
    // Set at once on the sensor; the read that follows shows what it holds.
    cData& data = main.Data;
    // If the direct call is not taken, the stored mode stays unchanged and the analog flag is
    // rebuilt from the stored output 1 mode. This undoes the change Out1FunctionClick made before
    // the call.
    if (!DirectCallTaken(::SetConfigureOutput(output, code))) {
        data.SetAnalogOutput(IsAnalogFunction(data.Output1Mode) ? 1 : 0);
        return;
    }
    if (output == 1)
        data.SetOutput1Mode(static_cast<std::uint8_t>(code));
    else
        data.SetOutput2Mode(static_cast<std::uint8_t>(code));
}
