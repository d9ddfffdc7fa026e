/*
 * Drives the 3D device that createDevice makes for a simulated "3d" configurator: its single
 * settings call with sixteen parameters, the '#'-joined segment text, the format text with its
 * stated length, heartbeat and restart. The tests also show how each sensor status, malformed
 * reply, fault, dropped connection or stopped simulator turns into a return code. EthIpRecord
 * gives one fully filled EtherNet/IP record that the write and read tests reuse.
 */
#include "ConfiguratorSim.h"
#include "VxxDevice.h"
#include "createDevice.h"

#include <gtest/gtest.h>

#include <memory>

using pisetup::VxxDevice;
using pisetuptest::ConfiguratorSim;
using Segments = std::vector<KLPXSettings::Segment>;

namespace {
struct Vqs5Device : ::testing::Test {
    // Each test of this binary runs in a process of its own, all at once.
    explicit Vqs5Device(const char* address = "127.0.0.30") : sensor(address, "3d")
    {
        device.reset(pisetup::createDevice(address, sensor.Port()));
        if (!device)
            throw std::runtime_error("no 3D device");
        sensor.sim.ClearCallLog();
    }

    // Every field set here is expected back unchanged by the round trip in the first test,
    // protocol version included.
    static KLPXSettings EthIpRecord()
    {
        KLPXSettings record;
        record.active = true;
        record.auxFlag = true;
        record.auxValue = 5000;
        record.tcpPort = 50011;
        record.protocolVersion = 2;
        record.interfaceType = 2;
        record.ethIpFlag = true;
        record.consumingAssemblySize = 64;
        record.segmentationActive = true;
        record.segmentCount = 2;
        record.segmentList = {{10, 0}, {20, 10}};
        record.replyControlByte = true;
        record.statusControlByte = true;
        record.fourthControlByte = true;
        return record;
    }

    ConfiguratorSim sensor;
    std::unique_ptr<VxxDevice> device;
};

// Each derived fixture points sensor and device at its own loopback address, so tests running at
// once do not share a simulator.
struct Vqs5DeviceErrors : Vqs5Device {
    Vqs5DeviceErrors() : Vqs5Device("127.0.0.31") {}
};
struct Vqs5DeviceFormat : Vqs5Device {
    Vqs5DeviceFormat() : Vqs5Device("127.0.0.32") {}
};
struct Vqs5DeviceRestart : Vqs5Device {
    Vqs5DeviceRestart() : Vqs5Device("127.0.0.33") {}
};
} // namespace

TEST_F(Vqs5Device, SettingsGoOutAsSixteenParametersAndComeBackUnchanged)
{
    KLPXSettings written = EthIpRecord();
    ASSERT_EQ(device->applyKLPXSettings(written), 0);

    XmlRpc::XmlRpcValue params = sensor.LastParams("QRVXMLsetKLPXSettings");
    ASSERT_EQ(params.size(), 16);
    EXPECT_EQ(static_cast<int>(params[0]), 0);
    EXPECT_EQ(static_cast<int>(params[5]), 3) << "the sensor counts protocol versions from 1";
    // Segments {10, 0} and {20, 10} are joined second value first with '#': 0#10#10#20; a single
    // {447, 0} gives 0#447 below.
    EXPECT_EQ(static_cast<std::string>(params[11]), "0#10#10#20");
    EXPECT_TRUE(static_cast<bool>(params[15]));
    EXPECT_EQ(sensor.methods->State().protocolVersion, 3);

    KLPXSettings read;
    ASSERT_EQ(device->getKLPXSettings(read), 0);
    // The read undoes the version offset and splits the text again, so the whole record compares
    // equal.
    EXPECT_EQ(read, written);

    KLPXSettings single = EthIpRecord();
    single.segmentCount = 1;
    single.segmentList = {{447, 0}};
    ASSERT_EQ(device->applyKLPXSettings(single), 0);
    EXPECT_EQ(static_cast<std::string>(sensor.LastParams("QRVXMLsetKLPXSettings")[11]), "0#447");
}

