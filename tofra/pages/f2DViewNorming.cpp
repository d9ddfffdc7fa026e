// Norming of the 2D view: intensities onto 0..255 (linear or logarithmic),
// distances onto the 765 steps of the colour scale with an automatic or a
// manual range, the scale labels, the two edits and "Adjust".

#include "f2DView.h"

#include "DistanceScaleBar.h"
#include "MainWindowModes.h"
#include "ResultCodes.h"
#include "ViewNorming.h"
#include "VqsRecords.h"
#include "cMisc.h"
#include "cRessource.h"
#include "f3DView.h"
#include "fMain.h"

#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QToolButton>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr int kTextInch = 1712;
constexpr int kTextMillimetre = 2315;

// Returns an empty string when there is no main window or no language resource, so a scale label
// then gets only the blank and no unit.
QString LanguageText(const VizMain* main, int id)
{
    return main && main->LanguageRes ? main->LanguageRes->GetLanguageText(id) : QString();
}

} // namespace

// A NaN in the first pixel marks a picture without numbers and stops before any buffer is touched.
// Otherwise the stored result is returned without touching DisplayBuffer whenever picture, mode,
// bounds and pixel count all match the last norming, so redraws of the same picture skip both
// passes.
int Viz2DView::NormalizeIntensities(float low, float high)
{
    if (std::isnan(IntensityBuffer[0]))
        return kResultPictureNoNumber;
    const bool logarithmic = ctrlBtnLogNorming->isChecked();
    T_IntensityNorming& last = m_intensityNorming;
    if (!last.Holds(IntensityBuffer, logarithmic, low, high, PixelCount)) {
        last.result = NormIntensitiesInto(low, high, logarithmic);
        last.logarithmic = logarithmic;
        last.low = low;
        last.high = high;
        last.pixelCount = PixelCount;
        last.input = IntensityBuffer;
        last.valid = true;
    }
    return last.result;
}

bool Viz2DView::T_IntensityNorming::Holds(const PictureBuffer& picture, bool log, float lo, float hi, int count) const
{
    // Only the first count floats are compared, capped at the stored picture's size, so a negative
    // count compares nothing and the flags and bounds alone decide.
    const std::size_t pixels = std::min<std::size_t>(static_cast<std::size_t>(std::max(count, 0)), input.size());
    return valid && logarithmic == log && low == lo && high == hi && pixelCount == count
        && std::memcmp(input.data(), picture.data(), sizeof(float) * pixels) == 0;
}

// Two passes: the first writes each value (log10(x + 1) in the logarithmic mode) to DisplayBuffer
// and finds the smallest non-negative and the largest value; the second maps each non-negative
// value from minimum..maximum onto low..high, capped at high. Negative values stay. Example: low
// 0, high 255, logarithmic values 0, 9, 99 become 0, 1, 2, so 9 maps to 127.5.
int Viz2DView::NormIntensitiesInto(float low, float high, bool logarithmic)
{
    // With no non-negative value the minimum keeps this start value, the span below is not zero,
    // and the second pass changes nothing.
    float minimum = 10000000.0f;
    float maximum = 0.0f;
    for (int i = 0; i < PixelCount; ++i) {
        const float x = IntensityBuffer[static_cast<std::size_t>(i)];
        const float d = logarithmic && x >= 0.0f ? std::log10(x + 1.0f) : x;
        DisplayBuffer[static_cast<std::size_t>(i)] = d;
        if (d >= 0.0f && d < minimum)
            minimum = d;
        if (d > maximum)
            maximum = d;
    }
    // All values equal leave no span to divide by; DisplayBuffer keeps the unscaled values and -1
    // is returned.
    if (maximum - minimum == 0.0f)
        return -1;
    for (int i = 0; i < PixelCount; ++i) {
        float& d = DisplayBuffer[static_cast<std::size_t>(i)];
        if (d >= 0.0f)
            d = std::min(high, low + (high - low) * (d - minimum) / (maximum - minimum));
    }
    return 0;
}

