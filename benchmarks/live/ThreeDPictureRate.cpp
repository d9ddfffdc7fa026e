// Pictures drawn per second in the 3D view and the main program's CPU time
// per drawn picture, OpenGL drawn by Mesa on the CPU (its threads count as
// the program's), with the simulated sensor running as a program of its own:
// unthrottled and at the sensor's normal 20 pictures per second, in each
// render mode. Needs an X display (xvfb-run).
//
//   bench_3d_pictures [seconds per run]

#include "LiveBenchRig.h"

#include "f3DView.h"

#include <QApplication>
#include <QGuiApplication>
#include <QToolButton>

#include <cstdio>

namespace {

using namespace livebench;

struct Result {
    double picturesPerSecond; // new pictures turned into the scene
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
    const T_Span span = PumpMeasured(seconds);
    const double pictures = static_cast<double>(view.PicturesDrawn() - drawnBefore);
    return {pictures / span.seconds, (view.PicturesShown() - shownBefore) / span.seconds,
            pictures > 0 ? 1000.0 * span.cpuSeconds / pictures : 0.0, 100.0 * span.cpuSeconds / span.seconds};
}

bool RunAgainst(double frameRate, int seconds)
{
    SensorProgram sensor;
    if (!sensor.Start(TOFRA_SENSORSIM_PROGRAM, frameRate))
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
        PrintRow(frameRate, name, r.picturesPerSecond, r.shownPerSecond, r.cpuMsPerPicture, r.cpuPercent);
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        std::fprintf(stderr, "bench_3d_pictures: OpenGL needs an X display (run it under xvfb-run)\n");
        return 1;
    }
    return RunBothRates("bench_3d_pictures",
                        "| sensor rate | render mode | pictures drawn | pictures shown | CPU per drawn picture | CPU load |",
                        argc, argv, RunAgainst);
}
