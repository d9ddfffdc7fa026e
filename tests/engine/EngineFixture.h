#pragma once
// A main window with its command thread, connected to a simulated sensor on
// the test's own loopback address.

#include "CommandCodes.h"
#include "DialogService.h"
#include "SimulatedSensorRig.h"
#include "SystemInfo.h"
#include "TestEnvironment.h"
#include "VqsTuning.h"
#include "cCommThread.h"
#include "fBookmark.h"
#include "fMain.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

struct PostedMessage {
    int wParam;
    std::intptr_t lParam;
};

class RecordingMain : public VizMain {
public:
    std::vector<PostedMessage> messages;
    std::vector<T_Bookmark> savedBookmarks;

    RecordingMain() : VizMain(Options())
    {
        cfBookmark->Store = [this](const T_Bookmark& b, bool) {
            savedBookmarks.push_back(b);
            return 0;
        };
    }

    // The window's libraries from the build; the fixture starts the command
    // thread itself.
    static VizMainOptions Options()
    {
        VizMainOptions options;
        options.libraryFolder = testsupport::BinFolder() + QStringLiteral("/lib/");
        options.startWorkerThreads = false;
        return options;
    }

protected:
    // The engine is tested without the dispatcher's follow-up commands: only
    // the end of the running command is taken over.
    void WinHandler(const platform::WmUserEvent& message) override
    {
        if (IsCommandCompletion(message.WParam()))
            bCommandRunning = false;
        messages.push_back({message.WParam(), message.LParam()});
        // A follow-up chain that issues the same code again from its completion.
        if (message.WParam() == repeatCode && --repeatRemaining > 0)
            ThreadCall(repeatCode);
    }

public:
    int repeatCode = 0;
    int repeatRemaining = 0;
};

class EngineFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        vqs::SetCallTimeoutMs(5000);
        sim = testsupport::MakeTestSensor(DetectionPort());
        ASSERT_EQ(sim->Start(), 0);
        platform::SetDialogService(&dialogs);
        platform::SetSystemInfo(&system);
        main = std::make_unique<RecordingMain>();
        testsupport::PointAtSensor(main->cfBookmark->CurrentConnection, *sim);
        ASSERT_EQ(main->CreateCommThread(QThread::IdlePriority), 0);
    }

    void TearDown() override
    {
        platform::SetDialogService(&dialogs);
        main.reset();
        platform::SetDialogService(nullptr);
        platform::SetSystemInfo(nullptr);
        if (sim)
            sim->Stop();
        vqs::SetCallTimeoutMs(0);
    }

    virtual int DetectionPort() const { return -1; }

    // Hands the command over and waits for its completion; -99999 when none came.
    std::intptr_t Run(int code, int timeoutMs = 10000)
    {
        const std::size_t before = main->messages.size();
        main->ThreadCall(code);
        std::intptr_t result = -99999;
        testsupport::WaitFor([&] {
            for (std::size_t i = before; i < main->messages.size(); ++i)
                if (main->messages[i].wParam == code) {
                    result = main->messages[i].lParam;
                    return true;
                }
            return false;
        }, timeoutMs);
        return result;
    }

    void Connect()
    {
        ASSERT_EQ(Run(MSG_CONNECT), 0);
        sim->ClearCallLog();
    }

    // Connects, then abandons a front-end read by Park while its first
    // library call hangs; the call goes on once the test releases the hang.
    void AbandonAHangingCommand()
    {
        Connect();
        sim->ScriptHang(sensorsim::VqsMethod("GetFrontendData"));
        main->ThreadCall(MSG_GET_FRONTENDPARAM);
        ASSERT_TRUE(
            testsupport::WaitFor([&] { return sim->CallCount(sensorsim::VqsMethod("GetFrontendData")) == 1; }));
        main->CommThread()->Park();
    }

    // The library functions the sensor was asked for, in order.
    std::vector<std::string> Calls() const
    {
        std::vector<std::string> names;
        for (const auto& call : sim->CallLog()) {
            std::string name = call.method;
            const std::string prefix = sensorsim::VqsMethod("");
            if (name.rfind(prefix, 0) == 0)
                name = name.substr(prefix.size());
            names.push_back(name);
        }
        return names;
    }

    platform::ScriptedDialogService dialogs;
    platform::FixedSystemInfo system;
    std::unique_ptr<sensorsim::SimSensor> sim;
    std::unique_ptr<RecordingMain> main;
};
