/*
 * Drives the 2D device that createDevice makes for a simulated "2d" configurator through its
 * process-interface read and write, format, heartbeat and restart calls. The tests check the
 * method names that reach the sensor, the parameters sent and the codes returned. Each fixture
 * clears the simulator's call log once the device exists, so Calls() holds only what the test
 * itself caused. The last test uses a raw HTTP peer that never answers one method instead, to show
 * which lost calls end a read or write and which are passed over.
 */
#include "ConfiguratorSim.h"
#include "RawHttpPeer.h"
#include "RpcReply.h"
#include "VPT7xxDevice.h"
#include "VxxDevice.h"
#include "createDevice.h"

#include <gtest/gtest.h>

#include <memory>

using pisetup::VxxDevice;
using pisetuptest::ConfiguratorSim;
using pisetuptest::RawHttpPeer;
namespace rpc = pisetup::rpc;
using Calls = std::vector<std::string>;
using Segments = std::vector<KLPXSettings::Segment>;

namespace {
struct Vpt7Device : ::testing::Test {
    // Derived fixtures pass their own loopback address, and the device is made for that same
    // address and the simulator's port.
    explicit Vpt7Device(const char* address = "127.0.0.40") : sensor(address, "2d")
    {
        device.reset(pisetup::createDevice(address, sensor.Port()));
        if (!device)
            throw std::runtime_error("no 2D device");
        sensor.sim.ClearCallLog();
    }
    // Fills the simulator's process-interface state with fixed values for the given interface;
    // first replaces only the first segment, while the second stays {10, 20}.
    void SensorHolds(int interfaceType, sensorsim::ProcessInterfaceState::Segment first = {0, 10})
    {
        sensor.methods->UpdateState([&](sensorsim::ProcessInterfaceState& s) {
            s.interfaceType = interfaceType;
            s.protocolVersion = 2;
            s.tcpPort = 50010;
            s.consumingAssemblySize = 40;
            s.segmentationActive = true;
            s.statusControlByte = true;
            s.segments = {first, {10, 20}};
        });
    }
    ConfiguratorSim sensor;
    std::unique_ptr<VxxDevice> device;
};

struct Vpt7DeviceWrite : Vpt7Device {
    Vpt7DeviceWrite() : Vpt7Device("127.0.0.41") {}
};
struct Vpt7DeviceErrors : Vpt7Device {
    Vpt7DeviceErrors() : Vpt7Device("127.0.0.42") {}
};
} // namespace

// A later switch to EtherNet/IP must write what the sensor holds there, so
// the read asks for it whatever the interface.
TEST_F(Vpt7Device, TcpIpReadTakesTheEtherNetIpPartTooOrDefaultsWhereTheSensorRefusesIt)
{
    SensorHolds(0);
    KLPXSettings read;
    ASSERT_EQ(device->getKLPXSettings(read), 0);
    EXPECT_EQ(sensor.Calls(),
              (Calls{"xmlGetConfigList", "xmlGetKlpxConfig", "xmlGetKlpxTcpConfig", "xmlGetKlpxEthIPConfig"}));
    EXPECT_TRUE(read.active);
    EXPECT_EQ(read.interfaceType, 0);
    // The sensor holds version 2 and the read subtracts one, just as the write further down adds
    // one (3 becomes 4).
    EXPECT_EQ(read.protocolVersion, 1);
    EXPECT_EQ(read.tcpPort, 50010);
    EXPECT_EQ(read.consumingAssemblySize, 40);
    EXPECT_TRUE(read.segmentationActive);
    // The simulator's pairs {0, 10} and {10, 20} arrive with their two values in the other order.
    EXPECT_EQ(read.segmentList, (Segments{{10, 0}, {20, 10}}));

    // Interface 0 still asks for the EtherNet/IP part; a refusal with status 7 leaves the read at
    // 0 and fills that part with the defaults checked below.
    sensor.methods->ScriptStatus("xmlGetKlpxEthIPConfig", 7);
    KLPXSettings refused;
    ASSERT_EQ(device->getKLPXSettings(refused), 0) << "not asked for on TCP/IP, not an error";
    EXPECT_EQ(refused.consumingAssemblySize, 450);
    EXPECT_EQ(refused.segmentCount, 1);
    EXPECT_FALSE(refused.segmentationActive);
    EXPECT_FALSE(refused.statusControlByte);
    EXPECT_EQ(refused.segmentList, (Segments{{450, 0}}));

    // Those defaults never reach the sensor: switching to EtherNet/IP keeps its own part.
    sensor.sim.ClearCallLog();
    refused.interfaceType = 2;
    EXPECT_EQ(device->applyKLPXSettings(refused), 0);
    // Neither xmlSetKlpxEthIPConfig nor a TCP call follows the config write, so the sensor's
    // assembly size of 40 survives the 450 default in the record.
    EXPECT_EQ(sensor.Calls(), (Calls{"xmlGetConfigList", "xmlSetKlpxConfig"}));
    EXPECT_EQ(sensor.methods->State().interfaceType, 2);
    EXPECT_EQ(sensor.methods->State().consumingAssemblySize, 40);
}

