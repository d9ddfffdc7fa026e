/*
 * Computes a distance picture's range, decides when the shown range follows it, and maps distances
 * onto the colour scale. FindDistanceRange takes the range either from AutomaticDistanceRange or
 * from the manual millimetre rules, then compares it with the shown range through
 * RangeChangePercent. NormDistances applies NormedDistance to each value with the range the caller
 * passes.
 */
#include "DistanceNorming.h"

namespace {

// Values at or below 0.01 m never count as the nearest distance.
constexpr float kNearestValid = 0.01f;

} // namespace

T_AutoRange AutomaticDistanceRange(const float* distances, int rows, int columns, float maxValidDistance)
{
    // A start value no real distance reaches: if it survives the loop, no valid near value was
    // found.
    constexpr float kStartMin = 1000.0f;
    T_AutoRange range;
    range.max = distances[0];
    range.min = kStartMin;
    // With fewer than three rows the loop does not run.
    for (int row = 1; row < rows - 1; ++row)
        for (int column = 0; column < columns; ++column) {
            const float v = distances[row * columns + column];
            if (v < range.min && v > kNearestValid)
                range.min = v;
            if (v > range.max && v <= maxValidDistance)
                range.max = v;
        }
    // A picture without any distance above 0.01 m has no near end: the
    // range starts at 0, so it widens to [0, 0.1].
    if (range.min == kStartMin)
        range.min = 0.0f;
    // Only ends in (-1, 0] become 0; values at or below -1 stay as they are.
    if (range.max > -1.0f && range.max <= 0.0f)
        range.max = 0.0f;
    if (range.min > -1.0f && range.min < 0.0f)
        range.min = 0.0f;
    // Example: min 2.00, max 2.04 gives span 0.04, centre 2.02, range [1.97, 2.07]; a min below
    // 0.01 gives [0, 0.1], a max above 6.45 gives [6.4, 6.5].
    if (range.max - range.min < kMinimumRangeSpan) {
        const float centre = range.min + (range.max - range.min) * 0.5f;
        if (range.min < kNearestValid) {
            range.min = 0.0f;
            range.max = kMinimumRangeSpan;
        } else if (range.max > 6.45f) {
            range.min = 6.4f;
            range.max = 6.5f;
        } else {
            range.min = centre - kMinimumRangeSpan / 2;
            range.max = centre + kMinimumRangeSpan / 2;
        }
        range.widened = true;
    }
    return range;
}

float RangeChangePercent(float shown, float now)
{
    // A zero end would divide by zero; 0.01 stands in. Example: shown 2.0, now 2.5 gives 25; shown
    // 2.5, now 2.0 also gives 25.
    if (now == 0.0f)
        now = 0.01f;
    return now >= shown ? (now / shown - 1.0f) * 100.0f : (shown / now - 1.0f) * 100.0f;
}

bool FindDistanceRange(T_DistanceNorming& n, const float* distances, int rows, int columns, const T_RangeRules& rules)
{
    bool adopted = false;
    if (rules.automatic || n.ForceAutoRange) {
        const T_AutoRange range = AutomaticDistanceRange(distances, rows, columns, rules.maxValidDistance);
        n.RangeMin = range.min;
        n.RangeMax = range.max;
        if (range.widened)
            n.ForceAutoRange = 1;
        if (n.ForceAutoRange) {
            n.ShownRangeMin = n.RangeMin;
            n.ShownRangeMax = n.RangeMax;
            n.ForceAutoRange = 0;
            adopted = true;
        }
    } else {
        // Millimetres to metres: normMin 500 gives 0.5 m.
        n.RangeMin = static_cast<float>(rules.normMin) * 0.001f;
        n.RangeMax = static_cast<float>(rules.normMax) * 0.001f;
    }

    // With recalibPercentage 10, shown max 2.0 and new max 2.1 (5 %), the shown range stays; 2.3
    // (15 %) would make it follow.
    if (n.ShownRangeMin != 0.0f && n.ShownRangeMax != 0.0f) {
        if (RangeChangePercent(n.ShownRangeMin, n.RangeMin) > rules.recalibPercentage
            || RangeChangePercent(n.ShownRangeMax, n.RangeMax) > rules.recalibPercentage) {
            n.ScaleDirty = n.EditsDirty = 1;
            n.ShownRangeMin = n.RangeMin;
            n.ShownRangeMax = n.RangeMax;
        }
    } else if (n.ShownRangeMin != n.RangeMin || n.ShownRangeMax != n.RangeMax) {
        // A shown end of 0 gives no percentage: the new range is taken at once.
        n.ScaleDirty = n.EditsDirty = 1;
        n.ShownRangeMin = n.RangeMin;
        n.ShownRangeMax = n.RangeMax;
    }
    return adopted;
}

void NormDistances(const float* distances, float* display, int count, float rangeMin, float rangeMax, float target,
                   float invalidValue)
{
    const float span = rangeMax - rangeMin;
    // Written as a negated test so that a NaN invalidValue, like a negative one, keeps the invalid
    // pixel's own value.
    const bool keepInvalid = !(invalidValue >= 0.0f);
    // Without a branch per value the loop runs four values at a time; the
    // normed value of an invalid pixel is computed and dropped.
    for (int i = 0; i < count; ++i) {
        const float d = distances[i];
        const float normed = NormedDistance(d, rangeMin, span, target);
        display[i] = d < 0.0f ? (keepInvalid ? d : invalidValue) : normed;
    }
}
