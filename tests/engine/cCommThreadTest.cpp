/*
 * Drives the command thread through EngineFixture. Each test hands a code to ThreadCall, waits for
 * the completion the recording main window collects, and checks the simulated sensor's call log
 * and the values stored in the window's data and pages. The later tests cover the handshake: Park
 * abandons a running command, a code written into PendingCommand alone is never picked up, and
 * only the last of several ThreadCalls made before the thread takes one runs. A code reissued from
 * its own completion is never lost. A fixture with a detection port checks the DHCP lookup by MAC.
 */
#include "EngineFixture.h"

#include "f2DView.h"
#include "fAdminConfig.h"
#include "fIOConfig.h"
#include "fIOMonitor.h"
#include "fImgDefinition.h"

#include <QCoreApplication>
#include <QFile>
#include <QThread>

#include <algorithm>

using Strings = std::vector<std::string>;

TEST_F(EngineFixture, ConnectKeepsTheSensorsTextsAndReadsTheConnectionData)
{
    // After Connect the thread holds the type and version the sensor reported. The completion has
    // cleared the running flag, and the command slot is back at 0.
    Connect();
    EXPECT_EQ(main->CommThread()->ConnectSensorType, QStringLiteral("VQS510KL"));
    EXPECT_EQ(main->CommThread()->ConnectVersion, QStringLiteral("4041"));
    EXPECT_FALSE(main->bCommandRunning.load()) << "the completion clears the running flag";
    EXPECT_EQ(main->PendingCommand.load(), 0);

    ASSERT_EQ(Run(MSG_GET_CONNECT_DATA), 0);
    // The connection-data read makes one library call per item in this fixed order. Each stored
    // value then matches the simulator's state.
    EXPECT_EQ(Calls(), (Strings{"GetActiveProduct", "GetSensorType", "GetTrigger", "GetSoftwareVersion",
                                "GetSensorName", "GetSensorLocation", "GetRanges", "GetSWVersion",
                                "GetNetworkParams", "GetLaser", "GetExternalProductSwitching",
                                "GetTriggerDebounce"}));
    const sensorsim::SimState state = sim->State();
    EXPECT_EQ(main->SensorState.SensorType, QStringLiteral("VQS510KL"));
    EXPECT_EQ(main->SensorState.ActiveProductNumber, state.activeSlot);
    EXPECT_EQ(main->Data.GetName(), QString::fromStdString(state.name));
    EXPECT_EQ(main->Data.GetLocation(), QString::fromStdString(state.location));
    EXPECT_EQ(main->Data.Identity.SoftwareVersion, state.softwareVersion);
    EXPECT_EQ(main->Data.ProductCount(), state.ProductCount());
    EXPECT_EQ(main->Data.GetSWVersionText(1), QString::fromStdString(state.swVersions[0]));
    EXPECT_EQ(main->Data.bLaserMode, state.laser ? 1 : 0);
    // The averaging limit is taken from the ranges words at kRangeMaxAveraging.
    EXPECT_EQ(main->UIControl.AveragingMax, state.ranges.Words[kRangeMaxAveraging]);
}

TEST_F(EngineFixture, ConnectResultsSensorStatesAndFailures)
{
    sim->ScriptResult(sensorsim::VqsMethod("Connect"), -7003);
    // The library's connect returns a sensor state code. The command still posts 0 and keeps the
    // texts, and it hands the code on to the error check.
    EXPECT_EQ(Run(MSG_CONNECT), 0) << "a sensor state is posted as 0";
    EXPECT_EQ(main->CommThread()->ConnectSensorType, QStringLiteral("VQS510KL"));
    EXPECT_EQ(main->Error.LastCheckedCode, -7003) << "the critical-state check saw the library's own result";
}

TEST_F(EngineFixture, AFailedConnectKeepsNoTexts)
{
    main->cfBookmark->CurrentConnection.XMLRPCPort = QStringLiteral("1"); // nobody listens there
    // Nothing answers on port 1, so connect must fail with a code other than 0. -99999 would mean
    // that no completion came at all.
    const std::intptr_t result = Run(MSG_CONNECT);
    EXPECT_NE(result, 0);
    EXPECT_NE(result, -99999);
    // A failed connect leaves both texts empty.
    EXPECT_TRUE(main->CommThread()->ConnectSensorType.isEmpty());
    EXPECT_TRUE(main->CommThread()->ConnectVersion.isEmpty());
}

