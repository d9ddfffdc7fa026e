// The outputs page's rules without a window: the position bar's curve, the
// checks of typed points, the multi-ROI choice, the delay steps and which
// picture belongs to which output function.

#include "OutputLogic.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// NaN and infinity stand for a missing or unbounded value; the bar curve and the delay steps below
// are both fed them to check their bounds.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

using Kind = BarPosition::Kind;

} // namespace

// Each row runs LogisticBarPosition once, and the position is compared only for Shown rows. With
// low 100 and high 300, low gives 105, the middle 200 gives 158 and high gives 211; 10000 and
// +infinity both reach 317, the top.
TEST(OutputLogic, PositionBarFollowsTheLogisticCurve)
{
    const struct {
        float value, low, high;
        Kind kind;
        int position;
    } cases[] = {
        {.value = 100, .low = 100, .high = 300, .kind = Kind::Shown, .position = 105},
        {.value = 200, .low = 100, .high = 300, .kind = Kind::Shown, .position = 158},
        {.value = 300, .low = 100, .high = 300, .kind = Kind::Shown, .position = 211},
        {.value = 10000, .low = 100, .high = 300, .kind = Kind::Shown, .position = 317},
        {.value = 0, .low = 100, .high = 300, .kind = Kind::Shown, .position = 63},
        // Far below low the cut of the exponent gives 0.
        {.value = 0, .low = 1000, .high = 1010, .kind = Kind::Shown, .position = 0},
        {.value = -1, .low = 100, .high = 300, .kind = Kind::Hidden, .position = 0},
        {.value = -2, .low = 100, .high = 300, .kind = Kind::Hidden, .position = 0},
        {.value = kNaN, .low = 100, .high = 300, .kind = Kind::Hidden, .position = 0},
        {.value = kInf, .low = 100, .high = 300, .kind = Kind::Shown, .position = 317},
        {.value = -kInf, .low = 100, .high = 300, .kind = Kind::Hidden, .position = 0},
        {.value = 200, .low = kNaN, .high = 300, .kind = Kind::Hidden, .position = 0},
        {.value = 200, .low = 150, .high = 150, .kind = Kind::Unchanged, .position = 0},
        {.value = -1, .low = 0, .high = 0, .kind = Kind::Unchanged, .position = 0},
    };
    // Negative values, NaN, -infinity and a NaN bound all hide the bar. Equal bounds give
    // Unchanged and are decided before the value is looked at, so -1 between 0 and 0 is Unchanged,
    // not Hidden.
    for (const auto& c : cases) {
        const BarPosition bar = LogisticBarPosition(c.value, c.low, c.high);
        EXPECT_EQ(bar.kind, c.kind) << c.value << " between " << c.low << " and " << c.high;
        if (c.kind == Kind::Shown) {
            EXPECT_EQ(bar.position, c.position) << c.value << " between " << c.low << " and " << c.high;
        }
    }
}

// The first point is checked before the second, and checking stops at the first field that fails,
// so abc / abc marks only the first. Values from 0.01 to 99999.99 pass, 0 and 0.001 are too small
// and 100000 is too big. Both fields are marked only when each one reads but the pair counts as
// equal, as 100 and 100.005 do.
TEST(OutputLogic, SwitchPointsAreCheckedInTurn)
{
    const struct {
        const char* first;
        const char* second;
        RefusedField field;
        int code;
    } cases[] = {
        {"200", "100", RefusedField::None, 0},
        {"0.01", "99999.99", RefusedField::None, 0},
        {"abc", "100", RefusedField::First, 3942},
        {"", "100", RefusedField::First, 3942},
        {"0", "100", RefusedField::First, 3941},
        {"100000", "100", RefusedField::First, 3940},
        {"100", "1,5", RefusedField::Second, 3942},
        {"100", "0.001", RefusedField::Second, 3941},
        {"100", "100.005", RefusedField::Both, kCodeEqualSwitchPoints},
        {"abc", "abc", RefusedField::First, 3942},
    };
    for (const auto& c : cases) {
        const PointsCheck check = CheckSwitchPoints(QLatin1String(c.first), QLatin1String(c.second));
        EXPECT_EQ(check.field, c.field) << c.first << " / " << c.second;
        EXPECT_EQ(check.code, c.code) << c.first << " / " << c.second;
    }
    // A valid pair comes back as typed, high point first, and is not sorted into low and high.
    const PointsCheck kept = CheckSwitchPoints(QStringLiteral("200"), QStringLiteral("100"));
    EXPECT_DOUBLE_EQ(kept.first, 200.0) << "the points keep their order";
    EXPECT_DOUBLE_EQ(kept.second, 100.0);
}

TEST(OutputLogic, SwitchPointsAreReadWithTheUsersDecimalSeparator)
{
    // The default locale is restored right after the two checks, before any expectation runs, so
    // German number parsing never reaches the tests that follow.
    const QLocale before;
    QLocale::setDefault(QLocale(QStringLiteral("de_DE")));
    const PointsCheck german = CheckSwitchPoints(QStringLiteral("1,5"), QStringLiteral("2,25"));
    const PointsCheck point = CheckSwitchPoints(QStringLiteral("1.5"), QStringLiteral("2"));
    QLocale::setDefault(before);
    EXPECT_EQ(german.field, RefusedField::None);
    EXPECT_DOUBLE_EQ(german.first, 1.5);
    EXPECT_DOUBLE_EQ(german.second, 2.25);
    // Under de_DE the point is the group separator, and 1.5 is refused rather than read as a
    // number.
    EXPECT_EQ(point.field, RefusedField::First) << "no group separator read as a number";
}

