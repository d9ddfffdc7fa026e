// The 2D view on an X display, in the Monitor view at the sensor's normal 20
// pictures a second: the main program's CPU time per new picture in a fresh
// window beside an anchor run by this benchmark as a program of its own in
// the same run (the same picture painted at 20 a second by a bare widget in
// a window of the same size), with what the picture loop's prescribed pauses
// and hand-overs cost alone; the whole program's wake-ups a second while
// live; its resident memory connected beside the bare widget's program (for
// information); and
// the CPU figure once the 3D view was shown, beside the fresh one: showing
// the 3D view must not make every later drawing of the window dearer. Needs
// an X display.
//
//   bench_2d_on_display [seconds per measurement]

#include "AnchorPictures.h"
#include "AnchorWidget.h"
#include "LiveBenchRig.h"
#include "PictureLoopFloor.h"

#include "f3DView.h"

#include <QApplication>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QToolButton>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using namespace livebench;

constexpr double kSensorRate = 20;
constexpr int kRuns = 5;
constexpr int kAfter3DRuns = 3;

struct Result {
    double cpuMsPerNewPicture = 0;
    double newPerSecond = 0;
    double xServerPercent = -1;
    double wakeupsPerSecond = 0;
};

Result Measure(CountingMain& main, int seconds)
{
    Pump(500);
    const int before = main.drawn;
    const double xBefore = bench::XServerCpuSeconds();
    const long long switchesBefore = bench::WakeUps();
    const T_Span span = PumpMeasured(seconds);
    const long long switchesAfter = bench::WakeUps();
    const double xAfter = bench::XServerCpuSeconds();
    const int pictures = main.drawn - before;
    Result r;
    r.cpuMsPerNewPicture = pictures > 0 ? 1000.0 * span.cpuSeconds / pictures : 0.0;
    r.newPerSecond = pictures / span.seconds;
    r.wakeupsPerSecond = static_cast<double>(switchesAfter - switchesBefore) / span.seconds;
    if (xBefore >= 0 && xAfter >= 0)
        r.xServerPercent = 100.0 * (xAfter - xBefore) / span.seconds;
    return r;
}

std::string Detail(const Result& r)
{
    char text[120];
    if (r.xServerPercent >= 0)
        std::snprintf(text, sizeof text, " (%.0f new pictures/s, X server %.1f %% of one core)", r.newPerSecond,
                      r.xServerPercent);
    else
        std::snprintf(text, sizeof text, " (%.0f new pictures/s)", r.newPerSecond);
    return text;
}

// Several runs of the same measurement, and their medians.
struct Runs {
    std::vector<Result> results;
    std::vector<double> Of(double Result::*field) const
    {
        std::vector<double> values;
        for (const Result& r : results)
            values.push_back(r.*field);
        return values;
    }
    double MedianOf(double Result::*field) const { return bench::Median(Of(field)); }
    Result Median() const
    {
        Result m;
        m.cpuMsPerNewPicture = MedianOf(&Result::cpuMsPerNewPicture);
        m.newPerSecond = MedianOf(&Result::newPerSecond);
        m.xServerPercent = MedianOf(&Result::xServerPercent);
        m.wakeupsPerSecond = MedianOf(&Result::wakeupsPerSecond);
        return m;
    }
};

Runs MeasureRuns(CountingMain& main, int seconds, int count)
{
    Runs runs;
    for (int run = 0; run < count; ++run)
        runs.results.push_back(Measure(main, seconds));
    return runs;
}

std::string RunsText(int count, int seconds)
{
    return ", median of " + std::to_string(count) + " runs of " + std::to_string(seconds) + " s";
}

