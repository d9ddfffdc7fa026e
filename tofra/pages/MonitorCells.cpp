/*
 * Derives the texts of the monitor page's parameter, switch-point and filter grids from the sensor
 * model. MonitorValuesOf copies the shown model fields into MonitorValues. MonitorCellsOf turns
 * those values into cells through the caller's text lookup. Comparing two MonitorValues lets the
 * page skip a fill that would change nothing. BlankMonitorCells gives only the switch-point
 * titles, which depend on the output-1 function.
 */
#include "MonitorCells.h"

#include "FrontendTiming.h"
#include "OutputLogic.h"
#include "cData.h"
#include "cMisc.h"

#include <cstring>

namespace {

constexpr int kTextFrameTime = 2405;
constexpr int kTextDynamics = 1808;
constexpr int kTextDynamicsNormal = 1809;
constexpr int kTextDynamicsHigh = 1810;
constexpr int kTextBackground = 1811;
constexpr int kTextBackgroundBordered = 1812;
constexpr int kTextBackgroundOpen = 1813;
constexpr int kTextTriggerMode = 1815;
constexpr int kTextTriggerModeNames[4] = {1816, 1817, 1818, 1819};
constexpr int kTextIdleTime = 1830;
constexpr int kTextOut1Point1 = 2412;
constexpr int kTextOut1Point2 = 2413;
constexpr int kTextOut2Point1 = 2414;
constexpr int kTextOut2Point2 = 2415;
constexpr int kTextAnalogStart = 2416;
constexpr int kTextAnalogEnd = 2417;
constexpr int kTextMedianFilter = 2410;
constexpr int kTextMeanFilter = 2411;
constexpr int kTextAveraging = 1822;
constexpr int kTextOnePicture = 2407;
constexpr int kTextPictures = 2408;
constexpr int kTextOn = 4213;
constexpr int kTextOff = 4214;

constexpr int kUnitInch = 1;
constexpr int kInchDecimals = 2;

QString Title(const MonitorTextOf& text, int id)
{
    // Every title except averaging gets " :" appended.
    return text(id) + QStringLiteral(" :");
}

QString PointText(double value, const MonitorUnit& unit, const MonitorTextOf& text)
{
    // A unit with no text id leaves the unit text empty, but the space before it is still
    // appended.
    const QString unitText = unit.textId != 0 ? text(unit.textId) : QString();
    // Written in the user's number locale with the unit's decimals. For example, 1.5 in inch
    // becomes "1.50 " plus the inch text, with the locale's decimal separator.
    return UserNumberLocale().toString(value, 'f', unit.decimals) + QLatin1Char(' ') + unitText;
}

QString OnOff(int on, const MonitorTextOf& text)
{
    return text(on != 0 ? kTextOn : kTextOff);
}

std::array<QString, kMonitorSwitchPointRows> SwitchTitles(int output1Mode, const MonitorTextOf& text)
{
    std::array<QString, kMonitorSwitchPointRows> titles;
    // The titles follow SwitchPointTitleIds row by row, so they line up with the order of points
    // that MonitorValuesOf builds.
    const auto ids = SwitchPointTitleIds(output1Mode);
    for (std::size_t row = 0; row < titles.size(); ++row)
        titles[row] = Title(text, ids[row]);
    return titles;
}

} // namespace

MonitorUnit MonitorUnitOf(int unit)
{
    MonitorUnit shown;
    shown.textId = UnitTextId(unit);
    // Only inch gets two decimals. Every other unit, including an unknown one, shows whole
    // numbers.
    shown.decimals = unit == kUnitInch ? kInchDecimals : 0;
    return shown;
}

bool MonitorShowsAnalogRange(int output1Mode)
{
    return output1Mode == 4 || output1Mode == 5;
}

std::array<int, kMonitorSwitchPointRows> SwitchPointTitleIds(int output1Mode)
{
    // The analog start and end replace output 1's rows, while output 2's points stay in rows 2 and
    // 3.
    if (MonitorShowsAnalogRange(output1Mode))
        return {kTextAnalogStart, kTextAnalogEnd, kTextOut2Point1, kTextOut2Point2};
    return {kTextOut1Point1, kTextOut1Point2, kTextOut2Point1, kTextOut2Point2};
}

