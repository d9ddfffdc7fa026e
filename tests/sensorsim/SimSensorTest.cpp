/*
 * Tests the simulated sensor both as the built sensorsim program and in process: its help text,
 * the address and port rules of Start, added and scripted XML-RPC methods, Stop during a hung
 * call, state kept in a state file across a restart, and the header words RenderFrame writes from
 * a SimState. The in-process tests build a SimSensor from Options, call Start before any request
 * reaches it, and then talk to it over XML-RPC on the port it reports. The state tests run a first
 * sensor inside a block, send it settings and stop it, then start a second sensor on the same
 * state file and read the settings back.
 */
#include "LoopbackAddress.h"
#include "RpcCall.h"
#include "Scene.h"
#include "SimSensor.h"
#include "TestEnvironment.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>

#include <cmath>
#include <memory>
#include <thread>

using sensorsim::SimOptions;
using sensorsim::SimSensor;

namespace {

// Loopback address shared by most tests here; Options sets no ports, so each test reads back the
// ports its sensor bound after Start.
constexpr const char* kAddress = "127.0.5.2";

// Base options for the in-process tests; a test copies them and changes single fields such as the
// address or the state file.
SimOptions Options()
{
    SimOptions options;
    options.address = kAddress;
    options.detectionPort = -1;
    return options;
}

// Reads XmlRpcPort at call time, so it only reaches a sensor that has been started; the timeout is
// 2000, a tenth of the one the hung-call test uses.
sensorwire::RpcOutcome Call(const SimSensor& sensor, const std::string& method, XmlRpc::XmlRpcValue params,
                            XmlRpc::XmlRpcValue& result)
{
    return sensorwire::CallRpc(kAddress, sensor.XmlRpcPort(), method, params, result, 2000);
}

} // namespace

// Each of the three help flags must print every option, the fault-script keywords and the method
// lists of both families; waitForFinished gives each run 30000 ms.
TEST(SimSensorProgram, HelpListsTheOptionsTheFaultLinesAndTheMethods)
{
    for (const char* asked : {"--help", "-h", "--help-all"}) {
        QProcess program;
        program.start(testsupport::BinFolder() + "/sensorsim", {asked});
        ASSERT_TRUE(program.waitForFinished(30000)) << asked;
        const QString help = QString::fromLocal8Bit(program.readAllStandardOutput());
        for (const char* text : {"--address", "--xmlrpc-port", "--video-port", "--type", "--version", "--frame-rate",
                                 "--state", "--family", "--no-region-editing", "--control", "--refuse-always",
                                 "refuse-always METHOD CODE", "stall-pictures", "SetNetworkParams",
                                 "Methods of --family 3d: QRVXMLConnectSD", "Methods of --family 2d: xmlConnect"})
            EXPECT_TRUE(help.contains(text)) << asked << ": " << text;
    }
}

// An address outside loopback is refused before any bind, a second Start on a running sensor is
// refused, and a second sensor cannot take a port the first one still holds.
TEST(SimSensorStart, BindsLoopbackOnly)
{
    SimOptions options = Options();
    options.address = "192.168.0.2";
    SimSensor outside(options);
    EXPECT_EQ(outside.Start(), sensorsim::kStartAddressRefused);
    SimSensor inside(Options());
    ASSERT_EQ(inside.Start(), 0);
    EXPECT_GT(inside.XmlRpcPort(), 0);
    EXPECT_GT(inside.VideoPort(), 0);
    EXPECT_EQ(inside.Start(), sensorsim::kStartAlreadyRunning);
    SimOptions same = Options();
    // Same address and the port that inside still holds, so the bind must fail.
    same.xmlRpcPort = inside.XmlRpcPort();
    SimSensor clash(same);
    EXPECT_EQ(clash.Start(), sensorsim::kStartBindFailed);
}

