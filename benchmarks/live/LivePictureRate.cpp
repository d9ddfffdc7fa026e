// Pictures drawn per second in the 2D view and the main program's CPU time
// per picture, with the simulated sensor running as a program of its own
// (so its rendering is not counted): unthrottled, where the picture loop's
// own sleeps (10 ms idle, 3 ms before each fetch) bound the rate, and at the
// sensor's normal 20 pictures per second.
//
//   bench_live_pictures [seconds per run]

#include "LiveBenchRig.h"

#include <QApplication>

namespace {

using namespace livebench;

struct Result {
    double picturesPerSecond;
    double drawingsPerSecond;
    double cpuMsPerPicture;
    double cpuPercent;
};

Result Measure(CountingMain& main, int mode, int seconds)
{
    main.UIControl.SetVisualizationMode(mode);
    Pump(500);
    const int before = main.drawn;
    const int handledBefore = main.handled;
    const T_Span span = PumpMeasured(seconds);
    const int pictures = main.drawn - before;
    return {pictures / span.seconds, (main.handled - handledBefore) / span.seconds,
            pictures ? 1000.0 * span.cpuSeconds / pictures : 0.0, 100.0 * span.cpuSeconds / span.seconds};
}

bool RunAgainst(double frameRate, int seconds)
{
    SensorProgram sensor;
    if (!sensor.Start(TOFRA_SENSORSIM_PROGRAM, frameRate))
        return false;
    auto main = ConnectMain(sensor);
    if (!main)
        return false;
    for (const auto& [mode, name] : {std::pair{1, "intensity"}, std::pair{2, "distance"}}) {
        const Result r = Measure(*main, mode, seconds);
        PrintRow(frameRate, name, r.picturesPerSecond, r.drawingsPerSecond, r.cpuMsPerPicture, r.cpuPercent);
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    return RunBothRates("bench_live_pictures",
                        "| sensor rate | mode | new pictures drawn | drawings (with \"nothing new\") | CPU per new picture "
                        "| CPU load |",
                        argc, argv, RunAgainst);
}
