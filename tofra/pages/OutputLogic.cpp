/*
 * Holds the output-setting rules that need no window. It gives picture and text identifiers by
 * function code and unit, checks switch points and the analog range, and places a value on the
 * logistic bar. It also sets the multi-ROI combo's index and state, and converts the delay between
 * seconds, up-down steps and text.
 */
#include "OutputLogic.h"

#include "cMisc.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kTextUnitMillimetre = 2315;
constexpr int kTextUnitInch = 2316;
constexpr int kTextUnitThird = 2317;

struct FunctionPictures {
    int glyph;
    int characteristic;
};

// By function code: hysteresis and window, normally open and closed, then
// the analog current and voltage ramps, rising and falling.
constexpr FunctionPictures kFunctionPictures[kOutputFunctionCount] = {
    {4200, 4210}, {4201, 4211}, {4202, 4212}, {4203, 4213},
    {4205, 4215}, {4204, 4214}, {4207, 4217}, {4206, 4216},
};

// Guards every lookup into kFunctionPictures, so an unknown code yields 0 instead of reading
// outside the table.
bool IsFunctionCode(int code)
{
    return code >= 0 && code < kOutputFunctionCount;
}

} // namespace

bool IsAnalogFunction(int code)
{
    // Codes from kSwitchingFunctionCount up to kOutputFunctionCount are the analog ramps.
    // Switching codes lie below them.
    return code >= kSwitchingFunctionCount && code < kOutputFunctionCount;
}

int CharacteristicPictureId(int code)
{
    return IsFunctionCode(code) ? kFunctionPictures[code].characteristic : 0;
}

int FunctionGlyphId(int code)
{
    return IsFunctionCode(code) ? kFunctionPictures[code].glyph : 0;
}

int UnitTextId(int unit)
{
    switch (unit) {
    case 0: return kTextUnitMillimetre;
    case 1: return kTextUnitInch;
    case 2: return kTextUnitThird;
    default: return 0;
    }
}

int SwitchPointDecimals(int unit)
{
    // Units 1 and 2 show two decimals, and millimetres and unknown units show whole numbers.
    return unit == 1 || unit == 2 ? 2 : 0;
}

PointsCheck CheckSwitchPoints(const QString& first, const QString& second)
{
    PointsCheck check;
    // The first field is checked first. A refusal names the field and the code, along with the
    // values parsed so far.
    if (const int code = CheckPositiveFloat(first, &check.first); code != 0)
        return {RefusedField::First, code, check.first, 0.0};
    if (const int code = CheckPositiveFloat(second, &check.second); code != 0)
        return {RefusedField::Second, code, check.first, check.second};
    // Equality is tested on float, so two points that differ only beyond float precision are
    // refused as equal.
    if (FloatsEqual(static_cast<float>(check.first), static_cast<float>(check.second)))
        return {RefusedField::Both, kCodeEqualSwitchPoints, check.first, check.second};
    return check;
}

PointsCheck CheckAnalogRange(const QString& start, const QString& end)
{
    PointsCheck check;
    if (const int code = CheckNonNegativeFloat(start, &check.first); code != 0)
        return {RefusedField::First, code, check.first, 0.0, 0.0};
    if (const int code = CheckPositiveFloat(end, &check.second); code != 0)
        return {RefusedField::Second, code, check.first, check.second};
    // Equality is tested before order, so equal ends never report "end below start".
    if (FloatsEqual(static_cast<float>(check.first), static_cast<float>(check.second)))
        return {RefusedField::Both, kTextAnalogPointsEqual, check.first, check.second};
    if (check.second < check.first)
        return {RefusedField::Both, kTextAnalogEndBelowStart, check.first, check.second};
    return check;
}

BarPosition LogisticBarPosition(float value, float low, float high)
{
    // Equal bounds would divide by zero below, so a default position is returned instead.
    if (high == low)
        return {};
    if (value < 0.0f)
        return {BarPosition::Kind::Hidden, 0};
    // A logistic curve around the midpoint: at the midpoint e is 0 and the position is half of
    // kBarRange. At high, e is -0.6931, exp(e) is 0.5, and the position is two thirds of
    // kBarRange. At low it is one third.
    float e = (2.0f / (high - low)) * -0.6931f * (value - (high + low) * 0.5f);
    // A value (or a point) that is no number has no place on the bar: shown
    // like an invalid value, never converted.
    if (std::isnan(e))
        return {BarPosition::Kind::Hidden, 0};
    // Capping e keeps exp finite. Values far below low then approach position 0.
    e = std::min(e, 10.0f);
    const float position = (1.0f / (std::exp(e) + 1.0f)) * static_cast<float>(kBarRange);
    // The conversion to int truncates toward zero.
    return {BarPosition::Kind::Shown, static_cast<int>(position)};
}

int MultiROIComboIndex(int regions, int logic, int current)
{
    // One region or logic 0 gives no index. Logic 1 maps to index 0 and logic 2 to index 1, while
    // any other logic keeps the current index.
    if (regions <= 1 || logic == 0)
        return -1;
    if (logic == 1)
        return 0;
    if (logic == 2)
        return 1;
    return current;
}

bool MultiROIComboEnabled(int regions, int logic)
{
    return logic != 0 && regions > 1;
}

float RoundedDelay(double seconds)
{
    const float value = static_cast<float>(seconds);
    // The rounding happens in float. For example, 1.26 s becomes 1.3.
    return std::round(value * 10.0f) / 10.0f;
}

int DelayPosition(float rounded)
{
    // The sensor's value is bounded to the up-down's range before it becomes
    // a step count.
    if (!(rounded > 0.0f))
        return 0;
    // The negated comparison also sends NaN to 0. Example: 0.5 s gives 5 steps, and anything above
    // kDelayStepsMax / 10 is capped.
    return static_cast<int>(std::min(rounded * 10.0f, static_cast<float>(kDelayStepsMax)));
}

QString DelayText(float rounded)
{
    // Shown with one decimal in the user's number locale.
    return UserNumberLocale().toString(static_cast<double>(rounded), 'f', 1);
}

float DelayOfPosition(int position)
{
    // This is the inverse of DelayPosition: 5 steps give 0.5 s.
    return static_cast<float>(position) * 0.1f;
}