// Methods are added before Start; calls to them go through the same log, count and scripting as
// the built-in methods.
TEST(SimSensorMethods, ExtraMethodIsLoggedAndScripted)
{
    SimSensor sensor(Options());
    sensor.AddMethod("xmlHeartbeat", [](XmlRpc::XmlRpcValue& params, XmlRpc::XmlRpcValue& result) {
        result = int(params[0]) + 1;
    });
    sensor.AddMethod("xmlRefuse", [](XmlRpc::XmlRpcValue&, XmlRpc::XmlRpcValue&) {
        throw XmlRpc::XmlRpcException("refused", 42);
    });
    ASSERT_EQ(sensor.Start(), 0);
    XmlRpc::XmlRpcValue params, result;
    params[0] = 41;
    ASSERT_EQ(Call(sensor, "xmlHeartbeat", params, result).kind, sensorwire::RpcOutcome::Ok);
    EXPECT_EQ(int(result), 42);
    // Exactly one entry after one call, so the log starts empty and records the method name with
    // the params as sent (41).
    ASSERT_EQ(sensor.CallLog().size(), 1u);
    EXPECT_EQ(sensor.CallLog()[0].method, "xmlHeartbeat");
    EXPECT_EQ(int(sensor.CallLog()[0].params[0]), 41);

    const auto refused = Call(sensor, "xmlRefuse", params, result);
    // An XmlRpcException thrown by a handler reaches the client as a fault carrying the
    // exception's code, here 42.
    EXPECT_EQ(refused.kind, sensorwire::RpcOutcome::Fault);
    EXPECT_EQ(refused.faultCode, 42);

    // A scripted result replaces the handler for one call only: the next call answers with fault
    // 7, the one after runs the handler again.
    sensor.ScriptResult("xmlHeartbeat", 7);
    const auto scripted = Call(sensor, "xmlHeartbeat", params, result);
    EXPECT_EQ(scripted.kind, sensorwire::RpcOutcome::Fault);
    EXPECT_EQ(scripted.faultCode, 7);
    EXPECT_EQ(Call(sensor, "xmlHeartbeat", params, result).kind, sensorwire::RpcOutcome::Ok) << "used once";

    sensor.ScriptDrop("xmlHeartbeat");
    EXPECT_EQ(Call(sensor, "xmlHeartbeat", params, result).kind, sensorwire::RpcOutcome::Dropped);
    // Four heartbeat calls were made (Ok, scripted fault, Ok, dropped), so scripted and dropped
    // calls are counted too; the xmlRefuse call is not in this count.
    EXPECT_EQ(sensor.CallCount("xmlHeartbeat"), 4);

    XmlRpc::XmlRpcValue none;
    // system.listMethods must include methods added through AddMethod.
    ASSERT_EQ(Call(sensor, "system.listMethods", none, result).kind, sensorwire::RpcOutcome::Ok);
    bool listed = false;
    for (int i = 0; i < result.size(); ++i)
        listed = listed || std::string(result[i]) == "xmlHeartbeat";
    EXPECT_TRUE(listed);
}

TEST(SimSensorMethods, StopEndsAHungCall)
{
    SimSensor sensor(Options());
    ASSERT_EQ(sensor.Start(), 0);
    // The hang is scripted under VqsMethod("GetLaser") and the client calls "vqs.GetLaser"; both
    // must name the same method for the hang to apply.
    sensor.ScriptHang(sensorsim::VqsMethod("GetLaser"));
    XmlRpc::XmlRpcValue params, result;
    std::thread stopper([&] {
        // Stop waits until the sensor has counted the hung call; otherwise Stop could run before
        // the request arrives and the call would fail for another reason.
        testsupport::WaitFor([&] { return sensor.CallCount(sensorsim::VqsMethod("GetLaser")) == 1; });
        sensor.Stop();
    });
    // The 20000 timeout is ten times that of Call; the test only requires the call not to end Ok
    // and the sensor to be stopped afterwards.
    const auto outcome = sensorwire::CallRpc(kAddress, sensor.XmlRpcPort(), "vqs.GetLaser", params, result, 20000);
    stopper.join();
    EXPECT_NE(outcome.kind, sensorwire::RpcOutcome::Ok);
    EXPECT_FALSE(sensor.IsRunning());
}

