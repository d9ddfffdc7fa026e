#pragma once
// What every benchmark shares: a private home and screen for the programs it
// runs, the folders of the build, the process's CPU time, and the one table
// row format that scripts/bench gathers from all of them:
//
//   | figure | measured | reference | reference value | ratio | bound |

#include <QString>

#include <string>

namespace bench {

// Before the application object: HOME and the XDG folders in a temporary
// folder of this run (settings, logs and locks never touch the user's), a
// 1280 x 1024 offscreen screen at 96 dpi unless the benchmark draws with
// OpenGL and a display is there, and the loopback guard of the libraries.
// Programs that the benchmark starts inherit all of it.
void PrepareEnvironment(bool needsDisplay = false);

// The resource libraries of the build, with a trailing separator.
QString LibraryFolder();
// The simulated sensor program of the build.
QString SensorProgram();

// User and system time of this process so far, in seconds.
double CpuSeconds();

// A loopback address of this run: the runner's block (TOFRA_BENCH_ADDRESS,
// the first three numbers, "127.0.9" when it is not set) and a host number,
// so that two runs on one machine never meet.
QString Address(int host);

// User and system time of the X server so far, in seconds, when the runner
// started it for this benchmark alone (TOFRA_BENCH_XSERVER_PID); negative
// when that is not known.
double XServerCpuSeconds();

// One figure beside its reference. The ratio is value / referenceValue; the
// bound says which ratio (or difference) the figure must keep.
struct Figure {
    std::string name;
    double value = 0;
    std::string unit;
    std::string reference;
    double referenceValue = 0;
    std::string bound;
    int decimals = 1;
};

void PrintFigure(const Figure& figure);
// A figure that has no reference of its own (shown for what it is).
void PrintNote(const std::string& name, const std::string& text);
// A benchmark that could not measure: one row that says why.
void PrintFailure(const std::string& name, const std::string& why);

} // namespace bench
