/*
 * Drives the main window's results panel: which headers, process-value labels and output-state
 * widgets are visible, and how a measured float becomes label text. ShowResultArea switches the
 * whole panel and hides the inner groups when it turns off. ShowProcessValueLabels picks its
 * layout by region count and selection. ResultText maps the sensor's special values to language
 * texts. Captions are those last set by ApplyLanguageTexts.
 */
#include "cResultOutput.h"

#include "FormKit.h"
#include "cMisc.h"
#include "cRessource.h"
#include "f2DView.h"
#include "fMain.h"
#include "MainWindowModes.h"

#include <QLabel>

#include <cmath>

namespace {

constexpr int kTextActual = 2318;
constexpr int kTextSelected = 2319;
constexpr int kTextNoValue = 2320;
constexpr int kTextInvalidIntensity = 1617;
constexpr int kTextInvalid = 1614;

} // namespace

void cResultOutput::ApplyLanguageTexts()
{
    const cRessource* language = m_owner->LanguageRes;
    // Without a language library, the three captions keep whatever they held before.
    if (!language)
        return;
    ActualCaption = language->GetLanguageText(kTextActual);
    SelectedCaption = language->GetLanguageText(kTextSelected);
    NoValueText = language->GetLanguageText(kTextNoValue);
}

int cResultOutput::RegionCount() const
{
    return m_owner->ROI.Count;
}

bool cResultOutput::IsRegionSelected() const
{
    // -1 in the 2D view's SelectedROI stands for no region selected.
    return m_owner->cf2DView->SelectedROI != -1;
}

void cResultOutput::ShowResultArea(bool show)
{
    VizMain& main = *m_owner;
    main.ctrlPanResults->setBackgroundRole(show ? QPalette::Base : QPalette::Button);
    main.ctrlPanResults->setAutoFillBackground(true);
    for (QLabel* label : {main.ctrlLblResProgHeader, main.ctrlLblResProcValHeader, main.ctrlLblResOutHeader,
                          main.ctrlLblProgram})
        label->setVisible(show);
    bResultAreaShown = show;
    // Turning the area off also hides the process-value and output-state groups; turning it on
    // leaves them as they are, for the callers to show.
    if (!show) {
        ShowProcessValueLabels(false);
        ShowOutputStates(false);
    }
}

void cResultOutput::ShowProcessValueLabels(bool show)
{
    VizMain& main = *m_owner;
    bProcessValueLabelsShown = show;
    QLabel* const minMax[] = {main.ctrlLblMinProcValue, main.ctrlLblOutMinResult, main.ctrlLblMaxProcValue,
                              main.ctrlLblOutMaxResult};
    QLabel* const actual[] = {main.ctrlLblActProcValue, main.ctrlLblOutActResult};
    if (!show) {
        for (QLabel* label : minMax)
            label->hide();
        for (QLabel* label : actual)
            label->hide();
        return;
    }
    // With 0 or 1 region, only the actual value is shown, in dark blue, under the Actual caption,
    // and min and max stay hidden.
    if (RegionCount() < 2) {
        for (std::size_t i = 0; i < std::size(actual); ++i) {
            m_actualColours[i].SetText(actual[i], Qt::darkBlue);
            actual[i]->show();
        }
        main.ctrlLblActProcValue->setText(ActualCaption + QStringLiteral(" :"));
        for (QLabel* label : minMax)
            label->hide();
        return;
    }
    // With two or more regions, min and max are shown. The actual value, now in red, appears only
    // while a region is selected, and without a selection its caption is not rewritten.
    for (QLabel* label : minMax)
        label->show();
    const bool selected = IsRegionSelected();
    for (std::size_t i = 0; i < std::size(actual); ++i) {
        m_actualColours[i].SetText(actual[i], Qt::red);
        actual[i]->setVisible(selected);
    }
    if (selected)
        main.ctrlLblActProcValue->setText(SelectedCaption + QStringLiteral(" :"));
}

void cResultOutput::ShowOutputStates(bool show)
{
    VizMain& main = *m_owner;
    bOutputStatesShown = show;
    for (QWidget* widget : std::initializer_list<QWidget*>{main.ctrlLblOut1, main.ctrlLblOut1State, main.ctrlLblOut2,
                                                           main.ctrlLblOut2State, main.ctrlShpOut1State,
                                                           main.ctrlShpOut2State})
        widget->setVisible(show);
}

// Examples: -1 and NaN give the no-value text, and -2.5 gives the invalid text, the intensity
// variant in intensity mode. -1.5 and 3.2 are formatted by magnitude, followed by a space and the
// unit.
QString cResultOutput::ResultText(float value) const
{
    // -1 is the sensor's "no value"; a value that is no number was not measured.
    if (value == -1.0f || !std::isfinite(value))
        return NoValueText;
    // Values at or below -2 take one of the two invalid texts; without a language library the
    // label gets an empty string.
    if (value <= -2.0f) {
        const int id = m_owner->UIControl.VisualizationMode == VisIntensity ? kTextInvalidIntensity : kTextInvalid;
        return m_owner->LanguageRes ? m_owner->LanguageRes->GetLanguageText(id) : QString();
    }
    return FormatByMagnitude(value) + QLatin1Char(' ') + UnitText;
}

void cResultOutput::SetActualResult(float value)
{
    m_owner->ctrlLblOutActResult->setText(ResultText(value));
}

void cResultOutput::SetMinResult(float value)
{
    m_owner->ctrlLblOutMinResult->setText(ResultText(value));
}

void cResultOutput::SetMaxResult(float value)
{
    m_owner->ctrlLblOutMaxResult->setText(ResultText(value));
}

void cResultOutput::Clear()
{
    ShowProcessValueLabels(false);
    // Clear hides the process-value labels and empties the three result labels, but leaves the
    // output states as they are.
    for (QLabel* label : {m_owner->ctrlLblOutActResult, m_owner->ctrlLblOutMinResult, m_owner->ctrlLblOutMaxResult})
        label->clear();
}
