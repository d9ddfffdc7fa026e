#pragma once
// Runs the registered Google benchmarks without their own report and keeps
// each one's time per iteration (the median of its repetitions), so that the
// benchmark prints its figures in the table of scripts/bench.

#include <map>
#include <string>

namespace bench {

// Seconds of real time per iteration, by benchmark name (without the
// "/real_time" suffix); a benchmark that skipped itself is missing. The
// defaults (0.5 s per run, 3 repetitions) bound the time; command-line flags
// of Google Benchmark override them.
std::map<std::string, double> RunGoogleBenchmarks(int argc, char** argv);

} // namespace bench