TEST_F(EngineFixture, AMultiStepCommandStopsAtTheFirstHardError)
{
    Connect();
    main->SensorState.SensorType = QStringLiteral("old");
    sim->ScriptResult(sensorsim::VqsMethod("GetSensorType"), -5008);
    EXPECT_EQ(Run(MSG_GET_CONNECT_DATA), -5008);
    // The failing second call ends the command: no later call is made, and the stored type keeps
    // its old value.
    EXPECT_EQ(Calls(), (Strings{"GetActiveProduct", "GetSensorType"}));
    EXPECT_EQ(main->SensorState.SensorType, QStringLiteral("old"));
}

TEST_F(EngineFixture, SensorStatesArePostedAsZeroAlsoWhenTheyStopTheCommand)
{
    Connect();
    // -4006 is a hard error: the command stops, yet the window sees 0.
    sim->ScriptResult(sensorsim::VqsMethod("GetProgram"), -4006);
    EXPECT_EQ(Run(MSG_GET_PROGRAM), 0);
    // Only GetProgram was called, so the command did stop even though the posted result is 0.
    EXPECT_EQ(Calls(), (Strings{"GetProgram"}));
    // -4002 is no hard error: the command goes on.
    sim->ClearCallLog();
    sim->ScriptResult(sensorsim::VqsMethod("GetProgram"), -4002);
    EXPECT_EQ(Run(MSG_GET_PROGRAM), 0);
    // With -4002 the remaining two reads follow as usual.
    EXPECT_EQ(Calls(), (Strings{"GetProgram", "GetUnit", "GetRegionsOfInterest"}));
}

TEST_F(EngineFixture, CommandsMakeTheirCallsAndPostTheLibrarysResult)
{
    Connect();
    ASSERT_EQ(Run(MSG_GET_CONNECT_DATA), 0);
    const struct {
        int code;
        Strings calls;
    } cases[] = {
        {MSG_GETCONFIGLIST, {"GetExternalProductSwitching"}},
        {MSG_GETCOMMONINFO, {"GetSensorName", "GetSensorLocation", "GetSoftwareVersion"}},
        {MSG_SETCOMMONINFO, {"SetSensorName", "SetSensorLocation"}},
        {MSG_GETNETWORKPARAM, {"GetNetworkParams"}},
        {MSG_SET_LASERMODE, {"SetLaser"}},
        {MSG_SET_EXTPARAMSWITCHING, {"SetExternalProductSwitching"}},
        {MSG_SET_TRIGGERDEBOUNCE, {"SetTriggerDebounce"}},
        {MSG_GETGLOBALSETTINGS, {"GetLaser", "GetExternalProductSwitching", "GetTriggerDebounce"}},
        {MSG_SETGLOBALSETTINGS, {}},
        {MSG_GET_NETWORK_IP, {"GetNetworkParams"}},
        {MSG_GET_PROGRAM, {"GetProgram", "GetUnit", "GetRegionsOfInterest"}},
        {MSG_GET_FRONTENDPARAM, {"GetFrontendData", "GetAverageDetermination", "GetAvailableFilters"}},
        {MSG_SET_FRONTENDPARAM, {"SetFrontendData"}},
        {MSG_RESET_FRONTEND, {"ResetFrontend", "SetTrigger"}},
        {MSG_GET_TRIGGER, {"GetTrigger"}},
        {MSG_SET_TRIGGER, {"SetTrigger"}},
        {MSG_SET_MEDIAN, {"SetMedianFilterStatus"}},
        {MSG_SET_MEAN, {"SetMeanFilterStatus"}},
        {MSG_SET_AVERAGE_DETERMINATION, {"SetAverageDetermination"}},
        {MSG_AUTOEXPOSURE, {"CalculateExposureTime"}},
        {MSG_GET_IMGPARAMS, {"GetRegionsOfInterest", "GetReferencePlane", "GetReferenceObject", "GetSegmentOffset"}},
        {MSG_SET_REFERENCE_OBJECT, {"SetReferenceObject"}},
        {MSG_SET_REFERENCE_PLANE, {"SetReferencePlane"}},
        {MSG_TEACH_REFERENCE_PLANE, {"TeachReferencePlane"}},
        {MSG_SET_SEGMENTS, {"SetSegmentOffset"}},
        {MSG_GET_ROIS, {"GetRegionsOfInterest"}},
        // The page records ask in percent, so each output is read again in
        // absolute units for the monitor.
        {MSG_GET_IOCONFIGS, {"GetRegionsOfInterest", "GetConfigureOutput", "GetConfigureOutput", "GetIOConfigControlMode",
                             "GetDigitalSwitchPointsOut1", "GetDigitalSwitchPointsOut1", "GetDigitalSwitchPointsOut2",
                             "GetDigitalSwitchPointsOut2", "GetAnalogSwitchPoints", "GetAnalogSwitchPoints"}},
        {MSG_SET_IOCONFIG_CONTROLMODE, {"SetIOConfigControlMode"}},
        {MSG_SET_DELAY, {"SetDelayTime"}},
        {MSG_GETMONITORDATA, {"SetEditMode", "GetFrontendData", "GetAverageDetermination", "GetRegionsOfInterest",
                              "GetConfigureOutput", "GetConfigureOutput", "GetDigitalSwitchPointsOut1",
                              "GetDigitalSwitchPointsOut2", "GetAnalogSwitchPoints", "GetTrigger"}},
        {MSG_IMAGEMODE_FILE, {"SetImageSource"}},
        {MSG_IMAGEMODE_SENSOR, {"SetImageSource"}},
        {MSG_DISCONNECT, {}},
        {MSG_GET_EXT_MONITORDATA, {}},
        {10305, {}},
    };
    // Each case clears the log and expects result 0 with exactly these calls in this order. An
    // empty list is a command that makes no library call here.
    for (const auto& c : cases) {
        sim->ClearCallLog();
        EXPECT_EQ(Run(c.code), 0) << CommandName(c.code).toStdString();
        EXPECT_EQ(Calls(), c.calls) << CommandName(c.code).toStdString();
    }
    // A write command posts what the library answered.
    sim->ScriptResult(sensorsim::VqsMethod("SetAverageDetermination"), -5007);
    EXPECT_EQ(Run(MSG_SET_AVERAGE_DETERMINATION), -5007);
}

