// Start-up of tofra: from process start to the main window shown, with the
// start's fixed waits left out (they are reported apart), beside an empty Qt
// main window started the same way.
//
//   tofra_startup_benchmark [runs]

#include "BenchKit.h"
#include "FontConfigWarmUp.h"
#include "WinMain.h"
#include "fMain.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMainWindow>
#include <QProcess>
#include <QTimer>

#include <sys/prctl.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <optional>
#include <vector>

namespace {

constexpr int kSplashSteps = 14;
constexpr int kSplashStepMs = 40;
constexpr int kFirstShowingMs = 1000;

// Prints "shown" once the window has been painted for the first time (so
// that it is on the screen), then ends the child.
class ShownWatch : public QObject {
public:
    explicit ShownWatch(QWidget* window) : m_window(window) { qApp->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!m_seen && event->type() == QEvent::Paint && watched->isWidgetType()
            && static_cast<QWidget*>(watched)->window() == m_window) {
            m_seen = true;
            QTimer::singleShot(0, [] {
                std::puts("shown");
                std::fflush(stdout);
                QCoreApplication::quit();
            });
        }
        return false;
    }

private:
    QWidget* m_window;
    bool m_seen = false;
};

// One child: shows its window and prints "shown" once it is on screen.
int Child(int argc, char** argv, bool empty)
{
    // tofra starts as WinMain starts it.
    std::optional<platform::FontConfigWarmUp> fonts;
    if (!empty)
        fonts.emplace();
    QApplication app(argc, argv);
    if (fonts)
        fonts->Wait();
    if (empty) {
        QMainWindow window;
        window.resize(1024, 740);
        ShownWatch watch(&window);
        window.show();
        return app.exec();
    }
    VizMainOptions options;
    options.fixedWaits = false;
    options.libraryFolder = bench::LibraryFolder();
    VizMain main(options);
    RunSplashSequence(main, false);
    ShownWatch watch(&main);
    main.show();
    return app.exec();
}

// The time to "shown" of one child; 0 when it did not show its window.
double StartMs(const QString& self, const char* mode)
{
    QProcess child;
    // A child never outlives the benchmark.
    child.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
    QElapsedTimer clock;
    clock.start();
    child.start(self, {QLatin1String(mode)});
    if (!child.waitForReadyRead(60000) || !child.readAllStandardOutput().startsWith("shown")) {
        child.kill();
        child.waitForFinished(5000);
        return 0;
    }
    const double ms = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    child.waitForFinished(60000);
    return ms;
}

double Median(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && (qstrcmp(argv[1], "--tofra") == 0 || qstrcmp(argv[1], "--empty") == 0))
        return Child(argc, argv, qstrcmp(argv[1], "--empty") == 0);
    // The children inherit the private home and the screen: the display when
    // there is one (scripts/bench runs under Xvfb), as a user starts them.
    bench::PrepareEnvironment(true);
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 15;
    const QString self = QCoreApplication::applicationFilePath();
    // A first start of each fills the file caches and creates the key store;
    // then the two take turns, so that both meet the same load of the PC.
    StartMs(self, "--empty");
    StartMs(self, "--tofra");
    std::vector<double> emptyTimes;
    std::vector<double> tofraTimes;
    for (int i = 0; i < runs; ++i) {
        emptyTimes.push_back(StartMs(self, "--empty"));
        tofraTimes.push_back(StartMs(self, "--tofra"));
    }
    const bool shown = std::find(emptyTimes.begin(), emptyTimes.end(), 0.0) == emptyTimes.end()
        && std::find(tofraTimes.begin(), tofraTimes.end(), 0.0) == tofraTimes.end();
    const double empty = shown ? Median(emptyTimes) : 0;
    const double tofra = shown ? Median(tofraTimes) : 0;
    if (empty <= 0 || tofra <= 0) {
        bench::PrintFailure("Start-up to the shown main window", "a window did not show");
        return 1;
    }
    const std::string platform = QString::fromLocal8Bit(qgetenv("QT_QPA_PLATFORM")).startsWith(QLatin1String("offscreen"))
        ? "offscreen" : "X display";
    bench::PrintFigure({"Start-up of tofra to the shown main window, fixed waits left out (" + platform + ", median of "
                            + std::to_string(runs) + ")",
                        tofra, "ms", "empty Qt main window started the same way", empty, bench::RatioAtMost(2), 0});
    bench::PrintNote("Fixed waits of the start, not measured",
                     std::to_string(kSplashSteps) + " splash steps x " + std::to_string(kSplashStepMs) + " ms + "
                         + std::to_string(kFirstShowingMs) + " ms at the first showing = "
                         + std::to_string(kSplashSteps * kSplashStepMs + kFirstShowingMs) + " ms");
    return 0;
}
