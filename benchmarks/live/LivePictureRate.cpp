// Live pictures in the 2D view of the main program, with the simulated
// sensor running as a program of its own (so its rendering is not counted):
// the main program's CPU load at the sensor's normal 20 pictures a second and
// its CPU time per new picture from an unthrottled sensor (where the picture
// loop's own sleeps bound the rate), each beside a bare widget that paints
// the same pictures at the same rate in a window of the same size (run by the
// benchmark as a program of its own); and the age of the shown picture (from
// the sensor's send time to the paint) while every core also runs a busy
// thread, beside the age at a minimal reader of the same stream under the
// same busy threads; beside the load rows, what the picture loop's prescribed
// pauses and hand-overs cost alone.
//
//   bench_live_pictures [seconds per measurement]

#include "AnchorPictures.h"
#include "AnchorWidget.h"
#include "LiveBenchRig.h"
#include "PictureLoopFloor.h"
#include "TcpLink.h"
#include "VqsStreamFormat.h"

#include <QApplication>

#include <QEvent>
#include <QLabel>
#include <QTemporaryDir>

#include "f2DView.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <atomic>
#include <chrono>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace livebench;

constexpr int kIntensity = 1;
constexpr int kDistance = 2;
constexpr int kLoadRuns = 5;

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

// The milliseconds of the monotonic clock modulo 100 s: the clock of the
// send time that the simulated sensor writes into header word 1.
double SensorClockMs()
{
    return std::fmod(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count(),
        100000.0);
}

double AgeMs(double sentMs)
{
    return std::fmod(SensorClockMs() - sentMs + 100000.0, 100000.0);
}

// The bare widget's CPU time per picture, painting the sensor's scene at a rate.
double AnchorMsAt(const QString& picturesFile, double picturesPerSecond, int seconds)
{
    return RunAnchor({QStringLiteral("--anchor"), QString::number(seconds), picturesFile,
                      QString::number(picturesPerSecond)})
        .cpuMsPerPicture;
}

bool Unthrottled(int seconds, const QString& picturesFile)
{
    SensorProgram sensor;
    if (!sensor.Start(0))
        return false;
    auto main = ConnectMain(sensor);
    if (!main)
        return false;
    std::vector<std::pair<int, Measurement>> measured;
    for (int mode : {kIntensity, kDistance})
        measured.emplace_back(mode, Measure(*main, mode, seconds));
    main.reset();
    for (const auto& [mode, m] : measured) {
        const std::string name = std::string("2D live, unthrottled sensor, ") + ModeName(mode)
            + ": CPU per new picture drawn (" + Rate(m.picturesPerSecond) + ")";
        const double anchor = AnchorMsAt(picturesFile, m.picturesPerSecond, seconds);
        if (anchor <= 0) {
            bench::PrintFailure(name, "the anchor did not run");
            continue;
        }
        bench::PrintFigure({name, m.cpuMsPerPicture, "ms",
                            "a bare widget painting the same pictures at the same rate in a window of the same size",
                            anchor, bench::RatioAtMost(1.5), 2});
    }
    return true;
}

// The age of each frame of the stream when a minimal reader has read it
// whole: one blocking loopback socket, nothing else done with the frame.
double MinimalReaderAgeMs(int videoPort, int seconds)
{
    const int fd = sensorwire::ConnectTcp(kAddress, videoPort, 2000);
    const auto deadline = [] { return sensorwire::Clock::now() + std::chrono::seconds(2); };
    if (fd < 0 || !sensorwire::SendAll(fd, sensorwire::kLiveHello, sizeof sensorwire::kLiveHello, deadline()))
        return 0;
    auto frame = std::make_unique<sensorwire::FramePayload>();
    std::vector<double> ages;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds) + std::chrono::milliseconds(500);
    const auto settled = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
    while (std::chrono::steady_clock::now() < end) {
        sensorwire::FramePrefix prefix{};
        if (!sensorwire::ReceiveAll(fd, &prefix, sizeof prefix, deadline())
            || !sensorwire::ReceiveAll(fd, frame.get(), sizeof *frame, deadline()))
            break;
        if (std::chrono::steady_clock::now() >= settled)
            ages.push_back(AgeMs(frame->header.Words[1]));
    }
    int closing = fd;
    sensorwire::CloseSocket(closing);
    if (ages.empty())
        return 0;
    std::sort(ages.begin(), ages.end());
    return ages[ages.size() / 2];
}

// The age of each shown picture: from the time the simulated sensor sent it
// (header word 1, milliseconds of the monotonic clock modulo 100 s) to the
// paint of the 2D picture that shows it.
class PictureAges : public QObject {
public:
    explicit PictureAges(CountingMain& main) : m_main(main)
    {
        main.cf2DView->ctrl2DMonitor->installEventFilter(this);
        main.onPictureDrawn = [this] {
            if (const cImageTransmission* thread = m_main.ImageThread())
                m_sent = thread->Header.Words[1];
        };
    }
    ~PictureAges() override { m_main.onPictureDrawn = nullptr; }
    void Clear() { m_ages.clear(); }
    double Median()
    {
        if (m_ages.empty())
            return 0;
        std::sort(m_ages.begin(), m_ages.end());
        return m_ages[m_ages.size() / 2];
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && m_sent >= 0) {
            m_ages.push_back(AgeMs(m_sent));
            m_sent = -1;
        }
        return false;
    }

private:
    CountingMain& m_main;
    double m_sent = -1;
    std::vector<double> m_ages;
};

