#pragma once
// The switching and analog outputs page: the two switch points of each
// output (or output 1's analog range) in percent or in the current unit, the
// multi-ROI logic of each output and the switch delays. Its records keep the
// unit in which each output's points are wanted; the command thread reads
// the points in that unit into them.

#include "VqsRecords.h"

#include <QFrame>

#include <array>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;
class QTabWidget;
class QToolButton;
class cRessource;

class VizIOConfig : public QFrame {
    Q_OBJECT
public:
    explicit VizIOConfig(QWidget* parent = nullptr);

    T_SwitchPoints PageOut1Points{};
    T_SwitchPoints PageOut2Points{};
    T_SwitchPoints PageAnalogPoints{};
    // The names of the switching functions 0 to 3, shown by the I/O monitor.
    std::array<QString, 4> LogicNames;
    bool bFilling = false;

    // Told after the command thread stored the two multi-ROI logic modes. It
    // runs on the command thread and so touches nothing.
    void ControlModesRead() {}

    // The fill after every output command.
    void ShowIOConfig();
    // The region logic the sensor refused: the records hold its logic again,
    // so that the fill shows it and the next choice sends anew.
    void ControlModeRefused();
    // The outputs could not be read: the page and the I/O monitor show no
    // value and offer nothing to send until a fill from a read that
    // succeeded, since the records may still hold another product's points.
    void ShowNothingRead();
    // Makes the tab of output 1 (its analog tab when output 1 is analog) or
    // of output 2 the active one.
    void ShowOutputTab(int output);
    // The Delays tab hidden; output 1's switching or analog tab shown.
    void ShowOutputTabs(bool analog);
    // The I/O monitor's pictures, pressed function buttons and logic labels.
    void ShowOutputModes();
    // The %/Abs buttons, unit labels and switch-point edits from the records.
    void ShowUnitLabels();
    // The unit labels alone: the unit text or "%", by each record's unit.
    void ShowUnitTexts();
    void ShowDelays();
    void ShowMultiROILogic();
    void LockIOConfigPage();
    void UnlockIOConfigPage();
    // After a disconnect both outputs want absolute points again.
    void ResetToAbsolute();
    // The texts beyond the plain captions: the unit labels, the multi-ROI
    // choices (the shown one stays) and the names of the switching functions,
    // the I/O monitor's names of the current functions with them; typed
    // points stay in their edits.
    void ApplyLanguageTexts(const cRessource& texts);

    void ctrlBtnOut1_pctClick();
    void ctrlBtnOut1_absClick();
    void ctrlBtnOut1_SetClick();
    void ctrlBtnOut2_pctClick();
    void ctrlBtnOut2_absClick();
    void ctrlBtnOut2_SetClick();
    void ctrlBtnAnalogSwitch_pctClick();
    void ctrlBtnAnalogSwitch_absClick();
    void ctrlBtnAnalogSwitch_SetClick();
    void ctrlCmbMultiROI_1Change();
    void ctrlCmbMultiROI_2Change();
    void ctrlSpinSwitchDelayClick();
    void ctrlSpinBackSwitchDelayClick();
    void ctrlBtnSwitchDelay_SetClick();
    void ctrlBtnTestTriggerClick();

    QTabWidget* ctrlPagReference = nullptr;
    QWidget* ctrlTabOut1 = nullptr;
    QWidget* ctrlTabOut1A = nullptr;
    QWidget* ctrlTabOut2 = nullptr;
    QWidget* ctrlTabDelays = nullptr;
    QToolButton* ctrlBtnTestTrigger = nullptr;
    // The controls of the three points tabs are reached by their names
    // (ctrlEditOut1Switch1, ctrlBtnAnalogSwitch_abs, ctrlCmbMultiROI_2, ...).

    QLabel* ctrlLabDelay = nullptr;
    QLineEdit* ctrlEditSwitchDelay = nullptr;
    QScrollBar* ctrlSpinSwitchDelay = nullptr;
    QLabel* ctrlLabBackDelay = nullptr;
    QLineEdit* ctrlEditBackSwitchDelay = nullptr;
    QScrollBar* ctrlSpinBackSwitchDelay = nullptr;
    QLabel* ctrlLbl_sec1 = nullptr;
    QLabel* ctrlLbl_sec2 = nullptr;
    QPushButton* ctrlBtnSwitchDelay_Set = nullptr;

private:
    // One output's two points: output 1, the analog output, output 2.
    enum Points { kOut1, kAnalog, kOut2 };
    struct PointsTab {
        QLabel* firstLabel;
        QLineEdit* first;
        QLabel* firstUnit;
        QLabel* secondLabel;
        QLineEdit* second;
        QLabel* secondUnit;
        QToolButton* percent;
        QToolButton* absolute;
        QPushButton* set;
        QLabel* multiLabel;
        QComboBox* multiCombo;
        T_SwitchPoints* record;
        int readCode; // reads the points in the wanted unit
        int setCode;  // writes the record's points
    };
    void BuildForm();
    void BuildPointsTabs();
    void BuildDelaysTab();
    // A %/Abs button: the wanted unit changes and the points are read in it.
    void UnitClick(Points which, bool absolute);
    // A Set button: checks, marks and reports a refusal, or sends the points.
    void SetPointsClick(Points which);
    void ShowRecord(Points which);
    void PressUnitButton(Points which);
    void MultiROIChange(QComboBox* combo, int output);

    std::array<PointsTab, 3> m_points{};
    bool m_nothingRead = false;
    // The logic an output had before its choice was sent (output 0: none sent).
    int m_logicSentFor = 0;
    std::uint8_t m_logicBeforeSend = 0;
};
