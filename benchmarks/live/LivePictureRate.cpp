// Live pictures in the 2D view of the main program, with the simulated
// sensor running as a program of its own (so its rendering is not counted):
// the main program's CPU load at the sensor's normal 20 pictures a second,
// its CPU time per new picture from an unthrottled sensor (where the picture
// loop's own sleeps bound the rate), and the age of the shown picture (from
// the sensor's send time to the paint) while every core also runs a busy
// thread, beside the age without them.
//
//   bench_live_pictures [seconds per measurement]

#include "LiveBenchRig.h"

#include <QApplication>

#include <QEvent>
#include <QLabel>

#include "f2DView.h"

#include <algorithm>
#include <cmath>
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
    for (int mode : {kIntensity, kDistance}) {
        const Measurement m = Measure(*main, mode, seconds);
        bench::PrintFigure({std::string("2D live, unthrottled sensor, ") + ModeName(mode)
                                + ": CPU per new picture drawn (" + Rate(m.picturesPerSecond) + ")",
                            m.cpuMsPerPicture, "ms", "target", 0.5, "<= 1", 2});
    }
    return true;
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
            const double now = std::fmod(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count(),
                100000.0);
            m_ages.push_back(std::fmod(now - m_sent + 100000.0, 100000.0));
            m_sent = -1;
        }
        return false;
    }

private:
    CountingMain& m_main;
    double m_sent = -1;
    std::vector<double> m_ages;
};

bool Normal(int seconds)
{
    SensorProgram sensor;
    if (!sensor.Start(20))
        return false;
    auto main = ConnectMain(sensor);
    if (!main)
        return false;
    {
        PictureAges ages(*main);
        main->UIControl.SetVisualizationMode(kDistance);
        Pump(500);
        ages.Clear();
        PumpMeasured(seconds);
        const double unloaded = ages.Median();
        double loaded = 0;
        {
            BusyCores busy(std::chrono::seconds(seconds + 5));
            Pump(500);
            ages.Clear();
            PumpMeasured(seconds);
            loaded = ages.Median();
        }
        bench::PrintFigure({"2D live, sensor at 20 pictures/s, distance: age of the shown picture (sent to painted), "
                            "median, with one busy thread on each of the " + std::to_string(BusyCores::Cores())
                                + " cores",
                            loaded, "ms", "the same without the busy threads", unloaded, "<= 1.5", 1});
    }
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
