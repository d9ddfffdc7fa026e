#pragma once
// The program and unit page, the first task: which evaluation program the
// sensor runs and the unit its results are shown in. Nothing is sent while
// the user chooses; the main window applies the choice when the user leaves
// the page.

#include <QFrame>

#include <cstdint>

class QComboBox;
class QLabel;
class QTabWidget;
class cRessource;

class VizProg : public QFrame {
    Q_OBJECT
public:
    explicit VizProg(QWidget* parent = nullptr);

    static constexpr int kProgramCount = 7;

    // The program and unit of the sensor-state model; nothing changed since.
    void ShowProgramAndUnit();
    // The unit items a program offers, none of them chosen yet.
    void FillUnitItems(int program);
    // Stores the chosen program and unit and sets them on the sensor at once.
    void ApplyProgramAndUnit();
    // The program tab in front.
    void ShowFirstPage();
    // The program and unit choices in the new language, the sensor's ones
    // shown (the captions come with the main window's text table).
    void ApplyLanguageTexts(const cRessource& texts);

    void ctrlCmbProgramChange(int index);
    void ctrlCmbUnitsChange(int index);

    // The program or unit was changed and not applied yet; the main window
    // clears it after applying.
    std::uint8_t bChanged = 0;

    QTabWidget* ctrlPageCtrl = nullptr;
    QLabel* ctrlLabProgram = nullptr;
    QComboBox* ctrlCmbProgram = nullptr;
    QLabel* ctrlLabUnits = nullptr;
    QComboBox* ctrlCmbUnits = nullptr;

private:
    void BuildForm();
};
