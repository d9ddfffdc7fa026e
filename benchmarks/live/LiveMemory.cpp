// What live pictures add to the main program's resident memory, in one run
// of the program: at rest (its window shown, not connected), after a minute
// of live pictures in the Monitor view, whether it grows from that minute to
// the fifth, and after a minute of the 3D view (shown for information; the
// 3D benchmark bounds the 3D program against a minimal OpenGL panel's
// program). The simulated sensor runs as a program of its own. Needs an X
// display.
//
//   bench_live_memory [seconds of the first live span] [seconds of the whole 2D span]

#include "LiveBenchRig.h"

#include "f3DView.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QToolButton>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

using namespace livebench;

constexpr double kSensorRate = 20;
constexpr int kSettleMs = 2000;  // unchanged this long: at rest
constexpr double kSettledMb = 0.2;
constexpr int kGiveUpMs = 20000;

// The resident memory once it has stayed within a small step for a while.
double SettledResidentMb()
{
    QElapsedTimer running;
    running.start();
    QElapsedTimer steady;
    steady.start();
    double last = bench::ResidentMb();
    while (steady.elapsed() < kSettleMs && running.elapsed() < kGiveUpMs) {
        Pump(100);
        const double now = bench::ResidentMb();
        if (std::fabs(now - last) > kSettledMb) {
            steady.restart();
            last = now;
        }
    }
    return bench::ResidentMb();
}

// Live for a span; false when no new picture was drawn in it.
bool LiveFor(CountingMain& main, int seconds)
{
    const int before = main.drawn;
    Pump(seconds * 1000);
    return main.drawn > before;
}

std::string Seconds(int seconds)
{
    return std::to_string(seconds) + " s";
}

bool Run(int firstSeconds, int wholeSeconds)
{
    SensorProgram sensor;
    if (!sensor.Start(kSensorRate))
        return false;
    auto main = StartMain(sensor);
    const double rest = SettledResidentMb();
    if (!ConnectLive(*main, false))
        return false;
    main->Data.bResultValid = 1;
    main->ctrlBtnVisDistance->setEnabled(true);
    main->ctrlBtnVisDistance->click();
    const std::string twoD = "Memory, 2D live in the Monitor view, sensor at 20 pictures/s";
    if (!LiveFor(*main, firstSeconds)) {
        bench::PrintFailure(twoD, "no picture was drawn");
        return true;
    }
    const double first = bench::ResidentMb();
    bench::PrintFigure({twoD + ": resident after " + Seconds(firstSeconds), first, "MB",
                        "the same program before, at rest and not connected", rest, bench::DifferenceAtMost(10), 1});
    if (!LiveFor(*main, wholeSeconds - firstSeconds)) {
        bench::PrintFailure(twoD + ", later", "no picture was drawn");
        return true;
    }
    const double whole = bench::ResidentMb();
    bench::PrintFigure({twoD + ": resident after " + Seconds(wholeSeconds), whole, "MB",
                        "the same after " + Seconds(firstSeconds), first, bench::DifferenceAtMost(1), 1});

    main->ctrlBtnVisPerspective->setEnabled(true);
    main->ctrlBtnVisPerspective->click();
    const auto drawn = main->cf3DView->PicturesDrawn();
    Pump(firstSeconds * 1000);
    if (main->cf3DView->PicturesDrawn() == drawn) {
        bench::PrintFailure("Memory, 3D live", "no picture was drawn");
        return true;
    }
    const double threeD = bench::ResidentMb();
    char text[200];
    std::snprintf(text, sizeof text,
                  "%.1f MB after %d s, %+.1f MB beside the same program at rest (the 3D benchmark bounds it against "
                  "a minimal OpenGL panel's program)",
                  threeD, firstSeconds, threeD - rest);
    bench::PrintNote("Memory, 3D live, sensor at 20 pictures/s, after the 2D run: resident", text);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    bench::PrepareEnvironment(true);
    QApplication app(argc, argv);
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        bench::PrintFailure("Memory, live", "needs an X display (run it under xvfb-run)");
        return 1;
    }
    QuietPlatform quiet;
    const int firstSeconds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 60;
    const int wholeSeconds = argc > 2 ? std::max(firstSeconds + 1, std::atoi(argv[2])) : 300;
    if (!Run(firstSeconds, wholeSeconds)) {
        bench::PrintFailure("Memory, live", "the simulated sensor did not come up");
        return 1;
    }
    return 0;
}
