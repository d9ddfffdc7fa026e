/*
 * Norming steps shared by the 2D and 3D views, all reading and writing the main window's
 * NormMin/NormMax, tuning limits and unit. Showing writes a view's edits from its norming state
 * and clears EditsDirty. Adjust goes the other way: it takes a view's edits as the manual range,
 * shows the result in both views' edits and marks scale and edits dirty for the next draw.
 */
#include "ViewNorming.h"

#include "cRessource.h"
#include "f2DView.h"
#include "f3DView.h"
#include "fMain.h"

#include <QLabel>
#include <QLineEdit>

namespace {

constexpr int kTextInch = 1712;
constexpr int kTextMillimetre = 2315;

} // namespace

T_RangeRules ViewRangeRules(const VizMain& main, bool automatic, int recalibPercentage)
{
    T_RangeRules rules;
    rules.automatic = automatic;
    rules.normMin = main.NormMin;
    rules.normMax = main.NormMax;
    rules.maxValidDistance = main.Tuning.MaxValidDistance;
    rules.recalibPercentage = static_cast<float>(recalibPercentage);
    return rules;
}

void ShowViewNormingEdits(VizMain& main, const T_NormingEdits& edits, T_DistanceNorming& n, bool autoDown,
                          bool automatic)
{
    // Zero at either end counts as unset, and then the current range is shown.
    const bool useShown = autoDown && n.ShownRangeMin != 0.0f && n.ShownRangeMax != 0.0f;
    // Unit 1 takes the inch text; any other unit takes the millimetre text.
    const bool inch = main.Data.Unit == 1;
    const QString unit = main.LanguageRes ? main.LanguageRes->GetLanguageText(inch ? kTextInch : kTextMillimetre)
                                          : QString();
    ShowNormingRange(edits, useShown ? n.ShownRangeMin : n.RangeMin, useShown ? n.ShownRangeMax : n.RangeMax, inch,
                     unit, &main.NormMin, &main.NormMax);
    edits.plane->setEnabled(!automatic);
    edits.object->setEnabled(!automatic);
    n.EditsDirty = 0;
}

void AdjustViewRange(VizMain& main, const T_NormingEdits& edits, T_DistanceNorming& n)
{
    const T_TuningValues& tuning = main.Tuning;
    // The checked edits are bounded by the tuning's plane and object limits, starting from the
    // current NormMin/NormMax.
    const T_AdjustedRange range = AdjustNormingEdits(
        edits, {tuning.MinPlaneNormVal, tuning.MaxPlaneNormVal, tuning.MinObjNormVal, tuning.MaxObjNormVal},
        main.NormMin, main.NormMax, main.Data.Unit == 1);
    main.NormMin = range.normMin;
    main.NormMax = range.normMax;
    // Both views show the result, whichever view's Adjust was pressed.
    ShowAdjustedRange(main.cf2DView->NormingEdits(), range);
    ShowAdjustedRange(main.cf3DView->NormingEdits(), range);
    // NormMin/NormMax are scaled by 0.001 into the range; for example, 1500 becomes 1.5.
    n.RangeMin = main.NormMin * 0.001f;
    n.RangeMax = main.NormMax * 0.001f;
    n.ShownRangeMin = n.RangeMin;
    n.ShownRangeMax = n.RangeMax;
    n.ScaleDirty = n.EditsDirty = 1;
    main.AutoNorming3D = false;
    // The held picture is normed anew also while the sensor sends nothing new.
    main.RequestPictureCase();
}

void KeepInchUnitLabels(const VizMain& main, const T_NormingEdits& edits)
{
    // Millimetre labels are left as the language switch set them.
    if (main.Data.Unit != 1 || !main.LanguageRes)
        return;
    const QString inch = main.LanguageRes->GetLanguageText(kTextInch);
    edits.planeUnit->setText(inch);
    edits.objectUnit->setText(inch);
}
