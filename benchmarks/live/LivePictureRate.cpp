// Pictures drawn per second in the 2D view and the main program's CPU time
// per picture, with the simulated sensor running as a program of its own
// (so its rendering is not counted): unthrottled, where the picture loop's
// own sleeps (10 ms idle, 3 ms before each fetch) bound the rate, and at the
// sensor's normal 20 pictures per second.
//
//   bench_live_pictures [seconds per run]

#include "CommandCodes.h"
#include "DialogService.h"
#include "SystemInfo.h"
#include "cImageTransmission.h"
#include "f2DView.h"
#include "fBookmark.h"
#include "fMain.h"
#include "vqs510comm.h"

#include <QApplication>
#include <QEventLoop>
#include <QTimer>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QToolButton>

#include <sys/resource.h>

#include <cstdio>
#include <memory>

namespace {

constexpr const char* kAddress = "127.0.0.10";

double CpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
}

// Counts the pictures that reached the 2D view.
class CountingMain : public VizMain {
public:
    explicit CountingMain(const VizMainOptions& options) : VizMain(options) {}
    int drawn = 0;   // new pictures drawn
    int handled = 0; // every picture message that drew (new or "nothing new" again)

protected:
    void WinHandler(const platform::WmUserEvent& message) override
    {
        const bool inFlight = message.WParam() == MSG_DISPLAYIMAGE && bPictureInFlight;
        VizMain::WinHandler(message);
        if (inFlight && message.LParam() == 0)
            ++drawn;
        if (inFlight && (message.LParam() == 0 || message.LParam() == -7001))
            ++handled;
    }
};

// The program's message loop, sleeping between messages as it does.
void Pump(int milliseconds)
{
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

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
    const double cpuBefore = CpuSeconds();
    QElapsedTimer wall;
    wall.start();
    Pump(seconds * 1000);
    const double elapsed = wall.elapsed() / 1000.0;
    const double cpu = CpuSeconds() - cpuBefore;
    const int pictures = main.drawn - before;
    return {pictures / elapsed, (main.handled - handledBefore) / elapsed, pictures ? 1000.0 * cpu / pictures : 0.0,
            100.0 * cpu / elapsed};
}

bool RunAgainst(double frameRate, int seconds)
{
    QProcess sensor;
    sensor.start(QStringLiteral(TOFRA_SENSORSIM_PROGRAM),
                 {QStringLiteral("--address"), QLatin1String(kAddress), QStringLiteral("--frame-rate"),
                  QString::number(frameRate)});
    if (!sensor.waitForStarted() || !sensor.waitForReadyRead(10000))
        return false;
    const QString banner = QString::fromLocal8Bit(sensor.readAllStandardOutput());
    const auto match = QRegularExpression(QStringLiteral("XML-RPC port (\\d+)")).match(banner);
    if (!match.hasMatch())
        return false;

    VizMainOptions options;
    options.libraryFolder = QCoreApplication::applicationDirPath() + QStringLiteral("/../bin/lib/");
    options.startWorkerThreads = false;
    options.fixedWaits = false;
    auto main = std::make_unique<CountingMain>(options);
    main->TerminateApplication = [] {};
    T_Bookmark& bookmark = main->cfBookmark->CurrentConnection;
    bookmark.Name = QStringLiteral("Bench");
    bookmark.IPAddress = QLatin1String(kAddress);
    bookmark.DHCP = QStringLiteral("OFF");
    bookmark.XMLRPCPort = match.captured(1);
    main->CreateCommThread(QThread::IdlePriority);
    main->CreateImageThread(QThread::IdlePriority);
    main->show();
    main->ThreadCall(MSG_CONNECT);
    for (int waited = 0; !main->bLiveImageMode && waited < 20000; waited += 50)
        Pump(50);
    if (!main->bLiveImageMode)
        return false;
    int editing = 2;
    SetEditMode(&editing); // pictures are drawn while the sensor edits
    main->UIControl.SetUiMode(6);

    const char* rate = frameRate > 0 ? "20 /s" : "unthrottled";
    for (const auto& [mode, name] : {std::pair{1, "intensity"}, std::pair{2, "distance"}}) {
        const Result r = Measure(*main, mode, seconds);
        std::printf("| %s | %s | %.1f /s | %.1f /s | %.2f ms | %.1f %% |\n", rate, name, r.picturesPerSecond,
                    r.drawingsPerSecond, r.cpuMsPerPicture, r.cpuPercent);
    }
    main.reset();
    sensor.terminate();
    sensor.waitForFinished(5000);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    // Nothing modal may stop a measurement; the screen is the usual one.
    platform::ScriptedDialogService dialogs;
    platform::FixedSystemInfo system;
    platform::SetDialogService(&dialogs);
    platform::SetSystemInfo(&system);
    const int seconds = argc > 1 ? std::atoi(argv[1]) : 5;
    std::printf("| sensor rate | mode | new pictures drawn | drawings (with \"nothing new\") | CPU per new picture | CPU load |\n|---|---|---|---|---|---|\n");
    if (!RunAgainst(0, seconds) || !RunAgainst(20, seconds)) {
        std::fprintf(stderr, "bench_live_pictures: the simulated sensor did not come up\n");
        return 1;
    }
    return 0;
}