TEST_F(Vpt7Device, EtherNetIpReadTakesTheSegmentsAsFarAsTheReplyHoldsThem)
{
    SensorHolds(2);
    KLPXSettings read;
    ASSERT_EQ(device->getKLPXSettings(read), 0);
    EXPECT_EQ(sensor.Calls().back(), "xmlGetKlpxEthIPConfig");
    EXPECT_EQ(read.interfaceType, 2);
    EXPECT_EQ(read.consumingAssemblySize, 40);
    EXPECT_TRUE(read.segmentationActive);
    EXPECT_TRUE(read.statusControlByte);
    EXPECT_EQ(read.segmentCount, 2);
    EXPECT_EQ(read.segmentList, (Segments{{10, 0}, {20, 10}}));

    // The count the reply claims is only an upper bound: a huge one yields the two pairs present,
    // a negative one none, and 1 just the first.
    for (int claimed : {1000000, -3, 1}) {
        sensor.methods->ScriptSegmentCount(claimed);
        KLPXSettings bounded;
        ASSERT_EQ(device->getKLPXSettings(bounded), 0) << claimed;
        const size_t expected = claimed == 1 ? 1 : claimed < 0 ? 0 : 2;
        EXPECT_EQ(bounded.segmentList.size(), expected) << claimed;
    }
}

TEST_F(Vpt7Device, FormatDefinitionAndRestartOfTheSecondFamily)
{
    std::string text = "stays";
    // Both format calls return 0 and change nothing, so the caller's text keeps its value.
    EXPECT_EQ(device->getKLPXFormatString(text), 0);
    EXPECT_EQ(text, "stays");
    std::string written = "\xEF\xBB\xBF<x/>";
    EXPECT_EQ(device->applyKLPXFormatString(written), 0);
    EXPECT_TRUE(sensor.Calls().empty()) << "the 2D family has no format definition on the wire";

    EXPECT_EQ(device->heartbeat(), 0);
    EXPECT_EQ(device->restartSensor(), 0);
    EXPECT_EQ(sensor.Calls(), (Calls{"xmlHeartbeat", "xmlAfterSWU"}));
}

