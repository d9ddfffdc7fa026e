// The configurator's fault sweep: every row of the table (a method of either
// family and the user action that calls it) against a refusal, a hang and a
// dropped connection, on one window per row. A cell on the list of known
// open cells is printed OPEN and does not fail; every other cell must pass.
// Each row prints its line of the matrix; a run of the whole binary prints
// the whole matrix at its end.

#include "ConfiguratorRun.h"
#include "KLPXSettingsWidget.h"
#include "MainWidget.h"
#include "PisetupWindowFixture.h"
#include "SweepRig.h"
#include "SweepTable.h"
#include "TestEnvironment.h"

#include <QAction>
#include <QFile>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>

#include <gtest/gtest.h>

#include <csignal>
#include <iostream>
#include <map>
#include <mutex>
#include <sstream>
#include <thread>

#include <unistd.h>

using namespace pisweep;

namespace pisweep {
// gtest finds this printer by argument-dependent lookup for parameters of type Row; it prints a
// row as its fault-free cell id, so failure output names the row without a fault.
void PrintTo(const Row& row, std::ostream* out)
{
    *out << CellId(row, Fault::None);
}
} // namespace pisweep

namespace {

// Fault::None is left out here because SweepRig::Run runs the untroubled cell itself before the
// first faulted cell of a rig, so each row prints exactly these three cells in this order.
constexpr Fault kFaults[] = {Fault::Refused, Fault::Hung, Fault::Dropped};

// The matrix as far as this process ran it, one line per row.
class Matrix : public ::testing::Environment {
public:
    // Set once by the initializer of kMatrix during static initialisation, before any test runs;
    // every test writes its line through it.
    static Matrix* instance;
    // Takes the lock so a line is only ever appended whole, whatever thread adds it.
    void Add(const std::string& line)
    {
        std::lock_guard<std::mutex> lock(mutex);
        lines.push_back(line);
    }
    // gtest calls this after the last test; with fewer than two lines, as when a filter picks out
    // a single row, nothing more is printed because that row already printed its own line.
    void TearDown() override
    {
        if (lines.size() < 2)
            return;
        std::cout << "\nThe configurator's fault sweep (" << lines.size() << " rows)\n";
        for (const std::string& line : lines)
            std::cout << line << "\n";
    }

private:
    std::mutex mutex;
    std::vector<std::string> lines;
};
Matrix* Matrix::instance = nullptr;
// The immediately invoked lambda registers the environment at static initialisation; gtest owns
// registered environments, so the Matrix is never deleted here.
const auto* const kMatrix = [] {
    Matrix::instance = new Matrix;
    return ::testing::AddGlobalTestEnvironment(Matrix::instance);
}();

// Builds the gtest parameter name by joining family, action name and method with underscores, e.g.
// family "2d" and method "xmlHeartbeat" give "2d_<action name>_xmlHeartbeat".
std::string RowName(const Row& row)
{
    return std::string(row.family) + "_" + ActionName(row.action) + "_" + row.method;
}

// Passes, fails or is open: what one cell prints, and the failures that count.
std::string Verdict(const CellResult& cell, std::vector<std::string>& counting)
{
    // A listed cell never counts: its failures are only printed, and when it has none it prints
    // OPEN-NOW-PASSES instead of OPEN.
    const char* open = KnownOpenReason(cell.id);
    if (open)
        return cell.failures.empty() ? "OPEN-NOW-PASSES" : "OPEN";
    if (cell.failures.empty())
        return "pass";
    // Only a FAIL fills counting, which callers pass in empty and turn into one ADD_FAILURE per
    // entry.
    counting = cell.failures;
    return "FAIL";
}

// Collects every backticked word of letters and digits from each README.md line that starts with
// "| heading |"; e.g. "| configurator, 2D | `xmlHeartbeat` |" yields xmlHeartbeat. An unreadable
// README yields an empty list, which then differs from any non-empty table.
std::vector<std::string> ReadmeMethods(const char* heading)
{
    QFile readme(QStringLiteral(TOFRA_SOURCE_DIR "/README.md"));
    if (!readme.open(QIODevice::ReadOnly))
        return {};
    std::vector<std::string> methods;
    for (const QString& line : QString::fromUtf8(readme.readAll()).split(QLatin1Char('\n'))) {
        if (!line.startsWith(QStringLiteral("| ") + QLatin1String(heading) + QStringLiteral(" |")))
            continue;
        const QRegularExpression quoted(QStringLiteral("`([A-Za-z0-9]+)`"));
        for (auto match = quoted.globalMatch(line); match.hasNext();)
            methods.push_back(match.next().captured(1).toStdString());
    }
    return methods;
}

} // namespace