TEST_F(EngineFixture, WhatTheCommandsStore)
{
    Connect();
    ASSERT_EQ(Run(MSG_GET_CONNECT_DATA), 0);
    // High dynamics with two different exposure times makes the monitor read's swap visible.
    sim->UpdateState([](sensorsim::SimState& s) {
        s.Live().frontend.Dynamics = 1;
        s.Live().frontend.ExposureTime1 = 111;
        s.Live().frontend.ExposureTime2 = 222;
    });
    ASSERT_EQ(Run(MSG_GET_FRONTENDPARAM), 0);
    EXPECT_EQ(main->Data.ExposureTime1, 111) << "the front-end read stores as read";
    ASSERT_EQ(Run(MSG_GETMONITORDATA), 0);
    EXPECT_EQ(main->Data.ExposureTime1, 222) << "the monitor read swaps with high dynamics";
    EXPECT_EQ(main->Data.ExposureTime2, 111);

    // Non-zero delays are set first so that the IO configuration read is seen to replace them:
    // both must end at 0.
    main->Data.SetDelays(3.0, 4.0);
    ASSERT_EQ(Run(MSG_GET_IOCONFIGS), 0);
    EXPECT_EQ(main->Data.SwitchDelay, 0.0);
    EXPECT_EQ(main->Data.BackSwitchDelay, 0.0);
    const sensorsim::SimProduct live = sim->State().Live();
    EXPECT_EQ(main->ROI.Count, static_cast<int>(live.rois.size()));

    ASSERT_EQ(Run(MSG_GET_IMGPARAMS), 0);
    EXPECT_FLOAT_EQ(main->Data.ReferencePlaneValue, static_cast<float>(live.referencePlane));
    // The sensor's offset in metres shows up in millimetres, so 0.08 m becomes 80.
    EXPECT_FLOAT_EQ(main->Data.ObjectHeight.Height, static_cast<float>(live.segmentOffsetMetres * 1000));

    main->cfImgDefinition->bShowSegmentation = 0;
    // The page stores a typed height in metres for the command; the read gives millimetres.
    main->Data.SetObjectHeight(0.08f, 0, 0);
    ASSERT_EQ(Run(MSG_SET_SEGMENTS), 0);
    // Writing the segments also turns the definition page's segmentation display on.
    EXPECT_EQ(main->cfImgDefinition->bShowSegmentation, 1);
    EXPECT_NEAR(sim->State().Live().segmentOffsetMetres, 0.08, 1e-6);

    main->Data.SetTriggerMode(1);
    ASSERT_EQ(Run(MSG_RESET_FRONTEND), 0);
    // The front-end reset turns trigger mode 1 into 3, both in the window data and on the sensor
    // through its SetTrigger call.
    EXPECT_EQ(main->Data.TriggerMode, 3);
    EXPECT_EQ(sim->State().Live().triggerMode, 3);
}

