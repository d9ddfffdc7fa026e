#pragma once
// The norming steps that the 2D and the 3D view take with the main window's
// values: the rules of a picture's range, showing the range in a view's
// edits, and "Adjust", which shows its result in the edits of both views.

#include "DistanceNorming.h"
#include "NormingEdits.h"

class VizMain;

T_RangeRules ViewRangeRules(const VizMain& main, bool automatic, int recalibPercentage);

// The shown range while "Auto" is down and both its ends are set, else the
// current range; NormMin/NormMax take it. The edits are enabled unless the
// view norms automatically. Clears EditsDirty.
void ShowViewNormingEdits(VizMain& main, const T_NormingEdits& edits, T_DistanceNorming& norming, bool autoDown,
                          bool automatic);

// The view's edits checked and taken as the manual range: NormMin/NormMax,
// the edits of both views, the view's current and shown range; the scale and
// the edits are to be rewritten, and the 3D view no longer norms by itself.
void AdjustViewRange(VizMain& main, const T_NormingEdits& edits, T_DistanceNorming& norming);

// After the language switch, which gives the unit labels the millimetre
// text: in inch units they name inches again, in the new language.
void KeepInchUnitLabels(const VizMain& main, const T_NormingEdits& edits);