// Products, the sensor name and an added state section must come back from the state file; the
// ports must not.
TEST(SimSensorState, ProductsSettingsAndSectionsSurviveARestart)
{
    SimOptions options = Options();
    options.stateFile = (testsupport::FreshFolder("state") + "/sensor.state").toStdString();
    int counter = 0;
    {
        SimSensor sensor(options);
        // This section's save function supplies counter 5; its load function ignores what it is
        // given.
        sensor.AddStateSection("configurator", [&] { return QJsonObject{{"counter", 5}}; }, [](const QJsonObject&) {});
        ASSERT_EQ(sensor.Start(), 0);
        XmlRpc::XmlRpcValue params, result;
        params[0] = 0;
        params[1] = "Default";
        params[2] = 9;
        params[3] = "Kept";
        ASSERT_EQ(Call(sensor, "vqs.CopyProduct", params, result).kind, sensorwire::RpcOutcome::Ok);
        XmlRpc::XmlRpcValue name;
        name[0] = "Remembered";
        ASSERT_EQ(Call(sensor, "vqs.SetSensorName", name, result).kind, sensorwire::RpcOutcome::Ok);
        sensor.Stop();
    }
    SimSensor restarted(options);
    // The restarted section saves nothing of its own; counter only becomes 5 if Start hands the
    // section the JSON saved by the first run.
    restarted.AddStateSection("configurator", [] { return QJsonObject{}; },
                              [&](const QJsonObject& json) { counter = json.value("counter").toInt(); });
    ASSERT_EQ(restarted.Start(), 0);
    const sensorsim::SimState state = restarted.State();
    EXPECT_EQ(state.name, "Remembered");
    EXPECT_EQ(state.products[9].name, "Kept");
    EXPECT_EQ(counter, 5);
    // No network settings were sent here, so the stored port is the one bound in this run; the
    // next test shows sent ports are kept.
    EXPECT_EQ(state.network.XMLRPCPort, restarted.XmlRpcPort()) << "ports are those of this run";
}

TEST(SimSensorState, IdentitySwitchesAndNetworkSentSurviveARestart)
{
    // Fixed ports only on the test's own address, which no other test process uses.
    const std::string address = testsupport::TestLoopbackAddress().toStdString();
    // Fixed ports 8080 and 50010 are bound after the restart, which is why this test uses its own
    // address instead of kAddress.
    SimOptions options = Options();
    options.address = address;
    options.stateFile = (testsupport::FreshFolder("sent-state") + "/sensor.state").toStdString();
    // Prefixes "vqs." to the method and returns only the outcome kind.
    const auto call = [&](const SimSensor& sensor, const std::string& method, const XmlRpc::XmlRpcValue& params,
                          XmlRpc::XmlRpcValue& result) {
        return sensorwire::CallRpc(address, sensor.XmlRpcPort(), "vqs." + method, params, result, 2000).kind;
    };
    // Sends one value as the single parameter; the ASSERT only leaves this lambda, so the test
    // goes on after a failed send.
    const auto send = [&](const SimSensor& sensor, const std::string& method, XmlRpc::XmlRpcValue value) {
        XmlRpc::XmlRpcValue params, result;
        params[0] = value;
        ASSERT_EQ(call(sensor, method, params, result), sensorwire::RpcOutcome::Ok) << method;
    };
    std::string mac;
    {
        SimSensor sensor(options);
        ASSERT_EQ(sensor.Start(), 0);
        mac = sensor.State().network.MACAddress;
        send(sensor, "SetSensorName", "Press 4");
        send(sensor, "SetSensorLocation", "Hall B");
        send(sensor, "SetLaser", 0);
        send(sensor, "SetExternalProductSwitching", 1);
        send(sensor, "SetTriggerDebounce", 1);
        XmlRpc::XmlRpcValue network;
        network["dhcp"] = 0;
        network["ip"] = "10.20.30.40";
        network["mask"] = "255.255.0.0";
        network["gateway"] = "10.20.0.1";
        network["xmlRpcPort"] = 8080;
        network["videoPort"] = 50010;
        // The MAC sent here must not replace the sensor's own, checked against mac after the
        // restart.
        network["mac"] = "ignored";
        send(sensor, "SetNetworkParams", network);
        // Waits until the sensor has restarted its network once for SetNetworkParams before
        // stopping it.
        ASSERT_TRUE(testsupport::WaitFor([&] { return sensor.NetworkRestarts() == 1; }));
        sensor.Stop();
    }
    SimSensor restarted(options);
    ASSERT_EQ(restarted.Start(), 0);
    EXPECT_EQ(restarted.XmlRpcPort(), 8080) << "it starts where the settings written put it";
    EXPECT_EQ(restarted.VideoPort(), 50010);
    XmlRpc::XmlRpcValue none, result;
    const auto read = [&](const std::string& method) {
        EXPECT_EQ(call(restarted, method, none, result), sensorwire::RpcOutcome::Ok) << method;
        // The Get methods answer with a struct whose "value" member holds the setting; the
        // lambda's deduced return type is not a reference, so each read returns a copy that later
        // reads into result cannot change.
        return result["value"];
    };
    EXPECT_EQ(std::string(read("GetSensorName")), "Press 4");
    EXPECT_EQ(std::string(read("GetSensorLocation")), "Hall B");
    EXPECT_EQ(int(read("GetLaser")), 0);
    EXPECT_EQ(int(read("GetExternalProductSwitching")), 1);
    EXPECT_EQ(int(read("GetTriggerDebounce")), 1);
    XmlRpc::XmlRpcValue network = read("GetNetworkParams");
    EXPECT_EQ(std::string(network["ip"]), address) << "an address outside loopback is not taken";
    EXPECT_EQ(std::string(network["mask"]), "255.255.0.0");
    EXPECT_EQ(std::string(network["gateway"]), "10.20.0.1");
    EXPECT_EQ(int(network["xmlRpcPort"]), 8080);
    EXPECT_EQ(int(network["videoPort"]), 50010);
    EXPECT_EQ(std::string(network["mac"]), mac) << "the MAC address stays the sensor's own";
}

