#pragma once
// The results panel beside the live picture: which of its labels show, and
// the process values in the unit of the sensor.

#include "FormKit.h"

#include <QString>

#include <array>

class VizMain;

class cResultOutput {
public:
    explicit cResultOutput(VizMain* owner) : m_owner(owner) {}

    void ShowResultArea(bool show);
    void ShowProcessValueLabels(bool show);
    void ShowOutputStates(bool show);
    void SetActualResult(float value);
    void SetMinResult(float value);
    void SetMaxResult(float value);
    void Clear();
    // The captions and the "no value" text in the current language.
    void ApplyLanguageTexts();

    QString UnitText;
    QString ActualCaption;
    QString SelectedCaption;
    QString NoValueText;

    bool bOutputStatesShown = false;
    bool bProcessValueLabelsShown = false;
    bool bResultAreaShown = false;

    // The colours of the two output-state labels, set with every picture.
    KeptColours Out1StateColours;
    KeptColours Out2StateColours;

private:
    // The text of one result: "no value", the invalid text or the value and unit.
    QString ResultText(float value) const;
    int RegionCount() const;
    bool IsRegionSelected() const;

    VizMain* m_owner;
    // The text colour of the actual-value caption and of its value.
    std::array<KeptColours, 2> m_actualColours;
};