bool Normal(int seconds, const QString& picturesFile)
{
    SensorProgram sensor;
    if (!sensor.Start(20))
        return false;
    double readerAge = 0;
    {
        // The reader alone on the stream, under the same busy threads.
        BusyCores busy(std::chrono::seconds(seconds + 5));
        readerAge = MinimalReaderAgeMs(sensor.VideoPort(), seconds);
    }
    auto main = ConnectMain(sensor);
    if (!main)
        return false;
    {
        PictureAges ages(*main);
        main->UIControl.SetVisualizationMode(kDistance);
        Pump(500);
        double loaded = 0;
        {
            BusyCores busy(std::chrono::seconds(seconds + 5));
            Pump(500);
            ages.Clear();
            PumpMeasured(seconds);
            loaded = ages.Median();
        }
        const std::string name = "2D live, sensor at 20 pictures/s, distance: age of the shown picture (sent to "
                                 "painted), median, with one busy thread on each of the "
            + std::to_string(BusyCores::Cores()) + " cores";
        if (readerAge > 0)
            bench::PrintFigure({name, loaded, "ms",
                                "a minimal reader of the same stream under the same busy threads (sent to read)",
                                readerAge, bench::DifferenceAtMost(13, "the picture loop's 10 ms and 3 ms pauses"),
                                1});
        else
            bench::PrintFailure(name, "the minimal reader read nothing");
    }
    // A load of one or two percent of a core moves by half between two runs
    // on a machine that does anything else: each row is the median of
    // several runs, the two modes taking turns, and so is its anchor.
    std::map<int, std::vector<Measurement>> runs;
    for (int run = 0; run < kLoadRuns; ++run)
        for (int mode : {kIntensity, kDistance})
            runs[mode].push_back(Measure(*main, mode, seconds));
    main.reset();
    std::vector<double> anchorRuns;
    for (int run = 0; run < kLoadRuns; ++run)
        anchorRuns.push_back(AnchorMsAt(picturesFile, 20, seconds));
    const double anchorMs = bench::Median(anchorRuns);
    const double floorMs = PictureLoopFloor().Measure(seconds);
    // The loop's prescribed pauses, hand-over and message per new picture
    // cost more than the 0.3 of the bare widget that a bound of 1.3 leaves
    // beside a drawing as dear as the widget's, so these rows are bounded
    // above that floor, measured in the same run: the program's own work
    // beyond it may be at most 1.3 times the widget.
    const double floorRatio = anchorMs > 0 ? floorMs / anchorMs : 0;
    char loadBoundWhy[120];
    std::snprintf(loadBoundWhy, sizeof loadBoundWhy, "1.3 above the picture loop's prescribed floor of %.2f",
                  floorRatio);
    for (const auto& [mode, measured] : runs) {
        std::vector<double> loads, anchorLoads, ratios, rates;
        for (std::size_t run = 0; run < measured.size(); ++run) {
            // The bare widget's load at the program's rate of new pictures.
            const double anchorLoad = anchorRuns[run] * measured[run].picturesPerSecond / 10.0;
            loads.push_back(measured[run].cpuPercent);
            anchorLoads.push_back(anchorLoad);
            rates.push_back(measured[run].picturesPerSecond);
            if (anchorLoad > 0)
                ratios.push_back(measured[run].cpuPercent / anchorLoad);
        }
        const std::string name = std::string("2D live, sensor at 20 pictures/s, ") + ModeName(mode)
            + ": CPU load of the main program (" + Rate(bench::Median(rates)) + " new), median of "
            + std::to_string(kLoadRuns) + " runs of " + std::to_string(seconds) + " s";
        if (anchorMs <= 0) {
            bench::PrintFailure(name, "the anchor did not run");
            continue;
        }
        bench::Figure figure{name, bench::Median(loads), "% of one core",
                             "a bare widget painting the same pictures at the same rate in a window of the same size",
                             bench::Median(anchorLoads), bench::RatioAtMost(1.3 + floorRatio, loadBoundWhy)};
        figure.spread = "runs " + bench::Spread(ratios, 2) + "; program " + bench::Spread(loads, 1) + " %, widget "
            + bench::Spread(anchorLoads, 1) + " %";
        bench::PrintFigure(figure);
    }
    if (anchorMs > 0 && floorMs > 0) {
        // The program draws what the bare widget draws, so the floor is
        // what the load rows carry above a drawing as dear as the widget's.
        char floorText[240];
        std::snprintf(floorText, sizeof floorText,
                      "%.1f %% of one core, %.2f times the bare widget (a bare thread doing only them): with a drawing "
                      "as dear as the bare widget's, the load rows stand at %.2f or more",
                      floorMs * 20 / 10.0, floorRatio, 1.0 + floorRatio);
        bench::PrintNote("2D live, sensor at 20 pictures/s: the picture loop's prescribed pauses (10 ms, 3 ms) and "
                         "its hand-over and message per new picture alone",
                         floorText);
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 3 && qstrcmp(argv[1], "--anchor") == 0)
        return RunBareWidgetAnchor(argc, argv, 20);
    bench::PrepareEnvironment();
    QApplication app(argc, argv);
    QuietPlatform quiet;
    const int seconds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    QTemporaryDir folder;
    const QString picturesFile = folder.filePath(QStringLiteral("pictures"));
    if (!FetchAnchorPictures(bench::Address(13), picturesFile, 40)) {
        bench::PrintFailure("2D live pictures", "the anchor's pictures could not be fetched");
        return 1;
    }
    if (!Unthrottled(seconds, picturesFile) || !Normal(seconds, picturesFile)) {
        bench::PrintFailure("2D live pictures", "the simulated sensor did not come up");
        return 1;
    }
    return 0;
}
