#pragma once
// What every benchmark shares: a private home and screen for the programs it
// runs, the folders of the build, the process's CPU time, and the one table
// row format that scripts/bench gathers from all of them:
//
//   | figure | measured | reference | reference value | ratio | bound | result |
//
// (scripts/bench adds the load average before and after each program.)

#include <QString>

#include <string>
#include <vector>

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

// The number of a line "Name:  1234 kB" of /proc/PID/status of a process (0:
// this one), named with its colon ("VmHWM:"); negative when it cannot be read.
long long StatusNumber(const char* field, long long pid = 0);
// The resident memory of a process (0: this one) in megabytes, from
// /proc/PID/status; negative when it cannot be read.
double ResidentMb(long long pid = 0);
// The times the threads of a process (0: this one) that live now have gone
// to sleep to be woken again, from /proc/PID/task/*/status (their voluntary
// context switches): counted over a span, its wake-ups. Being put aside for
// another thread (an involuntary switch) is no wake-up and is not counted,
// so the figure does not grow with the machine's load.
long long WakeUps(long long pid = 0);

// User and system time of the X server so far, in seconds, when the runner
// started it for this benchmark alone (TOFRA_BENCH_XSERVER_PID); negative
// when that is not known.
double XServerCpuSeconds();

// The bound a figure keeps: its ratio to the reference (value /
// referenceValue), its difference from the reference (value -
// referenceValue), or, for a figure that the goal gives in its own unit, the
// value itself. `why` follows the bound in the table.
struct Bound {
    enum class Of { Ratio, Difference, Value };
    enum class Keeps { AtMost, AtLeast };
    Of of = Of::Ratio;
    Keeps keeps = Keeps::AtMost;
    double limit = 0;
    std::string why;

    bool KeptBy(double value, double referenceValue) const;
    std::string Text(const std::string& unit) const;
};
Bound RatioAtMost(double limit, std::string why = {});
Bound RatioAtLeast(double limit, std::string why = {});
Bound DifferenceAtMost(double limit, std::string why = {});
Bound ValueAtMost(double limit, std::string why = {});
Bound ValueAtLeast(double limit, std::string why = {});

// One figure beside its reference, with the bound it must keep.
struct Figure {
    std::string name;
    double value = 0;
    std::string unit;
    std::string reference;
    double referenceValue = 0;
    Bound bound;
    int decimals = 1;
    // Beside the ratio: how far apart the runs behind a median lay.
    std::string spread;
};

// The median of the figures of several runs (0 for none), and their spread
// as "min to max".
double Median(std::vector<double> values);
std::string Spread(const std::vector<double>& values, int decimals);

// The row of a figure, ending in PASS or FAIL against its bound; true when it passed.
bool PrintFigure(const Figure& figure);
// A figure that has no bound of its own (shown for what it is).
void PrintNote(const std::string& name, const std::string& text);
// A benchmark that could not measure: one row that says why; it counts as failed.
void PrintFailure(const std::string& name, const std::string& why);

} // namespace bench