TEST_F(Vqs5Device, HeartbeatAnswersWhileLoggedOn)
{
    EXPECT_EQ(device->heartbeat(), 0);
    device->disconnectDevice();
    EXPECT_NE(device->heartbeat(), 0) << "the sensor no longer knows this PC";
    EXPECT_EQ(sensor.Calls(), (std::vector<std::string>{"QRVXMLHeartbeat", "QRVXMLDisconnectSD", "QRVXMLHeartbeat"}));
}

TEST_F(Vqs5DeviceErrors, SegmentTextsOfTheReadAreCheckedAgainstTheCount)
{
    // Builds 451 pairs, 0#1#1#1 and on, which the read refuses with 3 even though the count
    // agrees.
    std::string pairs451;
    for (int i = 0; i < 451; ++i)
        pairs451 += (i ? "#" : "") + std::to_string(i) + "#1";
    // Empty fields between separators are skipped (#0##10# reads as 0#10); an odd number of values
    // or a non-number gives code 2; fewer pairs than the count, an empty text or the 451 pairs
    // give 3, keeping the pairs that did parse.
    struct Case {
        std::string text;
        int count;
        int code;
        Segments segments;
    } cases[] = {
        {"0#10#10#20", 2, 0, {{10, 0}, {20, 10}}},
        {"#0##10#", 1, 0, {{10, 0}}},
        {"0#10#10", 2, 2, {}},
        {"0#ten", 1, 2, {}},
        {"0#10", 2, 3, {{10, 0}}},
        {"", 0, 3, {}},
        {pairs451, 451, 3, {}},
    };
    for (const Case& c : cases) {
        // Only the first 20 characters name the case, keeping the 451-pair text out of the trace.
        SCOPED_TRACE(c.text.substr(0, 20));
        sensor.methods->ScriptSegmentText(c.text, c.count);
        // The port sits before the segment text in the reply and the reply byte after it, so these
        // two values show where a code-3 read stopped storing.
        sensor.methods->UpdateState([](sensorsim::ProcessInterfaceState& s) {
            s.tcpPort = 50033;
            s.replyControlByte = true;
        });
        KLPXSettings read;
        EXPECT_EQ(device->getKLPXSettings(read), c.code);
        if (c.code == 0) {
            EXPECT_EQ(read.segmentList, c.segments);
        }
        if (c.code == 3) {
            EXPECT_EQ(read.tcpPort, 50033) << "positions up to the text are stored";
            EXPECT_EQ(read.segmentCount, c.count);
            EXPECT_FALSE(read.replyControlByte) << "positions after the text are not read";
            if (!c.segments.empty()) {
                EXPECT_EQ(read.segmentList, c.segments);
            }
        }
    }
}

TEST_F(Vqs5DeviceErrors, ReadAndWriteTurnEveryFailureIntoItsCode)
{
    KLPXSettings read;
    sensor.methods->ScriptStatus("QRVXMLgetKLPXSettings", 5);
    // Unlike the 2D family, a status from the 3D read is not passed through: 5 becomes 4, and
    // wrong types and a fault both give 2.
    EXPECT_EQ(device->getKLPXSettings(read), 4);
    sensor.methods->ScriptWrongTypes("QRVXMLgetKLPXSettings");
    EXPECT_EQ(device->getKLPXSettings(read), 2);
    sensor.sim.ScriptResult("QRVXMLgetKLPXSettings", -100);
    EXPECT_EQ(device->getKLPXSettings(read), 2) << "a fault is no array";

    KLPXSettings written = EthIpRecord();
    EXPECT_EQ(device->applyKLPXSettings(written), 0);
    written.protocolVersion = 6;
    // Version 6 goes out as 7; the refusal is code 1, and the stored version stays at the 3 from
    // the previous write.
    EXPECT_EQ(device->applyKLPXSettings(written), 1) << "the sensor refuses protocol version 7";
    EXPECT_EQ(sensor.methods->State().protocolVersion, 3);
    sensor.methods->ScriptWrongTypes("QRVXMLsetKLPXSettings");
    // Assigning a fresh record first puts the version back to 2, so only the wrong types can fail
    // this write.
    EXPECT_EQ(device->applyKLPXSettings(written = EthIpRecord()), 2);

    sensor.sim.Stop();
    EXPECT_EQ(device->getKLPXSettings(read), 1);
    EXPECT_EQ(device->applyKLPXSettings(written), 1);
}

