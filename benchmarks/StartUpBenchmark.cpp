// Start-up time of tofra: from process start to the main window shown, with
// the start's fixed waits left out (reported apart), beside an empty Qt main
// window started the same way as the limit. Run: tofra_startup_benchmark [runs]

#include "WinMain.h"
#include "fMain.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMainWindow>
#include <QProcess>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// One child: shows its window and prints "shown" once it is on screen.
int Child(int argc, char** argv, bool empty)
{
    if (empty) {
        QApplication app(argc, argv);
        QMainWindow window;
        window.resize(1024, 740);
        window.show();
        QTimer::singleShot(0, [] { std::puts("shown"); std::fflush(stdout); QCoreApplication::quit(); });
        return app.exec();
    }
    QApplication app(argc, argv);
    VizMainOptions options;
    options.fixedWaits = false;
    options.libraryFolder = QCoreApplication::applicationDirPath() + QStringLiteral("/lib/");
    VizMain main(options);
    RunSplashSequence(main, false);
    QObject::connect(&main, &VizMain::FormShown, [] {
        QTimer::singleShot(0, [] { std::puts("shown"); std::fflush(stdout); QCoreApplication::quit(); });
    });
    main.show();
    return app.exec();
}

double MedianMs(const QString& self, const char* mode, int runs)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        QProcess child;
        QElapsedTimer clock;
        clock.start();
        child.start(self, {QLatin1String(mode)});
        child.waitForReadyRead(60000);
        times.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6);
        child.waitForFinished(60000);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && (qstrcmp(argv[1], "--tofra") == 0 || qstrcmp(argv[1], "--empty") == 0))
        return Child(argc, argv, qstrcmp(argv[1], "--empty") == 0);
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
    const QString self = QCoreApplication::applicationFilePath();
    const double empty = MedianMs(self, "--empty", runs);
    const double tofra = MedianMs(self, "--tofra", runs);
    std::printf("empty Qt main window: %8.1f ms (median of %d)\n", empty, runs);
    std::printf("tofra main window:    %8.1f ms (median of %d), without the fixed waits\n", tofra, runs);
    std::printf("fixed waits of the start, not measured: 14 splash steps x 40 ms + 1000 ms at first showing = 1560 ms\n");
    return 0;
}
