/*
 * Runs the program. It takes the single-instance lock and builds the main window from the options
 * plus the real command line. It shows the splash while the remaining dialogs are created, then
 * runs the message loop until the window closes or a termination signal arrives. A second instance
 * shows a box and exits with 0. A std::exception escaping the window's life is shown in a box
 * captioned with the application title and gives exit code 1.
 */
#include "WinMain.h"

#include "DialogService.h"
#include "FontConfigWarmUp.h"
#include "GraphicsDriverPin.h"
#include "SingleInstanceLock.h"
#include "TerminationSignal.h"
#include "fAbout.h"
#include "fMain.h"
#include "fNetScan.h"
#include "fService.h"
#include "fSplash.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QThread>

#include <exception>
#include <memory>

namespace {

QString& StoredApplicationTitle()
{
    // Created on the first call and shared by the setter and getter; until SetApplicationTitle
    // runs, it reads tofra.
    static QString title = QStringLiteral("tofra");
    return title;
}

} // namespace

void SetApplicationTitle(const QString& title)
{
    StoredApplicationTitle() = title;
}

QString ApplicationTitle()
{
    return StoredApplicationTitle();
}

bool AcquireSingleInstance(platform::SingleInstanceLock& lock)
{
    if (lock.TryAcquire())
        return true;
    platform::MessageBoxRequest request;
    request.text = QStringLiteral("Program is already running !");
    request.caption = QStringLiteral("Application Error");
    request.icon = platform::BoxIcon::Error;
    platform::Dialogs().ShowMessage(request);
    return false;
}

void RunSplashSequence(VizMain& main, bool fixedWaits)
{
    auto* splash = new VizSplash(&main);
    main.Splash = splash;
    // Each step widens the progress bar to the given pixel width, repaints just that area and lets
    // pending events run. With fixed waits it then pauses 40 ms, so the fourteen steps add 560 ms.
    auto step = [&](int width) {
        // Only the progress bar grows: the rest of the splash is on the
        // screen already.
        splash->ctrlFlowStatus->resize(width, splash->ctrlFlowStatus->height());
        splash->repaint(splash->ctrlFlowStatus->geometry());
        QCoreApplication::processEvents();
        if (fixedWaits)
            QThread::msleep(40);
    };
    step(25);
    // The dialogs are created between steps, each given the main window and stored in its member.
    main.NetScan = new VizNetScan(&main);
    step(50);
    main.About = new VizAbout(&main, &main);
    step(75);
    // The page frames already exist inside the main window.
    for (int width : {100, 125, 150, 175, 200, 225, 275, 300, 350})
        step(width);
    main.Service = new VizService(&main, &main);
    step(375);
    step(400);
}

int WinMain(int argc, char** argv, const VizMainOptions& options)
{
    // The font warm-up object exists before the QApplication, and Wait is called only once the
    // application is built.
    platform::FontConfigWarmUp fonts;
    QApplication app(argc, argv);
    fonts.Wait();
    // The lock object lives until WinMain returns, so the instance stays held through the whole
    // message loop.
    platform::SingleInstanceLock lock(QStringLiteral("DUDURE"));
    if (!AcquireSingleInstance(lock))
        return 0;
    QApplication::setApplicationName(QStringLiteral("tofra"));
    VizMainOptions startOptions = options;
    // argv[0] is skipped. The remaining words are appended after any arguments the options already
    // carried.
    for (int i = 1; i < argc; ++i)
        startOptions.arguments << QString::fromLocal8Bit(argv[i]);
    try {
        // Constructed inside the try, so exceptions from its constructor, the splash sequence and
        // the loop all reach the catch below. The window is destroyed when the block ends, after
        // its splash.
        VizMain main(startOptions);
        RunSplashSequence(main, startOptions.fixedWaits);
        main.show();
        const int result = platform::ExecUntilClosedOrSignalled();
        platform::KeepGraphicsDriversLoaded();
        // Splash may already be null here, and deleting null does nothing. The pointer is reset
        // because main is still alive until the return.
        delete main.Splash;
        main.Splash = nullptr;
        return result;
    } catch (const std::exception& failure) {
        platform::MessageBoxRequest request;
        request.text = QString::fromLocal8Bit(failure.what());
        request.caption = ApplicationTitle();
        request.icon = platform::BoxIcon::Error;
        platform::Dialogs().ShowMessage(request);
        return 1;
    }
}
