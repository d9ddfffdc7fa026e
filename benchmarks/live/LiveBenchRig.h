#pragma once
// What the live-picture benchmarks share: the simulated sensor started as a
// program of its own (so its rendering is not counted), the main program
// connected to it in the image definition with the sensor in edit mode, and
// its message loop.

#include "BenchKit.h"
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

#include <sys/prctl.h>

#include <csignal>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>

namespace livebench {

inline const std::string kAddressText = bench::Address(10).toStdString();
inline const char* const kAddress = kAddressText.c_str();

// Counts the picture messages that drew.
class CountingMain : public VizMain {
public:
    explicit CountingMain(const VizMainOptions& options) : VizMain(options) {}
    int drawn = 0;   // new pictures drawn
    // Called before a new picture is drawn.
    std::function<void()> onPictureDrawn;
    int handled = 0; // every picture message that drew (new or "nothing new" again)

protected:
    void WinHandler(const platform::WmUserEvent& message) override
    {
        const bool inFlight = message.WParam() == MSG_DISPLAYIMAGE && bPictureInFlight;
        if (inFlight && message.LParam() == 0 && onPictureDrawn)
            onPictureDrawn();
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
    const double cpuBefore = bench::CpuSeconds();
    QElapsedTimer wall;
    wall.start();
    Pump(seconds * 1000);
    return {static_cast<double>(wall.elapsed()) / 1000.0, bench::CpuSeconds() - cpuBefore};
}

// An anchor child's measurement: one drawing per sensor interval, a short
// settling time, then the CPU time per drawing and the resident memory on a
// line of their own, which RunAnchor reads.
inline void PrintCpuPerDrawingAtRate(double picturesPerSecond, int seconds, const std::function<void()>& drawNext)
{
    int drawn = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        drawNext();
        ++drawn;
    });
    timer.start(static_cast<int>(1000 / picturesPerSecond));
    Pump(500);
    const int before = drawn;
    const T_Span span = PumpMeasured(seconds);
    std::printf("%.4f %.1f\n", drawn > before ? 1000.0 * span.cpuSeconds / (drawn - before) : 0.0,
                bench::ResidentMb());
}

// The simulated sensor program of the build on kAddress at a frame rate (0:
// unthrottled).
class SensorProgram {
public:
    bool Start(double frameRate)
    {
        // The sensor ends with the benchmark, also when the benchmark is
        // stopped from outside or fails.
        m_process.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
        m_process.start(bench::SensorProgram(),
                        {QStringLiteral("--address"), QLatin1String(kAddress), QStringLiteral("--frame-rate"),
                         QString::number(frameRate)});
        if (!m_process.waitForStarted() || !m_process.waitForReadyRead(10000))
            return false;
        const QString banner = QString::fromLocal8Bit(m_process.readAllStandardOutput());
        const auto match = QRegularExpression(QStringLiteral("XML-RPC port (\\d+)")).match(banner);
        m_port = match.hasMatch() ? match.captured(1) : QString();
        const auto video = QRegularExpression(QStringLiteral("video port (\\d+)")).match(banner);
        m_videoPort = video.hasMatch() ? video.captured(1).toInt() : 0;
        return !m_port.isEmpty();
    }
    ~SensorProgram()
    {
        m_process.terminate();
        m_process.waitForFinished(5000);
    }
    QString Port() const { return m_port; }
    int VideoPort() const { return m_videoPort; }

private:
    QProcess m_process;
    QString m_port;
    int m_videoPort = 0;
};

// The main program with its worker threads, its window shown, not connected;
// its connection goes to the sensor.
inline std::unique_ptr<CountingMain> StartMain(const SensorProgram& sensor)
{
    VizMainOptions options;
    options.libraryFolder = bench::LibraryFolder();
    options.startWorkerThreads = false;
    options.fixedWaits = false;
    auto main = std::make_unique<CountingMain>(options);
    main->TerminateApplication = [] {};
    T_Bookmark& bookmark = main->cfBookmark->CurrentConnection;
    bookmark.Name = QStringLiteral("Bench");
    bookmark.IPAddress = QLatin1String(kAddress);
    bookmark.DHCP = QStringLiteral("OFF");
    bookmark.XMLRPCPort = sensor.Port();
    // The program's own priority for its worker threads.
    main->CreateCommThread(QThread::IdlePriority);
    main->CreateImageThread(QThread::IdlePriority);
    main->show();
    return main;
}

// Connects a started main program and waits for live pictures; false when
// they did not come. With imageDefinition the program goes on to the image
// definition with the sensor in edit mode (pictures are drawn while the
// sensor edits); otherwise it stays in the Monitor view where connecting
// leads.
inline bool ConnectLive(CountingMain& main, bool imageDefinition)
{
    main.ThreadCall(MSG_CONNECT);
    for (int waited = 0; !main.bLiveImageMode && waited < 20000; waited += 50)
        Pump(50);
    if (!main.bLiveImageMode)
        return false;
    if (!imageDefinition)
        return true;
    int editing = 2;
    SetEditMode(&editing);
    main.UIControl.SetUiMode(6);
    return true;
}

// The main program connected live to the sensor (see ConnectLive); null
// when the connection did not come up.
inline std::unique_ptr<CountingMain> ConnectMain(const SensorProgram& sensor, bool imageDefinition = true)
{
    auto main = StartMain(sensor);
    if (!ConnectLive(*main, imageDefinition))
        return nullptr;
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

} // namespace livebench
