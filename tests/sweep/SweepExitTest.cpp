// The sweep's Exit row: the main program in a process of its own, live, its
// sensor made to refuse, hang or drop one call of the program's end; Exit in
// the File menu ends the process and lets the next start in within the
// program end's bound, whatever the sensor does. One entry per kind of fault
// and method.

#include "../connect/ProgramEndFixture.h"

#include "SweepFixture.h"

#include <QElapsedTimer>

#include <cctype>
#include <cstdio>

namespace {

struct ExitCell {
    sweep::Fault fault;
    const char* method;
};

class SweepExit : public ProgramEnd, public ::testing::WithParamInterface<ExitCell> {};

TEST_P(SweepExit, ExitEndsTheProgramWithinItsBoundWhateverTheEndsCallMeets)
{
    const auto [fault, method] = GetParam();
    ASSERT_NO_FATAL_FAILURE(StartChild("exit-on-request", "live"));
    const std::string name = sensorsim::VqsMethod(method);
    const int callsBefore = sim->CallCount(name);
    switch (fault) {
    case sweep::Fault::Refused: sim->ScriptResult(name, sweep::kRefusal); break;
    case sweep::Fault::Hung: sim->ScriptHang(name); break;
    case sweep::Fault::Dropped: sim->ScriptDrop(name); break;
    }
    QElapsedTimer ending;
    ending.start();
    child.Write("exit\n");
    ASSERT_TRUE(testsupport::WaitFor(NextStartGetsIn, 60000)) << "the instance lock is never let go";
    const qint64 took = ending.elapsed();
    std::printf("| exit/File menu Exit/%s/%s | lock free after %lld ms | load %s |\n", method, sweep::FaultName(fault),
                static_cast<long long>(took), qPrintable(LoadAverage()));
    EXPECT_LT(took, kProgramEndMs) << "the end waited for the sensor";
    EXPECT_GT(sim->CallCount(name), callsBefore) << "the end did not call " << method;
    ASSERT_TRUE(child.WaitForEnd(60000));
    EXPECT_EQ(child.ExitCode(), 0);
}

std::vector<ExitCell> ExitCells()
{
    std::vector<ExitCell> cells;
    for (const sweep::Fault fault : {sweep::Fault::Refused, sweep::Fault::Hung, sweep::Fault::Dropped})
        for (const char* method : {"StopLiveImageServer", "SetEditMode", "Disconnect"})
            cells.push_back({fault, method});
    return cells;
}

void PrintTo(const ExitCell& cell, std::ostream* out)
{
    *out << cell.method << ", " << sweep::FaultName(cell.fault);
}

INSTANTIATE_TEST_SUITE_P(Row, SweepExit, ::testing::ValuesIn(ExitCells()),
                         [](const ::testing::TestParamInfo<ExitCell>& info) {
                             const std::string fault = sweep::FaultName(info.param.fault);
                             return "Exit_" + std::string(1, char(std::toupper(fault[0]))) + fault.substr(1) + "_"
                                 + info.param.method;
                         });

} // namespace
