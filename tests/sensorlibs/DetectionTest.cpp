/*
 * Starts four simulated sensors at hosts 2 to 5 of the test loopback network and drives the
 * velbordetect functions against them: adding and clearing zones, scanning, stopping, asking one
 * address and finding an address by its MAC. A scan reports to a MessageSink: each found sensor
 * arrives as a record holding a T_FoundSensor's bytes, and the end arrives as a message under the
 * second id passed to StartScanning. The zone list and the running scan persist in the library
 * across calls, so SetUp clears the zones before the sensors start and TearDown stops any scan and
 * clears them again.
 */
#include "LoopbackAddress.h"
#include "SimSensor.h"
#include "TestEnvironment.h"
#include "VqsWire.h"
#include "velbordetect.h"

#include "SimFixture.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <cstring>
#include <set>

namespace {

// Copies each record's bytes into a T_FoundSensor and collects its address text; the set keeps one
// copy of a sensor reported twice.
std::set<std::string> FoundAddresses(const MessageSink& sink)
{
    std::set<std::string> found;
    for (const auto& record : sink.records) {
        T_FoundSensor sensor;
        std::memcpy(&sensor, record.data(), sizeof sensor);
        found.insert(sensorwire::TextOf(sensor.IPAddress));
    }
    return found;
}

// An address of this process's own zone.
std::string Host(int host)
{
    return testsupport::TestLoopbackNet().toStdString() + std::to_string(host);
}

} // namespace

class DetectionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Clears first, so a zone left behind by an earlier test cannot widen this test's scan.
        VelborDetect_CleanSubnetList();
        for (int host = 2; host <= 5; ++host) {
            sensorsim::SimOptions options;
            options.address = Host(host);
            auto sensor = std::make_unique<sensorsim::SimSensor>(options);
            // An ASSERT inside SetUp stops the test if any simulator fails to start.
            ASSERT_EQ(sensor->Start(), 0);
            // Each simulator is named "Scan n" after its host number, so the name returned for an
            // address can be checked.
            sensor->UpdateState([host](sensorsim::SimState& state) { state.name = "Scan " + std::to_string(host); });
            sensors.push_back(std::move(sensor));
        }
    }
    void TearDown() override
    {
        VelborDetect_StopScanning();
        VelborDetect_CleanSubnetList();
    }

    // The simulators live until the fixture is destroyed, after TearDown has stopped the scan.
    std::vector<std::unique_ptr<sensorsim::SimSensor>> sensors;
    MessageSink sink;
};

TEST_F(DetectionTest, ZonesAreCheckedWhenAdded)
{
    struct Case {
        const char* address;
        const char* mask;
        int expected;
    };
    const Case cases[] = {
        {"127.0.0.0", "255.255.255.0", velbordetect::kZoneAccepted},
        {"192.168.0.0", "255.255.255.0", velbordetect::kAddressRefused}, // outside loopback while the tests run
        {"127.0.0.0", "255.0.255.0", velbordetect::kNetmaskRefused},
        {"127.0.0.0", "banana", velbordetect::kNetmaskRefused},
        {"127.0.0.300", "255.255.255.0", velbordetect::kAddressRefused},
        {"127.0.0.0", "255.0.0.0", velbordetect::kZoneTooLarge},
    };
    for (const Case& c : cases)
        EXPECT_EQ(VelborDetect_AddSubnet(c.address, c.mask), c.expected) << c.address << " " << c.mask;
}

TEST_F(DetectionTest, NetworkAddressOfAZone)
{
    // 16 bytes hold the longest dotted address, 15 characters, plus its terminator.
    char out[16];
    ASSERT_EQ(VelborDetect_GetNetworkIP("192.168.0.10", "255.255.255.0", out), 0);
    EXPECT_STREQ(out, "192.168.0.0");
    ASSERT_EQ(VelborDetect_GetNetworkIP("127.0.7.200", "255.255.0.0", out), 0);
    EXPECT_STREQ(out, "127.0.0.0");
    EXPECT_NE(VelborDetect_GetNetworkIP("x", "255.255.0.0", out), 0);
    // When the address cannot be parsed, the output is left as an empty string.
    EXPECT_STREQ(out, "");
}

TEST_F(DetectionTest, ScanFindsEverySensorOfTheZoneAndEnds)
{
    ASSERT_EQ(VelborDetect_AddSubnet(Host(0).c_str(), "255.255.255.0"), 0);
    // 4900 and 4901 are the ids the scan posts under, records under the first and the end under
    // the second.
    ASSERT_EQ(VelborDetect_StartScanning(&sink, 4900, 4901), 0);
    // Waits up to 10 seconds for exactly one end message.
    ASSERT_TRUE(testsupport::WaitFor([&] { return sink.Count(4901) == 1; }, 10000));
    const std::set<std::string> found = FoundAddresses(sink);
    // Only hosts 2 to 5 run a simulator, so the found set must be exactly those four addresses.
    EXPECT_EQ(found, (std::set<std::string>{Host(2), Host(3), Host(4), Host(5)}));
    EXPECT_EQ(sink.messages.back().first, 4901) << "the end comes last";
    T_FoundSensor sensor;
    std::memcpy(&sensor, sink.records.front().data(), sizeof sensor);
    EXPECT_STREQ(sensor.SensorType, "VQS");
    EXPECT_GT(sensor.XMLRPCPort, 0);
    EXPECT_GT(sensor.VideoPort, 0);
}