bool Run(int seconds)
{
    QTemporaryDir folder;
    const QString picturesFile = folder.filePath(QStringLiteral("pictures"));
    if (!FetchAnchorPictures(bench::Address(13), picturesFile, 40))
        return false;
    // The drawing of a few milliseconds a picture moves with whatever else
    // the machine does: the figures are medians of several runs, and so is
    // the anchor's.
    std::vector<double> anchorMs;
    double anchorResident = 0;
    for (int run = 0; run < kRuns; ++run) {
        const T_AnchorRun anchor = RunAnchor({QStringLiteral("--anchor"), QString::number(seconds), picturesFile});
        if (anchor.cpuMsPerPicture > 0)
            anchorMs.push_back(anchor.cpuMsPerPicture);
        anchorResident = std::max(anchorResident, anchor.residentMb);
    }
    const double anchor = bench::Median(anchorMs);
    const double floor = PictureLoopFloor().Measure(seconds);
    SensorProgram sensor;
    if (!sensor.Start(kSensorRate))
        return false;
    auto main = ConnectMain(sensor, false);
    if (!main)
        return false;
    main->Data.bResultValid = 1;
    main->ctrlBtnVisDistance->setEnabled(true);
    main->ctrlBtnVisDistance->click();
    const Runs freshRuns = MeasureRuns(*main, seconds, kRuns);
    const Result fresh = freshRuns.Median();
    const double resident = bench::ResidentMb();
    const std::string name = "2D live on X, Monitor view, sensor at 20 pictures/s, distance";
    if (anchor > 0) {
        std::vector<double> ratios;
        for (std::size_t run = 0; run < freshRuns.results.size() && run < anchorMs.size(); ++run)
            ratios.push_back(freshRuns.results[run].cpuMsPerNewPicture / anchorMs[run]);
        // The loop's prescribed pauses, hand-over and message per new picture
        // cost more than the 0.3 of the bare widget that a bound of 1.3
        // leaves beside a drawing as dear as the widget's (the load rows of
        // bench_live_pictures say the same), so the row is bounded above that
        // floor, measured in this run: the program's own work beyond it may be
        // at most 1.3 times the widget.
        const double floorRatio = floor / anchor;
        char boundWhy[120];
        std::snprintf(boundWhy, sizeof boundWhy, "1.3 above the picture loop's prescribed floor of %.2f", floorRatio);
        bench::Figure figure{name + ", fresh window: CPU per new picture" + Detail(fresh) + RunsText(kRuns, seconds),
                             fresh.cpuMsPerNewPicture, "ms",
                             "a bare widget painting the same picture at 20 a second in a window of the same size",
                             anchor, bench::RatioAtMost(1.3 + floorRatio, boundWhy), 2};
        figure.spread = "runs " + bench::Spread(ratios, 2) + "; program "
            + bench::Spread(freshRuns.Of(&Result::cpuMsPerNewPicture), 2) + " ms, widget " + bench::Spread(anchorMs, 2)
            + " ms";
        bench::PrintFigure(figure);
        char floorText[200];
        std::snprintf(floorText, sizeof floorText,
                      "%.2f ms per new picture, %.2f times the bare widget (a bare thread doing only them)", floor,
                      floor / anchor);
        bench::PrintNote(name + ": the picture loop's prescribed pauses (10 ms, 3 ms) and its hand-over and message "
                                "per new picture alone",
                         floorText);
    } else {
        bench::PrintFailure(name + ", fresh window", "the anchor did not run");
    }
    bench::Figure wakeups{"Whole program live, Monitor view, sensor at 20 pictures/s: wake-ups a second (every thread's "
                          "voluntary context switches, from /proc)"
                              + RunsText(kRuns, seconds),
                          fresh.wakeupsPerSecond, "/s", "", 0, bench::ValueAtMost(250), 0};
    wakeups.spread = "runs " + bench::Spread(freshRuns.Of(&Result::wakeupsPerSecond), 0) + " /s";
    bench::PrintFigure(wakeups);
    // What a window of 200 controls holds beside a bare widget's program
    // tells nothing of what the live pictures cost (the live memory
    // benchmark bounds that); it is shown for what it is.
    if (anchorResident > 0 && resident > 0) {
        char memoryText[160];
        std::snprintf(memoryText, sizeof memoryText, "%.0f MB, %.2f times the bare widget's program painting the same "
                      "pictures (%.0f MB)", resident, resident / anchorResident, anchorResident);
        bench::PrintNote("Memory connected, 2D live in the Monitor view: resident", memoryText);
    } else {
        bench::PrintFailure("Memory connected, 2D live in the Monitor view", "no resident memory figures");
    }

    main->ctrlBtnVisPerspective->setEnabled(true);
    main->ctrlBtnVisPerspective->click();
    const auto shownBefore = main->cf3DView->PicturesDrawn();
    for (int waited = 0; main->cf3DView->PicturesDrawn() < shownBefore + 20 && waited < 20000; waited += 50)
        Pump(50);
    main->ctrlBtnVisDistance->click();
    const Result after3D = MeasureRuns(*main, seconds, kAfter3DRuns).Median();
    bench::PrintFigure({name + ", after the 3D view was shown once: CPU per new picture" + Detail(after3D)
                            + RunsText(kAfter3DRuns, seconds),
                        after3D.cpuMsPerNewPicture, "ms", "the same in the fresh window", fresh.cpuMsPerNewPicture,
                        bench::RatioAtMost(1.2), 2});
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 3 && qstrcmp(argv[1], "--anchor") == 0)
        return RunBareWidgetAnchor(argc, argv, kSensorRate);
    bench::PrepareEnvironment(true);
    QApplication app(argc, argv);
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        bench::PrintFailure("2D live on X", "needs an X display (run it under xvfb-run)");
        return 1;
    }
    QuietPlatform quiet;
    const int seconds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    if (!Run(seconds)) {
        bench::PrintFailure("2D live on X", "the simulated sensor did not come up");
        return 1;
    }
    return 0;
}
