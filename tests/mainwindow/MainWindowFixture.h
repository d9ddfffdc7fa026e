/*
 * Sets up a main window that runs inside the test process, with its own registry file, scripted
 * dialogs and fixed screen size, and no worker threads. SetUp installs the two platform services
 * and picks a fresh registry path, and Start builds the window from them. TearDown destroys the
 * window before it removes the services. Because no worker threads run, Deliver is how a test
 * posts the WM_USER messages those threads would send.
 */
#pragma once
// A main window started in-process with a registry store, libraries, dialogs
// and a screen of the test's own, without its worker threads.

#include "DialogService.h"
#include "SystemInfo.h"
#include "TestEnvironment.h"
#include "fMain.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <gtest/gtest.h>

#include <memory>

class MainWindowFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The services are installed before any window exists, so the window's constructor can
        // already show boxes and read the screen size through them.
        platform::SetDialogService(&dialogs);
        platform::SetSystemInfo(&system);
        registryFile = testsupport::FreshFolder(QStringLiteral("registry")) + QStringLiteral("/store.ini");
    }

    void TearDown() override
    {
        // The window is destroyed while the services are still installed. They are cleared only
        // after that.
        main.reset();
        platform::SetDialogService(nullptr);
        platform::SetSystemInfo(nullptr);
    }

    VizMainOptions Options(const QStringList& arguments = {}) const
    {
        VizMainOptions options;
        options.arguments = arguments;
        options.libraryFolder = testsupport::BinFolder() + QStringLiteral("/lib/");
        options.registryFile = registryFile;
        options.startWorkerThreads = false;
        options.fixedWaits = false;
        return options;
    }

    void Start(const QStringList& arguments = {})
    {
        main = std::make_unique<VizMain>(Options(arguments));
        // An end request only increments a counter, so the test process keeps running.
        main->TerminateApplication = [this] { ++terminateRequests; };
        // Boxes shown while the window was being built are dropped here. A test that checks those
        // boxes must build the window itself, as ASmallScreenIsAnErrorThatEndsTheProgram does.
        dialogs.Clear();
    }

    // Delivers WM_USER to the window as the worker threads do.
    void Deliver(int wParam, std::intptr_t lParam)
    {
        platform::WmUserEvent message(wParam, lParam);
        QCoreApplication::sendEvent(main.get(), &message);
    }

    platform::ScriptedDialogService dialogs;
    platform::FixedSystemInfo system;
    QString registryFile;
    std::unique_ptr<VizMain> main;
    int terminateRequests = 0;
};
