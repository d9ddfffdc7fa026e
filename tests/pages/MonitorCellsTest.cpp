// What the monitor grids show for a sensor state, without a window: each
// text stands as "#id" so that a wrong text is seen as its identifier.

#include "MonitorCells.h"
#include "cData.h"

#include <gtest/gtest.h>

namespace {

// Maps a text id to "#id", so each expected string such as "#2315" names the id that the cell
// builders looked up, and a wrong lookup shows up as a different number.
QString Text(int id)
{
    return QStringLiteral("#%1").arg(id);
}

// Both unit bytes are set to 1 here; a later test sets Unit1 to 0 to show that these bytes do not
// change how a point is shown.
T_SwitchPoints Points(double first, double second)
{
    T_SwitchPoints points{};
    points.Point1 = first;
    points.Point2 = second;
    points.Unit1 = 1;
    points.Unit2 = 1;
    return points;
}

// Baseline state that each test changes only where it needs to: output 1 at 1920 and 1990.4,
// output 2 at 1900 and 2000, an analog range of 100 to 4000, idle time 40, trigger mode 3 and
// averaging count 5. Unit is left as constructed, and the tests expect values from it with text
// 2315 and no decimals.
VQS Sensor()
{
    VQS data;
    data.Out1Points = Points(1920, 1990.4);
    data.Out2Points = Points(1900, 2000);
    data.AnalogPoints = Points(100, 4000);
    data.IdleTime = 40;
    data.TriggerMode = 3;
    data.AveragingCount = 5;
    return data;
}

} // namespace

// Only units 0, 1 and 2 have a text, and only unit 1 shows two decimals; any other byte, such as 3
// or 255, gives text id 0 and no decimals.
TEST(MonitorCells, UnitOfTheSwitchPoints)
{
    struct Case {
        int unit;
        int textId;
        int decimals;
    };
    const Case cases[] = {
        {.unit = 0, .textId = 2315, .decimals = 0},
        {.unit = 1, .textId = 2316, .decimals = 2},
        {.unit = 2, .textId = 2317, .decimals = 0},
        {.unit = 3, .textId = 0, .decimals = 0},
        {.unit = 255, .textId = 0, .decimals = 0},
    };
    for (const Case& c : cases) {
        const MonitorUnit unit = MonitorUnitOf(c.unit);
        EXPECT_EQ(unit.textId, c.textId) << "unit " << c.unit;
        EXPECT_EQ(unit.decimals, c.decimals) << "unit " << c.unit;
    }
}

// Output1Mode picks the first two rows: for modes 4 and 5 they are titled 2416 and 2417 and show
// the analog range, and for every other listed mode they are titled 2412 and 2413 and show output
// 1. Rows 2 and 3 always show output 2.
TEST(MonitorCells, SwitchPointsByOutputFunction)
{
    struct Case {
        int mode;
        bool analog;
    };
    // Only the two analog functions 4 and 5 show the analog range; the
    // falling ramps 6 and 7 show output 1's switch points, as the switching
    // functions do.
    const Case cases[] = {{0, false}, {3, false}, {4, true}, {5, true}, {6, false}, {7, false}};
    for (const Case& c : cases) {
        VQS data = Sensor();
        data.Output1Mode = static_cast<std::uint8_t>(c.mode);
        const MonitorCells cells = MonitorCellsOf(data, Text);
        const std::array<QString, 4> titles = c.analog
            ? std::array<QString, 4>{QStringLiteral("#2416 :"), QStringLiteral("#2417 :"), QStringLiteral("#2414 :"),
                                     QStringLiteral("#2415 :")}
            : std::array<QString, 4>{QStringLiteral("#2412 :"), QStringLiteral("#2413 :"), QStringLiteral("#2414 :"),
                                     QStringLiteral("#2415 :")};
        EXPECT_EQ(cells.switchTitles, titles) << "mode " << c.mode;
        // With no decimals, 1990.4 is shown as "1990".
        EXPECT_EQ(cells.switchValues[0], c.analog ? QStringLiteral("100 #2315") : QStringLiteral("1920 #2315"))
            << "mode " << c.mode;
        EXPECT_EQ(cells.switchValues[1], c.analog ? QStringLiteral("4000 #2315") : QStringLiteral("1990 #2315"))
            << "mode " << c.mode;
        EXPECT_EQ(cells.switchValues[2], QStringLiteral("1900 #2315")) << "mode " << c.mode;
        EXPECT_EQ(cells.switchValues[3], QStringLiteral("2000 #2315")) << "mode " << c.mode;
        // The blank cells take the mode as well, so a blank page keeps the same row titles that a
        // filled page would show.
        EXPECT_EQ(BlankMonitorCells(c.mode, Text).switchTitles, titles) << "blank, mode " << c.mode;
    }
}

