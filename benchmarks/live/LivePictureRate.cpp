// Live pictures in the 2D view of the main program, with the simulated
// sensor running as a program of its own (so its rendering is not counted):
// the main program's CPU load at the sensor's normal 20 pictures a second,
// its CPU time per new picture from an unthrottled sensor (where the picture
// loop's own sleeps bound the rate), and the live rate while every core also
// runs a busy thread, beside the rate without them.
//
//   bench_live_pictures [seconds per measurement]

#include "LiveBenchRig.h"

#include <QApplication>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace livebench;

constexpr int kIntensity = 1;
constexpr int kDistance = 2;

struct Measurement {
    double picturesPerSecond = 0;
    double cpuMsPerPicture = 0;
    double cpuPercent = 0;
};

Measurement Measure(CountingMain& main, int mode, int seconds)
{
    main.UIControl.SetVisualizationMode(mode);
    Pump(500);
    const int before = main.drawn;
    const T_Span span = PumpMeasured(seconds);
    const int pictures = main.drawn - before;
    return {pictures / span.seconds, pictures ? 1000.0 * span.cpuSeconds / pictures : 0.0,
            100.0 * span.cpuSeconds / span.seconds};
}

// One busy thread per core, for as long as the object lives and never
// longer than the limit it was given.
class BusyCores {
public:
    explicit BusyCores(std::chrono::seconds limit)
    {
        const auto end = std::chrono::steady_clock::now() + limit;
        for (unsigned i = 0; i < Cores(); ++i)
            m_threads.emplace_back([this, end] {
                volatile unsigned long spin = 0;
                while (!m_stop.load(std::memory_order_relaxed) && std::chrono::steady_clock::now() < end)
                    for (int k = 0; k < 10000; ++k)
                        spin = spin + 1;
            });
    }
    ~BusyCores()
    {
        m_stop = true;
        for (std::thread& thread : m_threads)
            thread.join();
    }
    static unsigned Cores() { return std::max(1u, std::thread::hardware_concurrency()); }

private:
    std::atomic<bool> m_stop{false};
    std::vector<std::thread> m_threads;
};

const char* ModeName(int mode)
{
    return mode == kIntensity ? "intensity" : "distance";
}

std::string Rate(double picturesPerSecond)
{
    return std::to_string(static_cast<int>(picturesPerSecond + 0.5)) + " pictures/s";
}

bool Unthrottled(int seconds)
{
    SensorProgram sensor;
    if (!sensor.Start(0))
        return false;
    auto main = ConnectMain(sensor);
    if (!main)
        return false;
    Measurement distance;
    for (int mode : {kIntensity, kDistance}) {
        const Measurement m = Measure(*main, mode, seconds);
        if (mode == kDistance)
            distance = m;
        bench::PrintFigure({std::string("2D live, unthrottled sensor, ") + ModeName(mode)
                                + ": CPU per new picture drawn (" + Rate(m.picturesPerSecond) + ")",
                            m.cpuMsPerPicture, "ms", "target", 0.5, "<= 1", 2});
    }
    Measurement loaded;
    {
        BusyCores busy(std::chrono::seconds(seconds + 5));
        loaded = Measure(*main, kDistance, seconds);
    }
    bench::PrintFigure({"2D live rate, unthrottled sensor, distance, with one busy thread on each of the "
                            + std::to_string(BusyCores::Cores()) + " cores",
                        loaded.picturesPerSecond, "pictures/s", "the same without the busy threads",
                        distance.picturesPerSecond, ">= 0.8", 0});
    return true;
}

bool Normal(int seconds)
{
    SensorProgram sensor;
    if (!sensor.Start(20))
        return false;
    auto main = ConnectMain(sensor);
    if (!main)
        return false;
    for (int mode : {kIntensity, kDistance}) {
        const Measurement m = Measure(*main, mode, seconds);
        bench::PrintFigure({std::string("2D live, sensor at 20 pictures/s, ") + ModeName(mode)
                                + ": CPU load of the main program (" + Rate(m.picturesPerSecond) + " new)",
                            m.cpuPercent, "% of one core", "target", 5.0, "<= 1"});
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    bench::PrepareEnvironment();
    QApplication app(argc, argv);
    QuietPlatform quiet;
    const int seconds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    if (!Unthrottled(seconds) || !Normal(seconds)) {
        bench::PrintFailure("2D live pictures", "the simulated sensor did not come up");
        return 1;
    }
    return 0;
}