TEST_F(Vpt7DeviceWrite, TcpPortEqualToTheXmlRpcPortIsRefusedBeforeItIsSent)
{
    // The sensor is on EtherNet/IP beforehand, so an unchanged interface afterwards shows that
    // nothing was written.
    sensor.methods->UpdateState([](sensorsim::ProcessInterfaceState& s) { s.interfaceType = 2; });
    KLPXSettings record;
    record.tcpPort = sensor.Port();
    // Code 4 and PortIsXmlRpcPort come from a check on the record alone, before even
    // xmlGetConfigList is sent.
    EXPECT_EQ(device->applyKLPXSettings(record), 4);
    EXPECT_TRUE(sensor.Calls().empty()) << "nothing is sent, so the sensor stays on EtherNet/IP";
    EXPECT_EQ(sensor.methods->State().interfaceType, 2);
    EXPECT_EQ(device->lastApplyRefusal(), VxxDevice::ApplyRefusal::PortIsXmlRpcPort);
    record.tcpPort = 0;
    EXPECT_EQ(device->applyKLPXSettings(record), 5) << "outside 1 to 65535";
    EXPECT_TRUE(sensor.Calls().empty());

    record.tcpPort = 50020;
    // Version 3 in the record is written as 4, the same offset the read undoes.
    record.protocolVersion = 3;
    EXPECT_EQ(device->applyKLPXSettings(record), 0);
    EXPECT_EQ(sensor.methods->State().tcpPort, 50020);
    EXPECT_EQ(sensor.methods->State().protocolVersion, 4);
    XmlRpc::XmlRpcValue config = sensor.LastParams("xmlSetKlpxConfig");
    EXPECT_EQ(static_cast<int>(config[0]), 1);
    EXPECT_EQ(static_cast<int>(config[1]), 4);

    EXPECT_TRUE(record.active) << "the 2D family is always active";

    // A status from the TCP call is returned unchanged as the apply's code, and the refusal reason
    // becomes SensorStatus rather than a port check.
    sensor.methods->ScriptStatus("xmlSetKlpxTcpConfig", 3);
    EXPECT_EQ(device->applyKLPXSettings(record), 3) << "the sensor's own status";
    EXPECT_EQ(device->lastApplyRefusal(), VxxDevice::ApplyRefusal::SensorStatus);
}

TEST_F(Vpt7DeviceWrite, EtherNetIpWriteSendsSegmentPairsOnlyWithSegmentation)
{
    KLPXSettings record;
    record.interfaceType = 2;
    record.consumingAssemblySize = 32;
    // The count 5 disagrees with the two listed segments, to show which of them each parameter
    // follows.
    record.segmentCount = 5;
    record.segmentList = {{10, 0}, {20, 10}};
    record.decodingControlByte = true;
    ASSERT_EQ(device->applyKLPXSettings(record), 0);
    XmlRpc::XmlRpcValue params = sensor.LastParams("xmlSetKlpxEthIPConfig");
    ASSERT_EQ(params.size(), 7);
    EXPECT_EQ(static_cast<int>(params[1]), 32);
    EXPECT_EQ(static_cast<int>(params[3]), 0) << "no segment count without segmentation";
    EXPECT_EQ(static_cast<int>(params[5]), 1);

    record.segmentationActive = true;
    ASSERT_EQ(device->applyKLPXSettings(record), 0);
    params = sensor.LastParams("xmlSetKlpxEthIPConfig");
    // Seven fixed parameters plus two values per listed segment: 7 + 2 × 2 = 11, while the count
    // parameter still says 5.
    ASSERT_EQ(params.size(), 11) << "pairs follow the list, not the count";
    EXPECT_EQ(static_cast<int>(params[3]), 5);
    // Each record pair {10, 0}, {20, 10} goes out with its second value first: 0, 10, 10, 20.
    const int pairs[] = {0, 10, 10, 20};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(static_cast<int>(params[7 + i]), pairs[i]) << i;

    KLPXSettings read;
    // Reading back through the simulator returns the same list and the decoding flag, so write and
    // read use matching orders.
    ASSERT_EQ(device->getKLPXSettings(read), 0);
    EXPECT_EQ(read.interfaceType, 2);
    EXPECT_EQ(read.segmentList, record.segmentList);
    EXPECT_TRUE(read.decodingControlByte);
}

