#pragma once
// A whole main window with its command and picture threads, connected the
// way a user connects (the bookmark page's connection, then the connect
// command) to a simulated sensor on the test's own loopback address.

#include "CommandCodes.h"
#include "DialogService.h"
#include "LiveTestKit.h"
#include "LoopbackAddress.h"
#include "SimSensor.h"
#include "SystemInfo.h"
#include "TestEnvironment.h"
#include "VqsTuning.h"
#include "cImageTransmission.h"
#include "SimulatedSensorRig.h"
#include "f2DView.h"
#include "fBookmark.h"
#include "fMain.h"

#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

class LiveFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        vqs::SetCallTimeoutMs(5000);
        sim = testsupport::MakeTestSensor(-1, FrameRate());
        ASSERT_EQ(sim->Start(), 0);
        platform::SetDialogService(&dialogs);
        platform::SetSystemInfo(&system);
        VizMainOptions windowOptions;
        windowOptions.libraryFolder = testsupport::BinFolder() + QStringLiteral("/lib/");
        windowOptions.registryFile = testsupport::FreshFolder(QStringLiteral("registry")) + QStringLiteral("/store.ini");
        windowOptions.startWorkerThreads = false;
        windowOptions.fixedWaits = false;
        main = std::make_unique<VizMain>(windowOptions);
        main->TerminateApplication = [] {};
        testsupport::PointAtSensor(main->cfBookmark->CurrentConnection, *sim);
        ASSERT_EQ(main->CreateCommThread(QThread::IdlePriority), 0);
        ASSERT_EQ(main->CreateImageThread(QThread::IdlePriority), 0);
        main->resize(1024, 740);
        main->show();
    }

    void TearDown() override
    {
        main.reset();
        platform::SetDialogService(nullptr);
        platform::SetSystemInfo(nullptr);
        if (sim)
            sim->Stop();
        vqs::SetCallTimeoutMs(0);
    }

    virtual double FrameRate() const { return 20; }

    // Connects and waits until live mode runs.
    void ConnectLive()
    {
        main->ThreadCall(MSG_CONNECT);
        ASSERT_TRUE(testsupport::WaitFor([this] { return main->bLiveImageMode.load(); }, 20000))
            << "live mode after connecting";
    }

    // Waits until n more new pictures have been fetched and the window has
    // handled the last of them (the next fetch starts only after that). A
    // fetch that found no picture yet passes its header on too, as if it were
    // a picture's: on a busy PC the sensor's first picture can come after the
    // first fetches, so fetches are not counted, pictures are.
    bool WaitForPictures(int n)
    {
        const int target = main->ImageThread()->NewPictures + n;
        return testsupport::WaitFor([&] {
            const int fetched = main->ImageThread()->NewPictures;
            return fetched > target || (fetched == target && !main->bPictureInFlight);
        }, 10000);
    }

    // The sensor in parameter mode shows its pictures in the image-definition view.
    void EnterImageDefinition()
    {
        sim->UpdateState([](sensorsim::SimState& s) { s.editMode = 2; });
        main->UIControl.SetUiMode(6);
        main->cf2DView->show();
        ASSERT_TRUE(testsupport::WaitFor([this] { return main->Data.bROIEditing != 0; }));
    }

    void SaveScreenshot(const QString& name) { livetest::SaveScreenshot(main.get(), name); }

    platform::ScriptedDialogService dialogs;
    platform::FixedSystemInfo system;
    std::unique_ptr<sensorsim::SimSensor> sim;
    std::unique_ptr<VizMain> main;
};