class PiSweep : public pisetuptest::WindowTest, public ::testing::WithParamInterface<Row> {};

// All three faults run on one SweepRig, so the window and the simulated sensor carry over from
// cell to cell. ADD_FAILURE is non-fatal, so a failing cell does not stop the cells after it. The
// line grows as "family  action  method  | fault: verdict" per cell.
TEST_P(PiSweep, Row)
{
    const Row& row = GetParam();
    SweepRig rig(row, dialogs);
    std::ostringstream line;
    line << row.family << "  " << ActionName(row.action) << "  " << row.method;
    std::ostringstream details;
    for (Fault fault : kFaults) {
        const CellResult cell = rig.Run(fault);
        std::vector<std::string> counting;
        const std::string verdict = Verdict(cell, counting);
        line << "  | " << FaultName(fault) << ": " << verdict;
        for (const std::string& failure : cell.failures)
            details << "    " << cell.id << ": " << failure << "\n";
        // The open reason is printed whether the cell failed or now passes.
        if (const char* open = KnownOpenReason(cell.id))
            details << "    " << cell.id << " is open: " << open << "\n";
        for (const std::string& failure : counting)
            ADD_FAILURE() << cell.id << ": " << failure;
    }
    std::cout << line.str() << "\n" << details.str();
    Matrix::instance->Add(line.str());
}

INSTANTIATE_TEST_SUITE_P(Cells, PiSweep, ::testing::ValuesIn(Rows()),
                         [](const ::testing::TestParamInfo<Row>& info) { return RowName(info.param); });

class PiSweepTable : public pisetuptest::WindowTest {};

// The table is the README's list of what the configurator calls, and each
// action calls exactly the methods the table gives it.
TEST_F(PiSweepTable, HoldsTheReadmesMethodsAndWhatEachActionCalls)
{
    // Compared as sets, so order and repeats in the README do not matter; only the names must
    // match the table's for that family.
    for (const auto& [family, heading] : {std::pair{"3d", "configurator, 3D"}, std::pair{"2d", "configurator, 2D"}}) {
        const std::vector<std::string> readme = ReadmeMethods(heading);
        EXPECT_EQ(std::set<std::string>(readme.begin(), readme.end()), TableMethods(family)) << heading;
    }
    // tabled keeps each group's methods in table order; firstRow keeps only the first row of each
    // group, since emplace never overwrites, and serves only to build a rig for that family and
    // action.
    std::map<std::pair<std::string, Action>, std::vector<std::string>> tabled;
    std::map<std::pair<std::string, Action>, Row> firstRow;
    for (const Row& row : Rows()) {
        tabled[{row.family, row.action}].push_back(row.method);
        firstRow.emplace(std::pair<std::string, Action>{row.family, row.action}, row);
    }
    for (const auto& [key, methods] : tabled) {
        SCOPED_TRACE(key.first + " " + ActionName(key.second));
        SweepRig rig(firstRow.at(key), dialogs);
        // CallsOfTheAction gives distinct methods in first-call order, so the table must list each
        // group's methods in that order and without repeats.
        EXPECT_EQ(rig.CallsOfTheAction(), methods);
    }
}

// SIGTERM while an Apply or the heartbeat meets each fault ends the
// program within 2 s.
struct EndCase {
    Row row;
    Fault fault;
};

void PrintTo(const EndCase& c, std::ostream* out)
{
    *out << CellId(c.row, c.fault);
}

class PiSweepEnd : public pisetuptest::WindowTest, public ::testing::WithParamInterface<EndCase> {};