// Text that is not JSON in the state file makes Start fail with kStartBadStateFile.
TEST(SimSensorState, UnreadableStateFileStopsTheStart)
{
    SimOptions options = Options();
    options.stateFile = (testsupport::FreshFolder("bad-state") + "/sensor.state").toStdString();
    QFile file(QString::fromStdString(options.stateFile));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("{ not json");
    file.close();
    SimSensor sensor(options);
    EXPECT_EQ(sensor.Start(), sensorsim::kStartBadStateFile);
}

// Word 25 follows activeSlot, 20 the sensor state code and 57 the averaging of 4; words 2 and 24
// are 1 and 2, values also set elsewhere in this state.
TEST(SimScene, HeaderFollowsTheState)
{
    sensorsim::SimState state;
    state.activeSlot = 1;
    state.sensorStateCode = -4002;
    state.editMode = 2;
    state.Live().triggerMode = 2;
    state.Live().averaging = 4;
    state.Live().rois.push_back(T_SensorROI{0, 0, 10, 10});
    auto frame = std::make_unique<sensorwire::FramePayload>();
    sensorsim::RenderFrame(state, 0.0, *frame);
    const float* w = frame->header.Words;
    EXPECT_EQ(w[25], 1.0f);
    EXPECT_EQ(w[20], -4002.0f);
    EXPECT_EQ(w[2], 1.0f);
    EXPECT_EQ(w[24], 2.0f);
    EXPECT_EQ(w[57], 4.0f);
    // The pushed region counts as the second one, so the live product already has one region;
    // words 58 and 59 carry region results, and word 60, a third region, stays zero.
    EXPECT_NE(w[58], 0.0f);
    EXPECT_NE(w[59], 0.0f) << "the second region has its result";
    EXPECT_EQ(w[60], 0.0f);
    auto later = std::make_unique<sensorwire::FramePayload>();
    sensorsim::RenderFrame(state, 1.5, *later);
    // The same state rendered at time 1.5 instead of 0.0 gives a different distance image, so the
    // scene changes with time.
    EXPECT_NE(std::memcmp(frame->distance, later->distance, sizeof frame->distance), 0);
}

