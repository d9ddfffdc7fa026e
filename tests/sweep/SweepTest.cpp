// The fault sweep, one test per row of the README's table of methods, and
// the check that the README's table and the sweep's are one list.

#include "ReadmeTable.h"
#include "SweepFixture.h"

#include <QFile>

#include <cctype>

namespace {

// Reads the README from the source directory fixed at build time. A failed open is reported by
// EXPECT_TRUE, but the test goes on with whatever readAll gives for the unopened file.
std::string Readme()
{
    QFile file(QStringLiteral(TOFRA_SOURCE_DIR "/README.md"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll().toStdString();
}

// The rows of the main program: the configurator has a sweep of its own.
bool MainProgramRow(const std::string& row) { return row.rfind("configurator", 0) != 0; }

// Joins the names in the set's sorted order, each followed by a space, so two sets print alike
// exactly when they hold the same names: {"b", "a"} gives "a b ", and an empty set gives "".
std::string Listed(const std::set<std::string>& names)
{
    std::string out;
    for (const std::string& name : names)
        out += name + " ";
    return out;
}

class SweepTable : public SweepFixture {};

// Collects, per row, the methods that the sweep's actions call and the methods it lists as not
// reached. It then checks both ways: each main-program README row must list the same set, and each
// swept row must appear in the README.
TEST_F(SweepTable, TheReadmeListsTheMethodsOfEachRowAsTheSweepDoes)
{
    const sweep::MethodTable readme = sweep::ReadReadmeMethods(Readme());
    ASSERT_FALSE(readme.empty()) << "no table of methods in the README";
    std::map<std::string, std::set<std::string>> swept;
    for (const sweep::SweepAction& action : Actions())
        swept[action.row].insert(action.methods.begin(), action.methods.end());
    for (const sweep::NotReached& method : sweep::NotReachedMethods())
        swept[method.row].insert(method.method);
    std::set<std::string> readmeRows;
    for (const auto& [where, methods] : readme) {
        // RowKey drops the parenthesised suffix, so "live pictures (Monitor, 2D, 3D)" meets the
        // sweep's "live pictures".
        const std::string row = sweep::RowKey(where);
        if (!MainProgramRow(row))
            continue;
        readmeRows.insert(row);
        // swept[row] creates an empty set for a README row the sweep lacks, so the failure shows
        // "" against the README's list.
        EXPECT_EQ(Listed(swept[row]), Listed(methods)) << "row \"" << row << "\": the sweep, the README";
    }
    for (const auto& [row, methods] : swept)
        EXPECT_TRUE(readmeRows.count(row)) << "the README has no row \"" << row << "\"";
}

TEST(SweepReadmeTable, RowsMethodsAndSuffixesAreRead)
{
    // Only the first table under the "Making the simulated sensor fail" heading counts: the row
    // after the blank line and the table under "### Next" are not read. A backticked suffix
    // replaces the tail of the name before it, so `2Out1` after SetPoint1Out1 gives SetPoint2Out1.
    // The backticked name in parentheses after "the video port" is not taken.
    const std::string text = "# Title\n### Making the simulated sensor fail\n\ntext\n\n| where | methods |\n|---|---|\n"
                             "| live pictures (Monitor) | `Start`, the video port (`stall-pictures`) |\n"
                             "| outputs | `SetPoint1Out1` (and `2Out1`, `1Out2`), `SetDelay` |\n\nafter\n"
                             "| later | `NotThis` |\n### Next\n| where | methods |\n| x | `Nor` |\n";
    const sweep::MethodTable table = sweep::ReadReadmeMethods(text);
    // The table is keyed by the full row text, suffix included; only RowKey strips it.
    ASSERT_EQ(table.size(), 2u);
    EXPECT_EQ(Listed(table.at("live pictures (Monitor)")), "Start ");
    EXPECT_EQ(Listed(table.at("outputs")), "SetDelay SetPoint1Out1 SetPoint1Out2 SetPoint2Out1 ");
    EXPECT_EQ(sweep::RowKey("live pictures (Monitor, 2D, 3D)"), "live pictures");
}

TEST(SweepStatePaths, AWrittenFieldNamesItsPathWithAnyStepForAStar)
{
    // A pattern matches whole dot-separated steps, with "*" standing for any one step, and it also
    // covers the paths below it. "laserX" is not under "laser", and "scratch" does not match
    // "products".
    const struct {
        const char* path;
        std::vector<std::string> writes;
        bool written;
    } cases[] = {
        {"laser", {"laser"}, true},
        {"laserX", {"laser"}, false},
        {"products.3.frontend.1", {"products.*.frontend"}, true},
        {"products.3.name", {"products.*.frontend"}, false},
        {"scratch.frontend.1", {"products.*.frontend"}, false},
        {"name", {}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(sweep::PathWritten(c.path, c.writes), c.written) << c.path;
}

TEST(SweepStatePaths, AWrittenFieldMayHoldItsOldValueOrTheOneWrittenAndNothingElse)
{
    // A path matched by a write pattern may hold its old value or the one written for that exact
    // path; any other change counts as unasked. A path absent from before, like "temperature", is
    // not reported.
    const std::map<std::string, std::string> before = {{"laser", "1"}, {"products.0.averaging", "4"}};
    const std::vector<std::string> writes = {"products.*.averaging"};
    const std::map<std::string, std::string> written = {{"products.0.averaging", "5"}};
    const struct {
        const char* path;
        const char* value;
        bool unasked;
    } cases[] = {
        {"products.0.averaging", "4", false}, // old
        {"products.0.averaging", "5", false}, // written
        {"products.0.averaging", "6", true},  // neither
        {"products.1.averaging", "5", true},  // a written path, but nothing was written there
        {"laser", "0", true},                 // not a written path
        {"temperature", "40", false},
    };
    for (const auto& c : cases) {
        // Each case starts from a fresh copy, so exactly one path differs from before.
        std::map<std::string, std::string> after = before;
        after[c.path] = c.value;
        EXPECT_EQ(!sweep::UnaskedChanges(before, after, writes, written).empty(), c.unasked)
            << c.path << " = " << c.value;
    }
}

// One entry per row and kind of fault, each on a window of its own: a row's
// three kinds in one entry would take longer than a test may on a busy machine.
struct RowRun {
    const char* row;
    const char* test;
    sweep::Fault fault;
};

// Ten rows times three faults gives thirty runs, each with a test window of its own.
std::vector<RowRun> RowRuns()
{
    const std::pair<const char*, const char*> rows[] = {
        {"connect", "Connect"},
        {"live pictures", "LivePictures"},
        {"product page", "ProductPage"},
        {"sensor page", "SensorPage"},
        {"program task", "ProgramTask"},
        {"front end task", "FrontEndTask"},
        {"image definition task", "ImageDefinitionTask"},
        {"outputs task", "OutputsTask"},
        {"firmware update", "FirmwareUpdate"},
        {"disconnect", "Disconnect"},
    };
    std::vector<RowRun> runs;
    for (const auto& [row, test] : rows)
        for (const sweep::Fault fault : {sweep::Fault::Refused, sweep::Fault::Hung, sweep::Fault::Dropped})
            runs.push_back({row, test, fault});
    return runs;
}

// Found by gtest through the parameter's namespace, so failure messages name the row and fault
// instead of raw bytes.
void PrintTo(const RowRun& run, std::ostream* out)
{
    *out << run.row << ", " << sweep::FaultName(run.fault);
}

class Sweep : public SweepFixture, public ::testing::WithParamInterface<RowRun> {};

TEST_P(Sweep, EveryCellKeepsTheInvariants)
{
    RunRow(GetParam().row, GetParam().fault);
}

// The suite names each run by the row's test name, an underscore, and the fault name with its
// first letter raised to upper case.
INSTANTIATE_TEST_SUITE_P(Row, Sweep, ::testing::ValuesIn(RowRuns()), [](const ::testing::TestParamInfo<RowRun>& info) {
    const std::string fault = sweep::FaultName(info.param.fault);
    return std::string(info.param.test) + "_" + char(std::toupper(fault[0])) + fault.substr(1);
});

} // namespace
