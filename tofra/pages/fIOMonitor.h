#pragma once
// The I/O monitor: for each switching output its function buttons, the
// picture of its switching characteristic, the switch points in absolute
// units and a bar that shows where the measured value lies between them. A
// function button sets the output's function on the sensor at once.

#include "OutputLogic.h"
#include "VqsRecords.h"

#include <QFrame>
#include <QHash>
#include <QPixmap>

#include <array>

class QGroupBox;
class QLabel;
class QProgressBar;
class QToolButton;

class VizIOMonitor : public QFrame {
    Q_OBJECT
public:
    explicit VizIOMonitor(QWidget* parent = nullptr);

    T_SwitchPoints MonitorOut1Points{};
    T_SwitchPoints MonitorAnalogPoints{};
    T_SwitchPoints MonitorOut2Points{};

    // Output 1 or 2; a record in percent changes nothing.
    void ShowSwitchPoints(int output, T_SwitchPoints record);
    // Where the measured value lies: the bar, or the red note for no valid value.
    void ShowOut1Position(float value);
    void ShowOut2Position(float value);
    // The pictures, the pressed function buttons and the logic labels of the
    // two output functions (the outputs page's fill); a code an output does
    // not have changes nothing for that output.
    void ShowOutputModes(int output1Mode, int output2Mode, const std::array<QString, 4>& logicNames);
    // No function, picture, logic name or switch point shown: the outputs
    // could not be read.
    void ShowNothingRead();
    // The function buttons locked (they set a function on the sensor at once).
    void LockFunctions(bool locked);
    // The names of the two outputs' functions alone (output 1's analog functions have none).
    void ShowLogicNames(int output1Mode, int output2Mode, const std::array<QString, 4>& logicNames);
    // The glyphs of the function buttons and the characteristics, from the
    // graphics library once it is loaded.
    void SetGraphics(const QHash<int, QPixmap>& bitmaps);

    // The low and high switch point of each output, as the bars use them.
    float Out1Low = 0.0f;
    float Out1High = 0.0f;
    float Out2Low = 0.0f;
    float Out2High = 0.0f;

    QGroupBox* ctrlPanOut1 = nullptr;
    QGroupBox* ctrlPanOut2 = nullptr;
    // By function code: HNO, HNC, FNO, FNC, I, U, I_down, U_down.
    std::array<QToolButton*, kOutputFunctionCount> Out1Buttons{};
    std::array<QToolButton*, kSwitchingFunctionCount> Out2Buttons{};
    // The other controls of the two panels are reached by their names
    // (ctrlImgIO1, ctrlPrgOut2, ctrlMemoInvalid1, ctrlLabOut2SP1, ...).

    // A function button of output 1 (codes 0 to 7) or output 2 (0 to 3).
    void Out1FunctionClick(int code);
    void Out2FunctionClick(int code);
    void ctrlBtnOut1_HNOClick() { Out1FunctionClick(0); }
    void ctrlBtnOut1_HNCClick() { Out1FunctionClick(1); }
    void ctrlBtnOut1_FNOClick() { Out1FunctionClick(2); }
    void ctrlBtnOut1_FNCClick() { Out1FunctionClick(3); }
    void ctrlBtnOut1_IClick() { Out1FunctionClick(4); }
    void ctrlBtnOut1_UClick() { Out1FunctionClick(5); }
    void ctrlBtnOut1_I_downClick() { Out1FunctionClick(6); }
    void ctrlBtnOut1_U_downClick() { Out1FunctionClick(7); }
    void ctrlBtnOut2_HNOClick() { Out2FunctionClick(0); }
    void ctrlBtnOut2_HNCClick() { Out2FunctionClick(1); }
    void ctrlBtnOut2_FNOClick() { Out2FunctionClick(2); }
    void ctrlBtnOut2_FNCClick() { Out2FunctionClick(3); }

private:
    // The controls one output's group box holds besides its buttons.
    struct OutputPanel {
        QLabel* picture;
        QLabel* logic;
        QLabel* on;
        QLabel* off;
        QProgressBar* bar;
        QLabel* invalid;
        QLabel* low;
        QLabel* high;
        QLabel* unit;
    };
    void BuildForm();
    void BuildFunctionButtons();
    OutputPanel BuildOutputPanel(QGroupBox* panel, int output);
    OutputPanel& PanelOf(int output) { return m_panels[output == 2 ? 1 : 0]; }
    void ShowPosition(const OutputPanel& panel, float value, float low, float high);
    // Locks the page and the task area, sets the function on the sensor
    // directly and stores it.
    void SetOutputFunction(int output, int code);

    std::array<OutputPanel, 2> m_panels{};
    QHash<int, QPixmap> m_characteristics;
};