int TriggerModeTextId(int triggerMode)
{
    // The range is checked before indexing, so an unknown mode gives 0 and its cell stays empty.
    return triggerMode >= 0 && triggerMode < 4 ? kTextTriggerModeNames[triggerMode] : 0;
}

std::array<QString, kMonitorParameterRows> ParameterTitles(const MonitorTextOf& text)
{
    return {Title(text, kTextFrameTime), Title(text, kTextDynamics), Title(text, kTextBackground),
            Title(text, kTextTriggerMode), Title(text, kTextIdleTime)};
}

std::array<QString, kMonitorFilterRows> FilterTitles(const MonitorTextOf& text)
{
    return {Title(text, kTextMedianFilter), Title(text, kTextMeanFilter), text(kTextAveraging)};
}

bool MonitorValues::operator==(const MonitorValues& other) const
{
    // The bytes are compared rather than the values: +0.0 and -0.0 differ, and a NaN with the same
    // bits counts as equal, so an unchanged NaN does not force a refill.
    const auto sameBits = [](const auto& a, const auto& b) { return std::memcmp(&a, &b, sizeof a) == 0; };
    return sameBits(frameTimeMs, other.frameTimeMs) && dynamics == other.dynamics
        && backgroundMode == other.backgroundMode && triggerMode == other.triggerMode && idleTime == other.idleTime
        && output1Mode == other.output1Mode && unit == other.unit && averagingCount == other.averagingCount
        && medianFilter == other.medianFilter && meanFilter == other.meanFilter && sameBits(points, other.points);
}

MonitorValues MonitorValuesOf(const VQS& data)
{
    MonitorValues values;
    values.frameTimeMs = FrameTimeMs(data);
    values.dynamics = data.Dynamics;
    values.backgroundMode = data.BackgroundMode;
    values.triggerMode = data.TriggerMode;
    values.idleTime = data.IdleTime;
    values.output1Mode = data.Output1Mode;
    values.unit = data.Unit;
    values.averagingCount = data.AveragingCount;
    values.medianFilter = data.Filters.Median;
    values.meanFilter = data.Filters.Mean;
    // The points as the sensor gave them, whatever their unit bytes say.
    const T_SwitchPoints& first = MonitorShowsAnalogRange(data.Output1Mode) ? data.AnalogPoints : data.Out1Points;
    // The order matches SwitchPointTitleIds: output 1's points or the analog range first, then
    // output 2's points.
    values.points = {first.Point1, first.Point2, data.Out2Points.Point1, data.Out2Points.Point2};
    return values;
}

MonitorCells MonitorCellsOf(const VQS& data, const MonitorTextOf& text)
{
    return MonitorCellsOf(MonitorValuesOf(data), text);
}

MonitorCells MonitorCellsOf(const MonitorValues& values, const MonitorTextOf& text)
{
    MonitorCells cells;
    const int trigger = TriggerModeTextId(values.triggerMode);
    // The order matches ParameterTitles: frame time, dynamics, background, trigger mode, idle
    // time. Any non-zero dynamics or background mode picks the high or open text.
    cells.parameters = {FrameTimeText(values.frameTimeMs),
                        text(values.dynamics != 0 ? kTextDynamicsHigh : kTextDynamicsNormal),
                        text(values.backgroundMode != 0 ? kTextBackgroundOpen : kTextBackgroundBordered),
                        trigger != 0 ? text(trigger) : QString(),
                        QString::number(values.idleTime) + QStringLiteral(" ms")};

    const MonitorUnit unit = MonitorUnitOf(values.unit);
    cells.switchTitles = SwitchTitles(values.output1Mode, text);
    for (std::size_t row = 0; row < cells.switchValues.size(); ++row)
        cells.switchValues[row] = PointText(values.points[row], unit, text);

    const int count = values.averagingCount;
    cells.filters = {OnOff(values.medianFilter, text), OnOff(values.meanFilter, text),
                     QString::number(count) + QLatin1Char(' ') + text(count == 1 ? kTextOnePicture : kTextPictures)};
    return cells;
}

MonitorCells BlankMonitorCells(int output1Mode, const MonitorTextOf& text)
{
    MonitorCells cells;
    // The parameter, value and filter cells stay empty strings. The titles still follow the
    // output-1 function, so a blank grid is labelled correctly.
    cells.switchTitles = SwitchTitles(output1Mode, text);
    return cells;
}
