#pragma once
// The distance norming that the 2D and the 3D view share: the range of a
// distance picture (automatic from the picture, or the manual range), the
// test that lets the shown range follow, and the scaling of the values onto
// the 765 steps of the colour scale. Plain functions, no widgets.

#include <cstdint>

// The norming state each view keeps of its own, metres.
struct T_DistanceNorming {
    float RangeMin = 0.0f;
    float RangeMax = 0.0f;
    // What the scale labels and the plane/object edits show.
    float ShownRangeMin = 0.0f;
    float ShownRangeMax = 0.0f;
    std::uint8_t ScaleDirty = 0;
    std::uint8_t EditsDirty = 0;
    // Adopt the next automatic range without the percentage test.
    std::uint8_t ForceAutoRange = 0;
};

struct T_RangeRules {
    bool automatic = true;
    // The manual range, millimetres: object end, plane end.
    int normMin = 0;
    int normMax = 1;
    float maxValidDistance = 0.0f;
    // How far (percent) an end must move before the shown range follows.
    float recalibPercentage = 0.0f;
};

// The top of the colour scale: display values run from 0 (near) to 765 (far).
constexpr float kDistanceScaleTop = 765.0f;
constexpr double kInchPerMillimetre = 0.03937007874015748;
// The narrowest automatic range, metres.
constexpr float kMinimumRangeSpan = 0.1f;

struct T_AutoRange {
    float min = 0.0f;
    float max = 0.0f;
    // The picture's own range was narrower than kMinimumRangeSpan.
    bool widened = false;
};

// The automatic range of a picture of rows x columns values: the nearest
// value above 0.01 m and the farthest up to maxValidDistance, from the rows
// 1 to rows - 2 (the edge rows are left out), widened to kMinimumRangeSpan.
T_AutoRange AutomaticDistanceRange(const float* distances, int rows, int columns, float maxValidDistance);

// The change of a range end in percent, relative to the smaller of the two.
float RangeChangePercent(float shown, float now);

// Sets RangeMin/RangeMax for this picture and lets the shown range follow.
// Returns true when the new range was adopted at once (ForceAutoRange or a
// widening): the caller shows it in its edits and labels now.
bool FindDistanceRange(T_DistanceNorming& norming, const float* distances, int rows, int columns,
                       const T_RangeRules& rules);

// One distance onto 0..target of the range (capped at the scale top); values
// below the range count as its near end. Negative values are invalid pixels
// and are left to the caller.
inline float NormedDistance(float d, float rangeMin, float span, float target)
{
    if (d < rangeMin)
        d = rangeMin;
    const float v = (d - rangeMin) / span * target;
    return v < kDistanceScaleTop ? v : kDistanceScaleTop;
}

// Every value >= 0 of count values normed (see NormedDistance); negative
// values stay as they are, or become invalidValue when one is given (>= 0).
void NormDistances(const float* distances, float* display, int count, float rangeMin, float rangeMax, float target,
                   float invalidValue = -1.0f);
