#pragma once
// What the monitor page's three grids show of the sensor's state, without a
// widget: the value cells of the parameters and the filters, the titles and
// values of the switch points, and the blank state.

#include <QString>

#include <array>
#include <functional>

class VQS;

// A language text by identifier.
using MonitorTextOf = std::function<QString(int id)>;

constexpr int kMonitorParameterRows = 5;
constexpr int kMonitorSwitchPointRows = 4;
constexpr int kMonitorFilterRows = 3;
// The switch-point grid as the form has it, before the first blank.
constexpr int kMonitorSwitchPointDesignRows = 6;

// The unit text and decimals of the switch points by the display unit; no
// text and no decimals for a unit the program does not know.
struct MonitorUnit {
    int textId = 0;
    int decimals = 0;
};
MonitorUnit MonitorUnitOf(int unit);

// Output-1 functions 4 and 5 show the analog range instead of output 1's
// two switch points.
bool MonitorShowsAnalogRange(int output1Mode);
// The title texts of the switch-point rows for an output-1 function.
std::array<int, kMonitorSwitchPointRows> SwitchPointTitleIds(int output1Mode);
// The name of a trigger mode; 0 (no name) outside 0 to 3.
int TriggerModeTextId(int triggerMode);

// The fixed titles of the parameters and filter grids ("Averaging" stands
// without the colon the others carry).
std::array<QString, kMonitorParameterRows> ParameterTitles(const MonitorTextOf& text);
std::array<QString, kMonitorFilterRows> FilterTitles(const MonitorTextOf& text);

// What the fill shows of the model, taken from it in one place: the cells
// follow from these values and the language texts alone, so that a fill
// whose values equal the shown ones changes nothing.
struct MonitorValues {
    float frameTimeMs = 0.0f;
    int dynamics = 0;
    int backgroundMode = 0;
    int triggerMode = 0;
    int idleTime = 0;
    int output1Mode = 0;
    int unit = 0;
    int averagingCount = 0;
    int medianFilter = 0;
    int meanFilter = 0;
    // Output 1's points or the analog range, then output 2's points.
    std::array<double, kMonitorSwitchPointRows> points{};

    // Bit for bit: two values whose texts could differ are never equal.
    bool operator==(const MonitorValues& other) const;
};
MonitorValues MonitorValuesOf(const VQS& data);

struct MonitorCells {
    std::array<QString, kMonitorParameterRows> parameters;
    std::array<QString, kMonitorSwitchPointRows> switchTitles;
    std::array<QString, kMonitorSwitchPointRows> switchValues;
    std::array<QString, kMonitorFilterRows> filters;
};

// Every cell the fill writes, from the model (the frame time from its front end).
MonitorCells MonitorCellsOf(const VQS& data, const MonitorTextOf& text);
MonitorCells MonitorCellsOf(const MonitorValues& values, const MonitorTextOf& text);
// The blank: empty values, the switch-point titles of the output-1 function.
MonitorCells BlankMonitorCells(int output1Mode, const MonitorTextOf& text);
