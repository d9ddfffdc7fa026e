// The main program as its start makes it (the instance lock first, then the
// main window), connected to the simulated sensor of the test that started
// it and showing live pictures; then it ends the way the test names:
//
//   program_end_child exit-in-hand-over REGISTRY
//     The GUI thread stops serving its events until the picture thread
//     waits in a hand-over, then ends the process with exit(1), as the
//     display plugin does when the display goes.
//   program_end_child end-on-signal REGISTRY
//     Runs the event loop until SIGTERM, with calls that may wait 10 s for
//     the sensor, then ends in order as the program does.
//
// The sensor's address and XML-RPC port come as one line on standard input
// once the window is up (the test starts its sensor after this process, so
// that it forks while it runs one thread only). It prints "live" once the
// pictures come and "exit" just before exit(1). Exit status 2: wrong
// arguments, 3: the lock was held, 4: no live pictures.

#include "DialogService.h"
#include "GuiHandOver.h"
#include "SingleInstanceLock.h"
#include "SystemInfo.h"
#include "TerminationSignal.h"
#include "TestEnvironment.h"
#include "VqsTuning.h"
#include "fBookmark.h"
#include "fMain.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QSocketNotifier>
#include <QTest>
#include <QTextStream>
#include <QThread>

#include <cstdio>
#include <cstdlib>
#include <unistd.h>
#include <memory>

namespace {

constexpr int kStalledCallLimitMs = 10000;

void Say(const char* line)
{
    std::printf("%s\n", line);
    std::fflush(stdout);
}

bool ConnectLive(VizMain& main, const QString& address, const QString& port)
{
    main.mMainIPAddress->trigger();
    VizBookmark& page = *main.cfBookmark;
    const QStringList octets = address.split(QLatin1Char('.'));
    for (int i = 0; i < 4; ++i) {
        QLineEdit* edit = page.ctrlIP[static_cast<std::size_t>(i)];
        edit->clear();
        QTest::keyClicks(edit, octets.value(i));
    }
    page.ctrlEditPort->clear();
    QTest::keyClicks(page.ctrlEditPort, port);
    QTest::mouseClick(page.ctrlBtnConnect, Qt::LeftButton);
    return testsupport::WaitFor([&main] {
        return main.SensorInterface.Connected && main.ViewState == 1 && !main.bCommandRunning
            && main.PendingCommand == 0 && main.bLiveImageMode && main.Data.bResultValid;
    }, 60000);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc != 3)
        return 2;
    const QString mode = QString::fromLocal8Bit(argv[1]);
    platform::SingleInstanceLock lock(QStringLiteral("DUDURE"));
    if (!lock.TryAcquire())
        return 3;
    platform::ScriptedDialogService dialogs;
    platform::SetDialogService(&dialogs);
    platform::FixedSystemInfo system;
    platform::SetSystemInfo(&system);
    VizMainOptions options;
    options.libraryFolder = testsupport::BinFolder() + QStringLiteral("/lib/");
    options.registryFile = QString::fromLocal8Bit(argv[2]);
    options.fixedWaits = false;
    auto window = std::make_unique<VizMain>(options);
    VizMain& main = *window;
    main.show();
    QTextStream input(stdin);
    const QStringList sensor = input.readLine().split(QLatin1Char(' '));
    if (sensor.size() != 2)
        return 2;
    if (!ConnectLive(main, sensor[0], sensor[1]))
        return 4;

    if (mode == QLatin1String("exit-in-hand-over")) {
        Say("live");
        // The GUI thread serves nothing once a fetch is under way: the
        // picture thread hands over the end of its transfer and waits. A
        // fetch caught just after its last hand-over posts its picture
        // instead and waits for it to be drawn; then the next one is caught.
        for (;;) {
            if (!testsupport::WaitFor([&main] { return main.bPictureTransfer.load(); }))
                return 4;
            QDeadlineTimer caught(1000);
            while (platform::GuiHandOver::WaitingWorkers() == 0 && !caught.hasExpired())
                QThread::usleep(200);
            if (platform::GuiHandOver::WaitingWorkers() > 0)
                break;
        }
        Say("exit");
        std::exit(1);
    }
    const bool onRequest = mode == QLatin1String("exit-on-request");
    if (onRequest || mode == QLatin1String("end-on-signal")) {
        vqs::SetCallTimeoutMs(kStalledCallLimitMs);
        QSocketNotifier request(STDIN_FILENO, QSocketNotifier::Read);
        request.setEnabled(onRequest);
        QObject::connect(&request, &QSocketNotifier::activated, &main, [&] {
            if (input.readLine().trimmed() == QLatin1String("exit"))
                main.mMainEnd->trigger();
        });
        Say("live");
        const int result = platform::ExecUntilClosedOrSignalled();
        window.reset();
        platform::SetDialogService(nullptr);
        platform::SetSystemInfo(nullptr);
        return result;
    }
    return 2;
}