TEST_F(EngineFixture, SwitchPointsAreMirroredToTheMonitorInAbsoluteUnits)
{
    Connect();
    ASSERT_EQ(Run(MSG_GET_CONNECT_DATA), 0);
    VizIOConfig& page = *main->cfIOConfig;
    VizIOMonitor& monitor = *main->cfIOMonitor;
    page.PageOut1Points.Unit1 = 0; // percent on the page
    page.PageOut1Points.Unit2 = 0;
    // Reading Out1 copies the points to the monitor as unit 1 with the sensor's absolute values.
    // Out1Low and Out1High become the lower and higher of the two points, while the page keeps its
    // percent values.
    ASSERT_EQ(Run(MSG_GET_OUT1_SWITCHPOINT), 0);
    EXPECT_EQ(monitor.MonitorOut1Points.Unit1, 1);
    const sensorsim::SimProduct live = sim->State().Live();
    EXPECT_NEAR(monitor.MonitorOut1Points.Point1, live.out1.point1, 1e-3);
    EXPECT_NEAR(monitor.Out1Low, std::min(live.out1.point1, live.out1.point2), 1e-2);
    EXPECT_NEAR(monitor.Out1High, std::max(live.out1.point1, live.out1.point2), 1e-2);
    EXPECT_LT(page.PageOut1Points.Point2, 101.0) << "the page keeps percent";

    // The point record is reset first so that no field left from earlier reads goes into the
    // write.
    page.PageOut2Points = T_SwitchPoints{};
    page.PageOut2Points.Point1 = 900;
    page.PageOut2Points.Unit1 = 1;
    page.PageOut2Points.Point2 = 1700;
    page.PageOut2Points.Unit2 = 1;
    // Absolute points 900 and 1700 reach the sensor unchanged. The monitor's upper bound becomes
    // the larger one, and point 1 is mirrored into Data.Out2Points.
    ASSERT_EQ(Run(MSG_SET_OUT2_SWITCHPOINT), 0);
    EXPECT_NEAR(sim->State().Live().out2.point1, 900, 1e-3);
    EXPECT_NEAR(sim->State().Live().out2.point2, 1700, 1e-3);
    EXPECT_NEAR(monitor.Out2High, 1700, 1e-2);
    EXPECT_NEAR(main->Data.Out2Points.Point1, 900, 1e-3);
}

TEST_F(EngineFixture, ProductCommandsUseThePagesArguments)
{
    Connect();
    ASSERT_EQ(Run(MSG_GET_CONNECT_DATA), 0);
    VizAdminConfig& page = *main->cfAdminConfig;
    const sensorsim::SimState state = sim->State();
    ASSERT_GE(state.ProductCount(), 3);
    ASSERT_FALSE(state.products[0].IsFree());
    // SelectedSlot counts from 1, so slot 3 is products[2]. CopyTargetSlot is taken as a
    // zero-based index, so target 2 is products[2] as well.
    page.SelectedSlot = 1;
    page.SelectedName = QString::fromStdString(state.products[0].name);
    page.NewName = QStringLiteral("Copy A");
    page.CopyTargetSlot = 2; // as the page holds it
    ASSERT_EQ(Run(MSG_DUPLICATECONFIG), 0);
    EXPECT_EQ(sim->State().products[2].name, "Copy A");

    page.SelectedSlot = 3;
    page.SelectedName = QStringLiteral("Copy A");
    page.NewName = QStringLiteral("Renamed");
    ASSERT_EQ(Run(MSG_RENAMECONFIG), 0);
    EXPECT_EQ(sim->State().products[2].name, "Renamed");

    page.SelectedName = QStringLiteral("Renamed");
    page.bActivateOnly = 1;
    sim->ClearCallLog();
    // With bActivateOnly set, only SetProduct is called. Once it is cleared, SetEditMode comes
    // first, and either way slot 3 becomes active slot 2.
    ASSERT_EQ(Run(MSG_ACTIVATECONFIG), 0);
    EXPECT_EQ(Calls(), (Strings{"SetProduct"}));
    EXPECT_EQ(sim->State().activeSlot, 2);
    page.bActivateOnly = 0;
    sim->ClearCallLog();
    ASSERT_EQ(Run(MSG_ACTIVATECONFIG), 0);
    EXPECT_EQ(Calls(), (Strings{"SetEditMode", "SetProduct"}));

    page.TransferFile = testsupport::FreshFolder(QStringLiteral("products")) + QStringLiteral("/renamed.prd");
    // Download writes the product to the file, delete frees products[2], and upload from the same
    // file brings back its name. Each step needs the one before it.
    ASSERT_EQ(Run(MSG_DOWNLOADCONFIG), 0);
    EXPECT_TRUE(QFile::exists(page.TransferFile));
    ASSERT_EQ(Run(MSG_DELETECONFIG), 0);
    EXPECT_TRUE(sim->State().products[2].IsFree());
    ASSERT_EQ(Run(MSG_UPLOADCONFIG), 0);
    EXPECT_EQ(sim->State().products[2].name, "Renamed");
}