TEST_F(Vqs5DeviceErrors, OneDroppedConnectionIsBridgedByAFreshOne)
{
    // The library sends a request once more when a kept-open connection
    // turns out closed before any answer.
    sensor.sim.ScriptDrop("QRVXMLgetKLPXSettings");
    KLPXSettings read;
    EXPECT_EQ(device->getKLPXSettings(read), 0);
    // The count of 2 shows the dropped request was sent a second time, and the heartbeat after it
    // shows the connection still works.
    EXPECT_EQ(sensor.sim.CallCount("QRVXMLgetKLPXSettings"), 2);
    EXPECT_EQ(device->heartbeat(), 0);
}

TEST_F(Vqs5DeviceFormat, FormatTextTravelsWithItsLengthAndIsBoundedByTheData)
{
    std::string text = "\xEF\xBB\xBF<KLPXFormatDefinition/>";
    ASSERT_EQ(device->applyKLPXFormatString(text), 0);
    XmlRpc::XmlRpcValue params = sensor.LastParams("QRVXMLsetKLPXFormatString");
    // The first parameter is the byte length of the text, its three leading bytes included.
    EXPECT_EQ(static_cast<int>(params[0]), static_cast<int>(text.size()));
    EXPECT_EQ(sensor.methods->State().formatDefinition, text);

    std::string read;
    ASSERT_EQ(device->getKLPXFormatString(read), 0);
    EXPECT_EQ(read, text);

    // The stated length is capped by the bytes actually sent: 1 << 30 gives the whole text, 3 its
    // first three bytes, and -4 an empty string that still replaces "old".
    struct Case {
        int statedLength;
        std::string expected;
    } lengths[] = {{1 << 30, text}, {3, text.substr(0, 3)}, {-4, ""}};
    for (const Case& c : lengths) {
        sensor.methods->ScriptFormatLength(c.statedLength);
        std::string bounded = "old";
        EXPECT_EQ(device->getKLPXFormatString(bounded), 0);
        EXPECT_EQ(bounded, c.expected) << c.statedLength;
    }

    sensor.methods->ScriptStatus("QRVXMLgetKLPXFormatString", 2);
    // The format read turns status 2 into 1 and wrong types into 2; the format write returns 1 and
    // 2 for its status 1 and its wrong types.
    EXPECT_EQ(device->getKLPXFormatString(read), 1);
    sensor.methods->ScriptWrongTypes("QRVXMLgetKLPXFormatString");
    EXPECT_EQ(device->getKLPXFormatString(read), 2);
    sensor.methods->ScriptStatus("QRVXMLsetKLPXFormatString", 1);
    EXPECT_EQ(device->applyKLPXFormatString(text), 1);
    sensor.methods->ScriptWrongTypes("QRVXMLsetKLPXFormatString");
    EXPECT_EQ(device->applyKLPXFormatString(text), 2);
}

TEST_F(Vqs5DeviceRestart, RestartIsAcceptedWhenTheSensorSaysSoOrDropsTheConnection)
{
    EXPECT_EQ(device->restartSensor(), 0);
    sensor.methods->ScriptStatus("QRVXMLSensorReset", 3);
    // A restart status is passed through (3 stays 3), a fault gives 1, and a dropped connection
    // counts as an accepted restart.
    EXPECT_EQ(device->restartSensor(), 3);
    sensor.sim.ScriptResult("QRVXMLSensorReset", -100);
    EXPECT_EQ(device->restartSensor(), 1) << "a fault refuses the restart";
    sensor.sim.ScriptDrop("QRVXMLSensorReset");
    EXPECT_EQ(device->restartSensor(), 0);
}
