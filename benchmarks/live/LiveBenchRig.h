#pragma once
// What the live-picture benchmarks share: the simulated sensor started as a
// program of its own (so its rendering is not counted), the main program
// connected to it in the image definition with the sensor in edit mode, the
// main program's CPU time, and its message loop.

#include "CommandCodes.h"
#include "DialogService.h"
#include "SystemInfo.h"
#include "cImageTransmission.h"
#include "fBookmark.h"
#include "fMain.h"
#include "vqs510comm.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QRegularExpression>
#include <QTimer>

#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>

namespace livebench {

constexpr const char* kAddress = "127.0.0.10";

// User and system time of the whole process, all its threads.
inline double CpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
}

// Counts the picture messages that drew.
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
inline void Pump(int milliseconds)
{
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

// Pumps the message loop for a while and tells how long it took and the CPU
// time spent meanwhile.
struct T_Span {
    double seconds = 0;
    double cpuSeconds = 0;
};
inline T_Span PumpMeasured(int seconds)
{
    const double cpuBefore = CpuSeconds();
    QElapsedTimer wall;
    wall.start();
    Pump(seconds * 1000);
    return {wall.elapsed() / 1000.0, CpuSeconds() - cpuBefore};
}

// The simulated sensor program on kAddress at a frame rate (0: unthrottled).
class SensorProgram {
public:
    bool Start(const char* program, double frameRate)
    {
        m_process.start(QString::fromLocal8Bit(program),
                        {QStringLiteral("--address"), QLatin1String(kAddress), QStringLiteral("--frame-rate"),
                         QString::number(frameRate)});
        if (!m_process.waitForStarted() || !m_process.waitForReadyRead(10000))
            return false;
        const QString banner = QString::fromLocal8Bit(m_process.readAllStandardOutput());
        const auto match = QRegularExpression(QStringLiteral("XML-RPC port (\\d+)")).match(banner);
        m_port = match.hasMatch() ? match.captured(1) : QString();
        return !m_port.isEmpty();
    }
    ~SensorProgram()
    {
        m_process.terminate();
        m_process.waitForFinished(5000);
    }
    QString Port() const { return m_port; }

private:
    QProcess m_process;
    QString m_port;
};

// The main program connected live to the sensor, in the image definition
// with the sensor in edit mode (pictures are drawn while the sensor edits);
// null when the connection did not come up.
inline std::unique_ptr<CountingMain> ConnectMain(const SensorProgram& sensor)
{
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
    bookmark.XMLRPCPort = sensor.Port();
    main->CreateCommThread(QThread::IdlePriority);
    main->CreateImageThread(QThread::IdlePriority);
    main->show();
    main->ThreadCall(MSG_CONNECT);
    for (int waited = 0; !main->bLiveImageMode && waited < 20000; waited += 50)
        Pump(50);
    if (!main->bLiveImageMode)
        return nullptr;
    int editing = 2;
    SetEditMode(&editing);
    main->UIControl.SetUiMode(6);
    return main;
}

// Nothing modal may stop a measurement; the screen is the usual one.
struct QuietPlatform {
    QuietPlatform()
    {
        platform::SetDialogService(&dialogs);
        platform::SetSystemInfo(&system);
    }
    platform::ScriptedDialogService dialogs;
    platform::FixedSystemInfo system;
};

// One row of the table: two rates, the CPU time per picture and the load.
inline void PrintRow(double frameRate, const char* name, double first, double second, double cpuMs, double percent)
{
    std::printf("| %s | %s | %.1f /s | %.1f /s | %.2f ms | %.1f %% |\n", frameRate > 0 ? "20 /s" : "unthrottled", name,
                first, second, cpuMs, percent);
}

// Prints the table's header, then measures against an unthrottled sensor
// and against one at 20 pictures a second, seconds (argv[1], 5) each run.
inline int RunBothRates(const char* program, const char* header, int argc, char** argv,
                        const std::function<bool(double frameRate, int seconds)>& runAgainst)
{
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    QuietPlatform quiet;
    const int seconds = argc > 1 ? std::atoi(argv[1]) : 5;
    std::printf("%s\n|---|---|---|---|---|---|\n", header);
    if (!runAgainst(0, seconds) || !runAgainst(20, seconds)) {
        std::fprintf(stderr, "%s: the simulated sensor did not come up\n", program);
        return 1;
    }
    return 0;
}

} // namespace livebench
