#include "MonitorCells.h"

#include "FrontendTiming.h"
#include "OutputLogic.h"
#include "cData.h"
#include "cMisc.h"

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
    return text(id) + QStringLiteral(" :");
}

QString PointText(double value, const MonitorUnit& unit, const MonitorTextOf& text)
{
    const QString unitText = unit.textId != 0 ? text(unit.textId) : QString();
    return UserNumberLocale().toString(value, 'f', unit.decimals) + QLatin1Char(' ') + unitText;
}

QString OnOff(std::uint8_t on, const MonitorTextOf& text)
{
    return text(on != 0 ? kTextOn : kTextOff);
}

std::array<QString, kMonitorSwitchPointRows> SwitchTitles(int output1Mode, const MonitorTextOf& text)
{
    std::array<QString, kMonitorSwitchPointRows> titles;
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
    shown.decimals = unit == kUnitInch ? kInchDecimals : 0;
    return shown;
}

bool MonitorShowsAnalogRange(int output1Mode)
{
    return output1Mode == 4 || output1Mode == 5;
}

std::array<int, kMonitorSwitchPointRows> SwitchPointTitleIds(int output1Mode)
{
    if (MonitorShowsAnalogRange(output1Mode))
        return {kTextAnalogStart, kTextAnalogEnd, kTextOut2Point1, kTextOut2Point2};
    return {kTextOut1Point1, kTextOut1Point2, kTextOut2Point1, kTextOut2Point2};
}

int TriggerModeTextId(int triggerMode)
{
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

MonitorCells MonitorCellsOf(const VQS& data, const MonitorTextOf& text)
{
    MonitorCells cells;
    const int trigger = TriggerModeTextId(data.TriggerMode);
    cells.parameters = {FrameTimeText(FrameTimeMs(data)),
                        text(data.Dynamics != 0 ? kTextDynamicsHigh : kTextDynamicsNormal),
                        text(data.BackgroundMode != 0 ? kTextBackgroundOpen : kTextBackgroundBordered),
                        trigger != 0 ? text(trigger) : QString(),
                        QString::number(data.IdleTime) + QStringLiteral(" ms")};

    // The points as the sensor gave them, whatever their unit bytes say.
    const bool analog = MonitorShowsAnalogRange(data.Output1Mode);
    const T_SwitchPoints& first = analog ? data.AnalogPoints : data.Out1Points;
    const MonitorUnit unit = MonitorUnitOf(data.Unit);
    cells.switchTitles = SwitchTitles(data.Output1Mode, text);
    cells.switchValues = {PointText(first.Point1, unit, text), PointText(first.Point2, unit, text),
                          PointText(data.Out2Points.Point1, unit, text), PointText(data.Out2Points.Point2, unit, text)};

    const int count = data.AveragingCount;
    cells.filters = {OnOff(data.Filters.Median, text), OnOff(data.Filters.Mean, text),
                     QString::number(count) + QLatin1Char(' ') + text(count == 1 ? kTextOnePicture : kTextPictures)};
    return cells;
}

MonitorCells BlankMonitorCells(int output1Mode, const MonitorTextOf& text)
{
    MonitorCells cells;
    cells.switchTitles = SwitchTitles(output1Mode, text);
    return cells;
}