TEST_F(DetectionTest, AZoneOfTheLargestSizeIsScannedToItsEnd)
{
    // The 4096 hosts of the widest zone the library takes, this process's
    // sensors among them: the probes go out paced, the answers that come
    // meanwhile are kept, and the scan ends.
    char network[16] = {};
    ASSERT_EQ(VelborDetect_GetNetworkIP(Host(0).c_str(), "255.255.240.0", network), 0);
    ASSERT_EQ(VelborDetect_AddSubnet(network, "255.255.240.0"), 0);
    ASSERT_EQ(VelborDetect_StartScanning(&sink, 4900, 4901), 0);
    ASSERT_TRUE(testsupport::WaitFor([&] { return sink.Count(4901) == 1; }, 30000));
    const std::set<std::string> found = FoundAddresses(sink);
    for (int host = 2; host <= 5; ++host)
        EXPECT_EQ(found.count(Host(host)), 1u) << Host(host);
    EXPECT_EQ(sink.messages.back().first, 4901);
    EXPECT_EQ(sink.messages.back().second, 0) << "a scan that ran to its end ends with 0";
}

TEST_F(DetectionTest, ScanWithoutZonesDoesNotStart)
{
    EXPECT_EQ(VelborDetect_StartScanning(&sink, 4900, 4901), velbordetect::kNoZones);
    ASSERT_EQ(VelborDetect_AddSubnet("127.0.0.0", "255.255.255.0"), 0);
    ASSERT_EQ(VelborDetect_CleanSubnetList(), 0);
    EXPECT_EQ(VelborDetect_StartScanning(&sink, 4900, 4901), velbordetect::kNoZones);
}

TEST_F(DetectionTest, StoppedScanPostsNoEnd)
{
    // A zone of 4096 addresses, so the scan is still running at the second start and at the stop.
    ASSERT_EQ(VelborDetect_AddSubnet("127.0.16.0", "255.255.240.0"), 0);
    ASSERT_EQ(VelborDetect_StartScanning(&sink, 4900, 4901), 0);
    // A second start while a scan runs is refused with kScanRunning rather than starting another.
    EXPECT_EQ(VelborDetect_StartScanning(&sink, 4900, 4901), velbordetect::kScanRunning);
    EXPECT_EQ(VelborDetect_StopScanning(), 0);
    // The stop waits for the scan's end, so whatever the scan posted is queued.
    QCoreApplication::sendPostedEvents();
    // A stopped scan posts no end message.
    EXPECT_EQ(sink.Count(4901), 0);
    EXPECT_EQ(VelborDetect_StopScanning(), 0) << "nothing runs any more";
}

TEST_F(DetectionTest, SensorInformationOfAnAddress)
{
    T_FoundSensor record{};
    ASSERT_EQ(VelborDetect_GetSensorInfo(Host(3).c_str(), &record), 0);
    EXPECT_STREQ(record.SensorType, "VQS");
    EXPECT_STREQ(record.Name, "Scan 3");
    EXPECT_EQ(sensorwire::TextOf(record.IPAddress), Host(3));
    // sensors[1] is the simulator at host 3, because the hosts start at 2.
    EXPECT_EQ(record.XMLRPCPort, sensors[1]->XmlRpcPort());
    T_FoundSensor none{};
    // Host 77 runs no simulator, so the call returns kNoAnswer and leaves the record empty.
    EXPECT_EQ(VelborDetect_GetSensorInfo(Host(77).c_str(), &none), velbordetect::kNoAnswer);
    EXPECT_STREQ(none.SensorType, "");
    // An address outside the loopback network is refused before any query.
    EXPECT_EQ(VelborDetect_GetSensorInfo("10.0.0.1", &none), velbordetect::kAddressRefused);
}

TEST_F(DetectionTest, MacAddressLeadsToTheSensorAddress)
{
    char ip[256], mask[256];
    // The simulated sensor's MAC address ends in the three low bytes of its address.
    const QStringList bytes = QString::fromStdString(Host(4)).split(QLatin1Char('.'));
    // Writes the host's last three address parts as two-digit lower-case hexadecimal joined by
    // dashes, so an address a.1.2.4 gives 00-50-c2-01-02-04.
    const std::string mac = QStringLiteral("00-50-c2-%1-%2-%3")
                                .arg(bytes[1].toInt(), 2, 16, QLatin1Char('0'))
                                .arg(bytes[2].toInt(), 2, 16, QLatin1Char('0'))
                                .arg(bytes[3].toInt(), 2, 16, QLatin1Char('0'))
                                .toStdString();
    // Host(99) with the mask gives the zone that is searched; the sensor's address and mask are
    // written into ip and mask.
    ASSERT_EQ(VelborDetect_MAC2IP(mac.c_str(), Host(99).c_str(), "255.255.255.0", ip, mask), 0);
    EXPECT_EQ(std::string(ip), Host(4));
    EXPECT_STREQ(mask, "255.255.255.0");
    // No simulator has a MAC ending in 44, so the result is kNotFound and ip is left empty.
    EXPECT_EQ(VelborDetect_MAC2IP("00:50:C2:00:00:44", Host(99).c_str(), "255.255.255.0", ip, mask),
              velbordetect::kNotFound);
    EXPECT_STREQ(ip, "");
    // A zone outside the loopback network is refused before any search.
    EXPECT_EQ(VelborDetect_MAC2IP("00:50:C2:00:00:04", "192.168.0.1", "255.255.255.0", ip, mask),
              velbordetect::kAddressRefused);
}