// Unlike a switch point, the analog start may be 0, but the end may not. An end below the start,
// or one as good as equal to it (100.001 against 100), marks both fields and has its own text.
TEST(OutputLogic, AnalogRangeNeedsAnEndAboveItsStart)
{
    const struct {
        const char* start;
        const char* end;
        RefusedField field;
        int code;
    } cases[] = {
        {"0", "100", RefusedField::None, 0},
        {"0", "0", RefusedField::Second, 3941},
        {"-1", "100", RefusedField::First, 3941},
        {"x", "100", RefusedField::First, 3942},
        {"100", "100000", RefusedField::Second, 3940},
        {"300", "200", RefusedField::Both, kTextAnalogEndBelowStart},
        {"100", "100.001", RefusedField::Both, kTextAnalogPointsEqual},
    };
    for (const auto& c : cases) {
        const PointsCheck check = CheckAnalogRange(QLatin1String(c.start), QLatin1String(c.end));
        EXPECT_EQ(check.field, c.field) << c.start << " / " << c.end;
        EXPECT_EQ(check.code, c.code) << c.start << " / " << c.end;
    }
}

// Fewer than two regions, or logic 0, gives index -1 and a disabled choice whatever the current
// index is. With two regions, logic 1 gives index 0 and logic 2 gives index 1.
TEST(OutputLogic, MultiROIChoiceNeedsSeveralRegionsAndALogic)
{
    const struct {
        int regions, logic, current, index;
        bool enabled;
    } cases[] = {
        {.regions = 1, .logic = 1, .current = 0, .index = -1, .enabled = false},
        {.regions = 0, .logic = 2, .current = 1, .index = -1, .enabled = false},
        {.regions = 3, .logic = 0, .current = 1, .index = -1, .enabled = false},
        {.regions = 2, .logic = 1, .current = -1, .index = 0, .enabled = true},
        {.regions = 2, .logic = 2, .current = 0, .index = 1, .enabled = true},
        {.regions = 2, .logic = 3, .current = 1, .index = 1, .enabled = true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MultiROIComboIndex(c.regions, c.logic, c.current), c.index) << c.regions << " regions, logic " << c.logic;
        EXPECT_EQ(MultiROIComboEnabled(c.regions, c.logic), c.enabled) << c.regions << " regions, logic " << c.logic;
    }
}

// Every step from 0 to kDelayStepsMax goes from position to delay to rounded value and back to the
// same position, so no step is lost to single-precision error. Position 23 is 2.3f, one tenth of a
// second per step.
TEST(OutputLogic, DelayStepsSurviveTheWayThroughSinglePrecision)
{
    for (int position = 0; position <= kDelayStepsMax; ++position)
        EXPECT_EQ(DelayPosition(RoundedDelay(DelayOfPosition(position))), position) << position;
    EXPECT_EQ(DelayOfPosition(23), 2.3f);
    EXPECT_EQ(DelayText(RoundedDelay(DelayOfPosition(23))), QStringLiteral("2.3"));
    // 0.25 shows as 0.3, so ties round away from zero.
    EXPECT_EQ(DelayText(RoundedDelay(0.25)), QStringLiteral("0.3")) << "half away from zero";
    // 2.34 rounds down onto the 2.3 step.
    EXPECT_EQ(DelayPosition(RoundedDelay(2.34)), 23);
    const struct {
        float delay;
        int position;
    } bounded[] = {{kNaN, 0}, {-1.0f, 0}, {kInf, kDelayStepsMax}, {1e30f, kDelayStepsMax}};
    for (const auto& b : bounded)
        EXPECT_EQ(DelayPosition(b.delay), b.position) << b.delay;
}

// Codes 0 to 3 are switching functions and 4 to 7 analog. Among the analog codes the ids run out
// of order: 4 takes 4205 and 5 takes 4204. In every row the characteristic picture is the glyph id
// plus 10. Codes outside 0 to 7, such as 8 and -1, give id 0 for both and are not analog.
TEST(OutputLogic, EachFunctionHasItsPictures)
{
    const struct {
        int code, glyph, characteristic;
        bool analog;
    } cases[] = {
        {0, 4200, 4210, false}, {1, 4201, 4211, false}, {2, 4202, 4212, false}, {3, 4203, 4213, false},
        {4, 4205, 4215, true},  {5, 4204, 4214, true},  {6, 4207, 4217, true},  {7, 4206, 4216, true},
        {8, 0, 0, false},       {-1, 0, 0, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FunctionGlyphId(c.code), c.glyph) << c.code;
        EXPECT_EQ(CharacteristicPictureId(c.code), c.characteristic) << c.code;
        EXPECT_EQ(IsAnalogFunction(c.code), c.analog) << c.code;
    }
}

// Unit 0 takes text 2315 with no decimals, and units 1 and 2 take two decimals. The unknown unit 3
// gives text 0 and no decimals. The page test names 2315 millimetre and 2316 inch.
TEST(OutputLogic, UnitsOfTheSwitchPoints)
{
    const struct {
        int unit, text, decimals;
    } cases[] = {{0, 2315, 0}, {1, 2316, 2}, {2, 2317, 2}, {3, 0, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(UnitTextId(c.unit), c.text) << c.unit;
        EXPECT_EQ(SwitchPointDecimals(c.unit), c.decimals) << c.unit;
    }
}