// A helper thread waits until the method is called, then sends SIGTERM to this process. The run
// must return 0, hide the window, and end within 2000 ms of the signal.
TEST_P(PiSweepEnd, SigtermEndsTheProgramWithinTwoSeconds)
{
    const EndCase& c = GetParam();
    SweepRig rig(c.row, dialogs);
    std::vector<std::string> failures;
    ASSERT_TRUE(rig.Prepare(failures));
    ConfiguratorSim& sensor = rig.Sensor();
    // Counted before scripting so the signal is sent only once the action's own call reaches the
    // scripted fault.
    const int before = sensor.sim.CallCount(c.row.method);
    switch (c.fault) {
    case Fault::Refused: sensor.sim.ScriptResult(c.row.method, 5); break;
    case Fault::Hung: sensor.sim.ScriptHang(c.row.method); break;
    case Fault::Dropped: sensor.sim.ScriptDrop(c.row.method); break;
    case Fault::None: break;
    }
    // The thread signals even when it gives up after 30 s, so runUntilClosedOrSignalled always
    // gets a signal to end on.
    std::atomic<long long> signalledAt{-1};
    std::thread signalling([&] {
        const auto giveUp = Clock::now() + std::chrono::seconds(30);
        while (sensor.sim.CallCount(c.row.method) == before && Clock::now() < giveUp)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        signalledAt = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now().time_since_epoch()).count();
        ::kill(::getpid(), SIGTERM);
    });
    // The heartbeat comes by itself; every other action is the user's.
    if (c.row.action != Action::Heartbeat)
        QTimer::singleShot(0, &rig.Window(), [&] { rig.DoAction(c.fault); });
    // The zero-delay timer above fires only once this loop runs, so the user's action starts
    // inside it.
    const int ended = pisetup::runUntilClosedOrSignalled(rig.Window());
    const long long endedAt =
        std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now().time_since_epoch()).count();
    // signalledAt is read only after the join, so it always holds the time the signal was sent.
    signalling.join();
    // Lets a still-held hung call return before the rig is torn down.
    sensor.sim.ReleaseHang();

    const std::string id = CellId(c.row, c.fault) + "/sigterm";
    CellResult cell{id, {}, {}};
    if (ended != 0)
        cell.failures.push_back("ended with " + std::to_string(ended));
    if (rig.Window().isVisible())
        cell.failures.push_back("the window stays");
    // E.g. signalled at 1000 ms and ended at 3100 ms gives 2100, which fails; 2000 exactly passes.
    if (endedAt - signalledAt > 2000)
        cell.failures.push_back("ended " + std::to_string(endedAt - signalledAt) + " ms after SIGTERM");
    std::vector<std::string> counting;
    const std::string verdict = Verdict(cell, counting);
    std::ostringstream line;
    line << c.row.family << "  SIGTERM during " << ActionName(c.row.action) << "  " << c.row.method << "  | "
         << FaultName(c.fault) << ": " << verdict;
    std::cout << line.str() << "\n";
    for (const std::string& failure : cell.failures)
        std::cout << "    " << id << ": " << failure << "\n";
    Matrix::instance->Add(line.str());
    for (const std::string& failure : counting)
        ADD_FAILURE() << id << ": " << failure;
}

// Four rows times the three faults give twelve cases: the Apply and the heartbeat of each family.
std::vector<EndCase> EndCases()
{
    const Row rows[] = {{"3d", Action::PiApply, "QRVXMLsetKLPXSettings"},
                        {"2d", Action::PiApply, "xmlSetKlpxTcpConfig"},
                        {"3d", Action::Heartbeat, "QRVXMLHeartbeat"},
                        {"2d", Action::Heartbeat, "xmlHeartbeat"}};
    std::vector<EndCase> cases;
    for (const Row& row : rows)
        for (Fault fault : kFaults)
            cases.push_back({row, fault});
    return cases;
}

// Names extend the row name with the fault, e.g. "2d_<action name>_xmlHeartbeat_<fault name>".
INSTANTIATE_TEST_SUITE_P(Ends, PiSweepEnd, ::testing::ValuesIn(EndCases()),
                         [](const ::testing::TestParamInfo<EndCase>& info) {
                             return RowName(info.param.row) + "_" + FaultName(info.param.fault);
                         });