TEST_F(EngineFixture, AParkedCommandPostsNothingAndTheNextCommandRuns)
{
    ASSERT_NO_FATAL_FAILURE(AbandonAHangingCommand());
    // The next command is handed over before the abandoned one has ended.
    main->ThreadCall(MSG_GET_TRIGGER);
    // The hang is released only after the next code was handed over, so the abandoned read ends
    // while a new command is pending.
    sim->ReleaseHang();
    ASSERT_TRUE(testsupport::WaitFor([&] {
        return std::any_of(main->messages.begin(), main->messages.end(),
                           [](const PostedMessage& m) { return m.wParam == MSG_GET_TRIGGER; });
    }));
    // The short wait and event pass give a late completion of the abandoned read the chance to
    // arrive before the test checks that none did.
    QThread::msleep(100);
    QCoreApplication::processEvents();
    EXPECT_FALSE(std::any_of(main->messages.begin(), main->messages.end(),
                             [](const PostedMessage& m) { return m.wParam == MSG_GET_FRONTENDPARAM; }));
}

TEST_F(EngineFixture, AParkedThreadWaitsForTheNextThreadCall)
{
    Connect();
    main->CommThread()->Park();
    // Gives the thread time to reach its parked state before the slot is written.
    QThread::msleep(20);
    // Writing the slot alone does not wake a parked thread.
    main->PendingCommand = MSG_GET_TRIGGER;
    QThread::msleep(100);
    QCoreApplication::processEvents();
    EXPECT_EQ(sim->CallCount(sensorsim::VqsMethod("GetTrigger")), 0);
    // ThreadCall then wakes the thread, and GetTrigger is called exactly once.
    EXPECT_EQ(Run(MSG_GET_TRIGGER), 0);
    EXPECT_EQ(sim->CallCount(sensorsim::VqsMethod("GetTrigger")), 1);
}