// The sensor's Unit byte sets both the text and the decimals. For example, 1.5 is shown as "2"
// under units 0 and 2 and as "1.50" under unit 1. Unit 9 gives text id 0, which produces no text
// at all (not "#0"), so only "2 " remains.
TEST(MonitorCells, SwitchPointsInEachUnitAsStored)
{
    struct Case {
        int unit;
        const char* point;
    };
    const Case cases[] = {
        {.unit = 0, .point = "2 #2315"},
        {.unit = 1, .point = "1.50 #2316"},
        {.unit = 2, .point = "2 #2317"},
        {.unit = 9, .point = "2 "},
    };
    for (const Case& c : cases) {
        VQS data = Sensor();
        data.Unit = static_cast<std::uint8_t>(c.unit);
        // Percent unit bytes change nothing: the point is shown as it came.
        data.Out2Points = Points(1.5, 7);
        data.Out2Points.Unit1 = 0;
        EXPECT_EQ(MonitorCellsOf(data, Text).switchValues[2], QLatin1String(c.point)) << "unit " << c.unit;
    }
}

// The frame times are read off the expected results rather than worked out here. Background 3
// doubles the frame time at both dynamics settings: 11.70 becomes 23.40 and 34.50 becomes 69.00.
// Only dynamics 1 makes the 3920 µs exposure count. Row 4 always shows the idle time of 40 from
// the baseline state.
TEST(MonitorCells, FrontEndRows)
{
    struct Case {
        int dynamics;
        int background;
        int trigger;
        const char* frameTime;
        const char* dynamicsText;
        const char* backgroundText;
        const char* triggerText;
    };
    // Exposures of 1160 and 3920 microseconds; the second counts with high dynamics only.
    const Case cases[] = {
        {0, 0, 1, "11.70 ms", "#1809", "#1812", "#1817"},
        {1, 0, 2, "34.50 ms", "#1810", "#1812", "#1818"},
        {0, 3, 3, "23.40 ms", "#1809", "#1813", "#1819"},
        {1, 3, 0, "69.00 ms", "#1810", "#1813", "#1816"},
        // A trigger mode the program has no name for shows none.
        {0, 0, 4, "11.70 ms", "#1809", "#1812", ""},
        {0, 0, 255, "11.70 ms", "#1809", "#1812", ""},
    };
    for (const Case& c : cases) {
        VQS data = Sensor();
        data.ExposureTime1 = 1160;
        data.ExposureTime2 = 3920;
        data.Dynamics = c.dynamics;
        data.BackgroundMode = c.background;
        data.TriggerMode = static_cast<std::uint8_t>(c.trigger);
        const MonitorCells cells = MonitorCellsOf(data, Text);
        EXPECT_EQ(cells.parameters[0], QLatin1String(c.frameTime)) << "dynamics " << c.dynamics << " background "
                                                                    << c.background;
        EXPECT_EQ(cells.parameters[1], QLatin1String(c.dynamicsText)) << "dynamics " << c.dynamics;
        EXPECT_EQ(cells.parameters[2], QLatin1String(c.backgroundText)) << "background " << c.background;
        EXPECT_EQ(cells.parameters[3], QLatin1String(c.triggerText)) << "trigger " << c.trigger;
        EXPECT_EQ(cells.parameters[4], QStringLiteral("40 ms"));
    }
}

// A filter flag of 1 shows 4213 and a flag of 0 shows 4214. An averaging count of 1 takes text
// 2407, while every other count, including 0, takes 2408.
TEST(MonitorCells, FilterRows)
{
    struct Case {
        int median;
        int mean;
        int averaging;
        const char* medianText;
        const char* meanText;
        const char* averagingText;
    };
    const Case cases[] = {
        {1, 0, 1, "#4213", "#4214", "1 #2407"},
        {0, 1, 5, "#4214", "#4213", "5 #2408"},
        {0, 0, 0, "#4214", "#4214", "0 #2408"},
    };
    for (const Case& c : cases) {
        VQS data = Sensor();
        data.Filters.Median = static_cast<std::uint8_t>(c.median);
        data.Filters.Mean = static_cast<std::uint8_t>(c.mean);
        data.AveragingCount = c.averaging;
        const MonitorCells cells = MonitorCellsOf(data, Text);
        EXPECT_EQ(cells.filters[0], QLatin1String(c.medianText)) << c.averaging;
        EXPECT_EQ(cells.filters[1], QLatin1String(c.meanText)) << c.averaging;
        EXPECT_EQ(cells.filters[2], QLatin1String(c.averagingText)) << c.averaging;
    }
}

// Every title ends in " :" except the last filter title, 1822. A blank built for mode 0 leaves
// every value cell empty.
TEST(MonitorCells, TitlesAndBlank)
{
    EXPECT_EQ(ParameterTitles(Text), (std::array<QString, 5>{QStringLiteral("#2405 :"), QStringLiteral("#1808 :"),
                                                             QStringLiteral("#1811 :"), QStringLiteral("#1815 :"),
                                                             QStringLiteral("#1830 :")}));
    EXPECT_EQ(FilterTitles(Text),
              (std::array<QString, 3>{QStringLiteral("#2410 :"), QStringLiteral("#2411 :"), QStringLiteral("#1822")}));
    const MonitorCells blank = BlankMonitorCells(0, Text);
    for (const QString& value : blank.parameters)
        EXPECT_TRUE(value.isEmpty());
    for (const QString& value : blank.switchValues)
        EXPECT_TRUE(value.isEmpty());
    for (const QString& value : blank.filters)
        EXPECT_TRUE(value.isEmpty());
}
