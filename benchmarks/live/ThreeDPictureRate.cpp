// Pictures shown per second in the 3D view beside the sensor's normal 20
// pictures a second, with the main program's CPU load, in each render mode:
// OpenGL drawn by Mesa on the CPU (its threads count as the program's), the
// simulated sensor running as a program of its own. Needs an X display
// (scripts/bench runs it under Xvfb).
//
//   bench_3d_pictures [seconds per measurement]

#include "LiveBenchRig.h"

#include "f3DView.h"

#include <QApplication>
#include <QGuiApplication>
#include <QToolButton>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

using namespace livebench;

struct Result {
    double newPerSecond;      // new pictures from the sensor drawn
    double picturesPerSecond; // pictures turned into the scene (also a "nothing new" one again)
    double shownPerSecond;    // of them, the pictures a frame of the panel showed
    double cpuMsPerPicture;
    double cpuPercent;
};

Result Measure(CountingMain& main, int seconds)
{
    Viz3DView& view = *main.cf3DView;
    Pump(500);
    const auto drawnBefore = view.PicturesDrawn();
    const auto shownBefore = view.PicturesShown();
    const int newBefore = main.drawn;
    const T_Span span = PumpMeasured(seconds);
    const double pictures = static_cast<double>(view.PicturesDrawn() - drawnBefore);
    return {(main.drawn - newBefore) / span.seconds, pictures / span.seconds, (view.PicturesShown() - shownBefore) / span.seconds,
            pictures > 0 ? 1000.0 * span.cpuSeconds / pictures : 0.0, 100.0 * span.cpuSeconds / span.seconds};
}

constexpr double kSensorRate = 20;

bool RunAgainstSensor(int seconds)
{
    SensorProgram sensor;
    if (!sensor.Start(kSensorRate))
        return false;
    auto main = ConnectMain(sensor);
    if (!main)
        return false;
    main->Data.bResultValid = 1;
    main->ctrlBtnVisPerspective->setEnabled(true);
    main->ctrlBtnVisPerspective->click();
    const std::pair<QToolButton*, const char*> modes[] = {
        {main->ctrlBtnSmooth, "filled"},
        {main->ctrlBtnMeshes, "mesh"},
        {main->ctrlBtnLines, "lines"},
        {main->ctrlBtnPeaks, "points"},
    };
    for (const auto& [button, name] : modes) {
        button->click();
        const Result r = Measure(*main, seconds);
        char figure[160];
        std::snprintf(figure, sizeof figure,
                      "3D live, sensor at 20 pictures/s, %s: new pictures drawn (CPU load %.0f %% of one core, %.1f ms "
                      "per drawing)",
                      name, r.cpuPercent, r.cpuMsPerPicture);
        bench::PrintFigure({figure, r.newPerSecond, "pictures/s", "pictures the sensor sends", kSensorRate, "-"});
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    bench::PrepareEnvironment(true);
    QApplication app(argc, argv);
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        bench::PrintFailure("3D live pictures", "OpenGL needs an X display (run it under xvfb-run)");
        return 1;
    }
    QuietPlatform quiet;
    const int seconds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    if (!RunAgainstSensor(seconds)) {
        bench::PrintFailure("3D live pictures", "the simulated sensor did not come up");
        return 1;
    }
    return 0;
}
