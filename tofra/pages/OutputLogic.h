#pragma once
// The rules of the outputs page and the I/O monitor that need no widget:
// what each output function is, which unit a switch point is shown in, the
// checks of typed switch points, the position bar's curve, the multi-ROI
// selection and the delay steps.

#include "cMisc.h"

#include <QString>

// --- Output functions (the codes SetConfigureOutput takes) ---
// Output 1 takes all eight, output 2 the four switching functions 0 to 3;
// 4 to 7 make output 1 analog.
constexpr int kOutputFunctionCount = 8;
constexpr int kSwitchingFunctionCount = 4;
bool IsAnalogFunction(int code);
// The picture of the function's switching characteristic; 0 outside 0 to 7.
int CharacteristicPictureId(int code);
// The glyph of the function's button; 0 outside 0 to 7.
int FunctionGlyphId(int code);

// --- Units of the switch points ---
// The language text of a unit (0 mm, 1 inch, 2 the third unit); 0 for none.
int UnitTextId(int unit);
// Decimals of a switch point in absolute units on the monitor.
int SwitchPointDecimals(int unit);

// --- Checks of typed switch points ---
// Which edits a refusal marks, the code to report (a range-message text
// 3940 to 3942, the result code -7201, or the texts 3915 and 3916 of the
// analog range), and the values read.
enum class RefusedField { None, First, Second, Both };
struct PointsCheck {
    RefusedField field = RefusedField::None;
    int code = 0;
    double first = 0.0;
    double second = 0.0;
    // The smallest value the refused field takes, for its range message.
    double lowest = kSmallestPositiveValue;
};
constexpr int kCodeEqualSwitchPoints = -7201;
constexpr int kTextAnalogEndBelowStart = 3915;
constexpr int kTextAnalogPointsEqual = 3916;
// Two switch points, 0.01 to 99999.99 each, in either order but not equal.
PointsCheck CheckSwitchPoints(const QString& first, const QString& second);
// The analog range: start 0 to 99999.99, end 0.01 to 99999.99 above it.
PointsCheck CheckAnalogRange(const QString& start, const QString& end);

// --- The monitor's position bar ---
// A logistic curve centred between the two switch points: low gives 105,
// the middle 158, high 211 of the bar's 317.
constexpr int kBarRange = 317;
struct BarPosition {
    enum class Kind { Unchanged, Hidden, Shown };
    Kind kind = Kind::Unchanged;
    int position = 0;
};
// Unchanged while both points are equal; hidden for a value below 0 and for
// a value that is no number; else the position.
BarPosition LogisticBarPosition(float value, float low, float high);

// --- The multi-ROI combos (logic 1 minimum, 2 maximum) ---
// The item to show: -1 none, 0 or 1; current when the logic has no item.
int MultiROIComboIndex(int regions, int logic, int current);
bool MultiROIComboEnabled(int regions, int logic);

// --- Delays, in tenths of a second on the up-downs (0 to 50) ---
constexpr int kDelayStepsMax = 50;
// A delay rounded to one decimal in single precision, half away from zero.
float RoundedDelay(double seconds);
int DelayPosition(float rounded);
// Fixed-point with one decimal in the user's notation.
QString DelayText(float rounded);
// What the Set button sends for an up-down position.
float DelayOfPosition(int position);