TEST_F(Vpt7DeviceErrors, EveryFailureOfTheReadHasItsCode)
{
    // Interface 2 makes the EtherNet/IP part required, so its refusal is an error here, unlike the
    // TCP/IP read of the first test.
    SensorHolds(2);
    struct Case {
        const char* name;
        std::function<void()> script;
        int code;
    } cases[] = {
        {"config list status", [&] { sensor.methods->ScriptStatus("xmlGetConfigList", 7); }, 7},
        {"config malformed", [&] { sensor.methods->ScriptWrongTypes("xmlGetKlpxConfig"); }, 3},
        {"tcp status", [&] { sensor.methods->ScriptStatus("xmlGetKlpxTcpConfig", 5); }, 5},
        {"ethernet/ip status", [&] { sensor.methods->ScriptStatus("xmlGetKlpxEthIPConfig", 6); }, 6},
        {"ethernet/ip malformed", [&] { sensor.methods->ScriptWrongTypes("xmlGetKlpxEthIPConfig"); }, 3},
        {"ethernet/ip fault", [&] { sensor.sim.ScriptResult("xmlGetKlpxEthIPConfig", -100); }, 3},
    };
    // Each script applies to the next call of its method and the cases run in order, so later
    // reads pass the scripts already used; statuses come back as the code itself (7, 5, 6), while
    // a malformed reply or fault is 3.
    for (const Case& c : cases) {
        c.script();
        KLPXSettings read;
        EXPECT_EQ(device->getKLPXSettings(read), c.code) << c.name;
    }

    KLPXSettings record;
    record.tcpPort = 50030;
    // A status from the config write also passes through as the apply's code.
    sensor.methods->ScriptStatus("xmlSetKlpxConfig", 2);
    EXPECT_EQ(device->applyKLPXSettings(record), 2);
}

TEST(Vpt7DeviceLostCalls, ACallThatNeverAnswersEndsTheReadOrIsPassedOver)
{
    // A sensor that hangs up on one method every time it is asked.
    const auto answerAllBut = [](const std::string& lost) {
        // Returning nullopt makes the peer hang up on that method without any answer.
        return [lost](const std::string& method) -> std::optional<std::string> {
            if (method == lost)
                return std::nullopt;
            // Every other method gets the array 0, 1, 2, enough for the reads and writes here to
            // go on.
            XmlRpc::XmlRpcValue reply = rpc::NoParameters();
            for (int i = 0; i < 3; ++i)
                reply[i] = i == 1 ? 1 : i == 2 ? 2 : 0;
            return RawHttpPeer::ResponseBody(reply.toXml());
        };
    };
    // A lost xmlGetConfigList or xmlSetKlpxConfig is passed over and the rest still runs (code 0);
    // a lost xmlGetKlpxConfig, xmlGetKlpxTcpConfig or xmlSetKlpxTcpConfig ends the call with code
    // 2 right after its second try.
    struct Case {
        const char* lost;
        bool write;
        int code;
        Calls calls;
    } cases[] = {
        {"xmlGetConfigList", false, 0, {"xmlGetConfigList", "xmlGetConfigList", "xmlGetKlpxConfig",
                                        "xmlGetKlpxTcpConfig", "xmlGetKlpxEthIPConfig"}},
        {"xmlGetKlpxConfig", false, 2, {"xmlGetConfigList", "xmlGetKlpxConfig", "xmlGetKlpxConfig"}},
        {"xmlGetKlpxTcpConfig", false, 2, {"xmlGetConfigList", "xmlGetKlpxConfig", "xmlGetKlpxTcpConfig",
                                           "xmlGetKlpxTcpConfig"}},
        {"xmlSetKlpxConfig", true, 0, {"xmlGetConfigList", "xmlSetKlpxConfig", "xmlSetKlpxConfig",
                                       "xmlSetKlpxTcpConfig"}},
        {"xmlSetKlpxTcpConfig", true, 2, {"xmlGetConfigList", "xmlSetKlpxConfig", "xmlSetKlpxTcpConfig",
                                          "xmlSetKlpxTcpConfig"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lost);
        RawHttpPeer peer("127.0.0.43", answerAllBut(c.lost));
        // The device is built directly on a TimedXmlRpcClient aimed at the peer rather than
        // through createDevice.
        pisetup::VPT7xxDevice device(new pisetup::TimedXmlRpcClient("127.0.0.43", peer.Port()), "VPT710", "1050",
                                     "127.0.0.1", peer.Port());
        KLPXSettings record;
        // 50030 passes the 1 to 65535 range check, so the write reaches the wire.
        record.tcpPort = 50030;
        EXPECT_EQ(c.write ? device.applyKLPXSettings(record) : device.getKLPXSettings(record), c.code);
        EXPECT_EQ(peer.Methods(), c.calls) << "each lost call was sent once more on a fresh connection";
    }
}
