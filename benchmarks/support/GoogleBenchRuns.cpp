#include "GoogleBenchRuns.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

namespace bench {

namespace {

class Collector : public benchmark::BenchmarkReporter {
public:
    std::map<std::string, double> secondsPerIteration;

    bool ReportContext(const Context&) override { return true; }

    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            if (run.error_occurred) {
                std::fprintf(stderr, "%s: %s\n", run.benchmark_name().c_str(), run.error_message.c_str());
                continue;
            }
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            const bool single = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
            if ((!median && !single) || run.iterations == 0)
                continue;
            const std::string& name = run.run_name.function_name;
            secondsPerIteration[name] = run.real_accumulated_time / double(run.iterations);
            std::fprintf(stderr, "%s: %.2f us per iteration (%lld iterations)\n", name.c_str(),
                         secondsPerIteration[name] * 1e6, static_cast<long long>(run.iterations));
        }
    }
};

} // namespace

std::map<std::string, double> RunGoogleBenchmarks(int argc, char** argv)
{
    std::vector<char*> arguments(argv, argv + argc);
    char minTime[] = "--benchmark_min_time=0.5";
    char repetitions[] = "--benchmark_repetitions=3";
    arguments.insert(arguments.begin() + 1, {minTime, repetitions});
    int count = static_cast<int>(arguments.size());
    benchmark::Initialize(&count, arguments.data());
    Collector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);
    benchmark::Shutdown();
    return collector.secondsPerIteration;
}

} // namespace bench