TEST_F(EngineFixture, TwoThreadCallsBeforeTheThreadTakesTheFirstRunOnlyTheSecond)
{
    Connect();
    main->CommThread()->Park();
    QThread::msleep(20);
    // The following ThreadCall overwrites this code in the slot, so GetTrigger is never called.
    main->PendingCommand = MSG_GET_TRIGGER;
    main->ThreadCall(MSG_GETGLOBALSETTINGS);
    ASSERT_EQ(Run(MSG_GETGLOBALSETTINGS), 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(sim->CallCount(sensorsim::VqsMethod("GetTrigger")), 0);
}

TEST_F(EngineFixture, AnIdleThreadWaitsForThreadCallAndTakesItsCode)
{
    Connect();
    ASSERT_TRUE(testsupport::WaitFor([&] { return main->CommThread()->IsWaiting(); }))
        << "after its completion the thread waits instead of looking at the slot";
    // Every code but 0 comes through ThreadCall: a code written alone is not looked at.
    main->PendingCommand = MSG_GET_TRIGGER;
    QThread::msleep(100);
    QCoreApplication::processEvents();
    EXPECT_EQ(sim->CallCount(sensorsim::VqsMethod("GetTrigger")), 0);
    EXPECT_TRUE(main->CommThread()->IsWaiting());
    // Three rounds show that the thread goes back to waiting after each completion and takes each
    // new code.
    for (int round = 0; round < 3; ++round)
        EXPECT_EQ(Run(MSG_GET_TRIGGER), 0) << "round " << round;
    EXPECT_EQ(sim->CallCount(sensorsim::VqsMethod("GetTrigger")), 3);
}

TEST_F(EngineFixture, OfTwoThreadCallsDuringAnAbandonedCommandOnlyTheSecondRuns)
{
    ASSERT_NO_FATAL_FAILURE(AbandonAHangingCommand());
    // Both resumes come before the thread is back at its waiting point.
    main->ThreadCall(MSG_GET_TRIGGER);
    main->ThreadCall(MSG_GETGLOBALSETTINGS);
    sim->ReleaseHang();
    const auto posted = [&](int code) {
        return std::count_if(main->messages.begin(), main->messages.end(),
                             [code](const PostedMessage& m) { return m.wParam == code; });
    };
    // Waits for the second code's completion and for the thread to be waiting again before
    // counting, so that a late post of either of the other codes would be seen.
    ASSERT_TRUE(testsupport::WaitFor([&] { return posted(MSG_GETGLOBALSETTINGS) == 1; }));
    ASSERT_TRUE(testsupport::WaitFor([&] { return main->CommThread()->IsWaiting(); }));
    QCoreApplication::processEvents();
    EXPECT_EQ(sim->CallCount(sensorsim::VqsMethod("GetTrigger")), 0);
    EXPECT_EQ(posted(MSG_GET_TRIGGER), 0);
    EXPECT_EQ(posted(MSG_GET_FRONTENDPARAM), 0) << "the abandoned command posts nothing";
    EXPECT_EQ(posted(MSG_GETGLOBALSETTINGS), 1) << "and the second code runs once";
}

TEST_F(EngineFixture, TheProgramEndsWhileACommandIsBlocked)
{
    Connect();
    sim->ScriptHang(sensorsim::VqsMethod("GetTrigger"));
    main->ThreadCall(MSG_GET_TRIGGER);
    ASSERT_TRUE(testsupport::WaitFor([&] { return sim->CallCount(sensorsim::VqsMethod("GetTrigger")) == 1; }));
    // The destructor waits for the thread, which ends when the call times out.
    main.reset();
    // Reaching this line is the check: the reset returned instead of hanging.
    SUCCEED();
}

class DhcpFixture : public EngineFixture {
protected:
    // With a real detection port, the engine can search the line for a sensor by its MAC; the base
    // fixture returns -1.
    int DetectionPort() const override { return sensorsim::kDefaultDetectionPort; }
};

TEST_F(DhcpFixture, ADhcpBookmarkTakesTheAddressFoundByItsMacBeforeConnecting)
{
    T_Bookmark& bookmark = main->cfBookmark->CurrentConnection;
    const QString real = bookmark.IPAddress;
    const T_NetworkParams network = sim->State().network;
    bookmark.MACAddress = QString::fromLatin1(network.MACAddress);
    bookmark.DHCP = QStringLiteral("ON");
    // A stale .254 address on the same network makes the lookup needed. Connect must replace it
    // with the sensor's real address and save the bookmark exactly once.
    bookmark.IPAddress = real.section(QLatin1Char('.'), 0, 2) + QStringLiteral(".254"); // stale
    ASSERT_EQ(Run(MSG_CONNECT), 0);
    EXPECT_EQ(bookmark.IPAddress, real);
    ASSERT_EQ(main->savedBookmarks.size(), 1u);
    EXPECT_EQ(main->savedBookmarks[0].IPAddress, real);

    // The same address again is not stored again.
    ASSERT_EQ(Run(MSG_CONNECT), 0);
    EXPECT_EQ(main->savedBookmarks.size(), 1u);
}

TEST_F(DhcpFixture, ADhcpBookmarkWithoutMacConnectsWithItsStoredAddress)
{
    main->cfBookmark->CurrentConnection.DHCP = QStringLiteral("ON");
    // With DHCP on but no MAC there is nothing to look up, so the stored address is used and no
    // bookmark is saved.
    ASSERT_EQ(Run(MSG_CONNECT), 0);
    EXPECT_TRUE(main->savedBookmarks.empty());
}

TEST_F(EngineFixture, TheSameCodeIssuedFromItsOwnCompletionIsNeverLost)
{
    Connect();
    main->repeatCode = MSG_GET_TRIGGER;
    // WinHandler reissues the code from each completion while the count stays above 0. Starting at
    // 300, that gives exactly 300 completions, and a lost reissue would stop the count below it.
    main->repeatRemaining = 300;
    main->ThreadCall(MSG_GET_TRIGGER);
    const auto completions = [&] {
        return std::count_if(main->messages.begin(), main->messages.end(),
                             [](const PostedMessage& m) { return m.wParam == MSG_GET_TRIGGER; });
    };
    EXPECT_TRUE(testsupport::WaitFor([&] { return completions() == 300; }, 60000))
        << "a command was lost after " << completions() << " completions";
}