TEST(SimScene, TheHeaderCarriesTheFrameTimeOfTheFrontEnd)
{
    // Microseconds 4 x e1 + 7080 bordered and normal, 4 x (e1 + e2) + 14160
    // bordered and high, twice these open-ended; milliseconds to a tenth.
    const struct {
        // Background 0 is bordered and 3 open-ended; dynamics 0 is normal and 1 high.
        int background, dynamics, exposure1, exposure2;
        float milliseconds;
    } cases[] = {
        {0, 0, 1000, 200, 11.1f}, // 11.08
        {0, 0, 1160, 200, 11.7f}, // 11.72
        {0, 1, 1000, 200, 19.0f}, // 18.96
        {3, 0, 50, 50, 14.6f},    // 14.56
        {3, 1, 5000, 3920, 99.7f}, // 99.68
    };
    // Example: background 0, dynamics 1, 1000 and 200 gives 4 x 1200 + 14160 = 18960 us, so 19.0
    // ms; 11.08 to 11.1 and 11.72 to 11.7 show rounding to the nearest tenth, neither truncated
    // nor rounded up.
    for (const auto& c : cases) {
        sensorsim::SimState state;
        state.activeSlot = 0;
        state.Live().frontend.BackgroundMode = c.background;
        state.Live().frontend.Dynamics = c.dynamics;
        state.Live().frontend.ExposureTime1 = c.exposure1;
        state.Live().frontend.ExposureTime2 = c.exposure2;
        auto frame = std::make_unique<sensorwire::FramePayload>();
        sensorsim::RenderFrame(state, 0.0, *frame);
        // Word 8 carries the frame time in milliseconds.
        EXPECT_FLOAT_EQ(frame->header.Words[8], c.milliseconds)
            << c.background << " " << c.dynamics << " " << c.exposure1 << " " << c.exposure2;
    }
}

// Codes 0 and 1 are hysteresis normally open and closed, 2 and 3 window normally open and closed;
// the window case given as {4000, 1000} is still inside, so the order of the two points does not
// decide the window.
TEST(SimScene, EachSwitchingFunctionSwitchesItsOutputByTheProcessValue)
{
    // One region over the floor of the scene, about 2 m away.
    const struct {
        const char* function;
        int code;
        sensorsim::SimSwitchPoints points;
        bool on;
    } cases[] = {
        {"hysteresis, normally open, beyond the upper point", 0, {1000, 1500}, true},
        {"hysteresis, normally open, below the upper point", 0, {1000, 4000}, false},
        {"hysteresis, normally closed, beyond the upper point", 1, {1000, 1500}, false},
        {"hysteresis, normally closed, below the upper point", 1, {1000, 4000}, true},
        {"window, normally open, inside", 2, {4000, 1000}, true},
        {"window, normally open, outside", 2, {100, 200}, false},
        {"window, normally closed, inside", 3, {1000, 4000}, false},
        {"window, normally closed, outside", 3, {100, 200}, true},
    };
    for (const auto& c : cases) {
        // Each function is tried on output 1 and on output 2, each with its own mode and points,
        // while the other output keeps its defaults.
        for (const int output : {1, 2}) {
            sensorsim::SimState state;
            state.activeSlot = 0;
            state.Live().program = 2;
            state.Live().rois = {T_SensorROI{0, 0, 4, 4}};
            (output == 1 ? state.Live().output1Mode : state.Live().output2Mode) = c.code;
            (output == 1 ? state.Live().out1 : state.Live().out2) = c.points;
            auto frame = std::make_unique<sensorwire::FramePayload>();
            sensorsim::RenderFrame(state, 0.0, *frame);
            // Word 23, the process value, must lie between 1500 and 4000, so each expected state
            // follows from the points alone: beyond upper point 1500 but below 4000.
            ASSERT_GT(frame->header.Words[23], 1500.0f);
            ASSERT_LT(frame->header.Words[23], 4000.0f);
            // Output 1's state is word 42 and output 2's is word 52: 1 for on, 0 for off.
            EXPECT_EQ(frame->header.Words[output == 1 ? 42 : 52], c.on ? 1.0f : 0.0f)
                << c.function << ", output " << output;
        }
    }
}

TEST(SimScene, RegionEditingIsAllowedWhileStreamingUnlessSwitchedOff)
{
    // Word 2 is 1 whenever region editing is allowed, in any edit mode, and 0 whenever it is
    // switched off.
    const struct { int editMode; bool allowed; float word2; } cases[] = {
        {0, true, 1.0f},  // monitoring
        {1, true, 1.0f},  // parameter tasks
        {2, true, 1.0f},  // editing a new product
        {0, false, 0.0f},
        {2, false, 0.0f},
    };
    for (const auto& c : cases) {
        sensorsim::SimState state;
        state.editMode = c.editMode;
        state.regionEditingAllowed = c.allowed;
        auto frame = std::make_unique<sensorwire::FramePayload>();
        sensorsim::RenderFrame(state, 0.0, *frame);
        EXPECT_EQ(frame->header.Words[2], c.word2) << c.editMode << " " << c.allowed;
    }
}