// When FindDistanceRange returns true, the 3D view, the edits and the labels follow the new range.
// A zero span copies the raw distances to DisplayBuffer and returns -1. Otherwise NormDistances
// fills DisplayBuffer towards target, and the dirty flags refresh edits and labels that were
// marked stale elsewhere.
int Viz2DView::NormalizeDistances(float target)
{
    if (std::isnan(DistanceBuffer[0]))
        return kResultPictureNoNumber;
    // Without this, a later NormalizeIntensities with unchanged inputs would return its cached
    // result and leave the distances on screen.
    m_intensityNorming.valid = false; // DisplayBuffer gets the distances
    VizMain* main = Main();
    const T_RangeRules rules = ViewRangeRules(*main, main->AutoNorming2D, main->Tuning.RecalibPercentage);
    if (FindDistanceRange(*this, DistanceBuffer.data(), kSensorRows, kSensorColumns, rules)) {
        // The 3D view's scale starts from the same adopted range.
        main->cf3DView->ShownRangeMin = RangeMin;
        main->cf3DView->ShownRangeMax = RangeMax;
        UpdateNormingEdits();
        UpdateScaleLabels();
    }
    if (RangeMax - RangeMin == 0.0f) {
        DisplayBuffer = DistanceBuffer;
        return -1;
    }
    NormDistances(DistanceBuffer.data(), DisplayBuffer.data(), PixelCount, RangeMin, RangeMax, target);
    if (EditsDirty)
        UpdateNormingEdits();
    if (ScaleDirty)
        UpdateScaleLabels();
    return 0;
}

T_NormingEdits Viz2DView::NormingEdits() const
{
    return {ctrlEditPlane, ctrlEditObject, ctrlLbl1_mm, ctrlLbl2_mm};
}

void Viz2DView::UpdateNormingEdits()
{
    ShowViewNormingEdits(*Main(), NormingEdits(), *this, ctrlBtnAutoNorming->isChecked(), Main()->AutoNorming2D);
}

// In automatic mode the shown range is multiplied by 1000 to millimetres (0.5 gives 500); in
// manual mode NormMin and NormMax are used as they are. With Unit 1 both bounds become inch before
// ScaleValues spreads six values, each truncated to int and passed through RoundToFive.
void Viz2DView::UpdateScaleLabels()
{
    VizMain* main = Main();
    const bool automatic = ctrlBtnAutoNorming->isChecked();
    double lower = automatic ? ShownRangeMin * 1000.0 : main->NormMin;
    double upper = automatic ? ShownRangeMax * 1000.0 : main->NormMax;
    const bool inch = main->Data.Unit == 1;
    if (inch) {
        lower *= kInchPerMillimetre;
        upper *= kInchPerMillimetre;
    }
    std::array<QString, 6> labels;
    const std::array<double, 6> values = ScaleValues(lower, upper);
    for (std::size_t k = 0; k < labels.size(); ++k)
        labels[k] = QString::number(RoundToFive(static_cast<int>(values[k])));
    WriteScaleGrid(ctrlGrdCalibGrid, labels, QLatin1Char(' ') + LanguageText(main, inch ? kTextInch : kTextMillimetre));
    // Cleared here so NormalizeDistances does not rewrite the labels again.
    ScaleDirty = 0;
}

void Viz2DView::DrawColorBar()
{
    DrawDistanceColorBar({ctrlPanRefBar, ctrlImgRed, ctrlImgDistBar, ctrlImgBlue, ctrlGrdCalibGrid},
                         Colors.DistanceColors);
}

// Both norming buttons also switch to the distance visualization and show panel set 2, so a choice
// made from the intensity view brings up distances.
void Viz2DView::ctrlBtnAutoNormingClick()
{
    Main()->SetNormingButtons(true);
    Main()->UIControl.SetVisualizationMode(VisDistance);
    ShowVisualizationPanels(2);
}

void Viz2DView::ctrlBtnManualNormingClick()
{
    Main()->SetNormingButtons(false);
    Main()->UIControl.SetVisualizationMode(VisDistance);
    ShowVisualizationPanels(2);
}

void Viz2DView::ctrlBtnRecalibrateClick()
{
    AdjustViewRange(*Main(), NormingEdits(), *this);
}
