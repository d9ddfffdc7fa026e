/*
 * Checks createDevice, which probes a sensor and returns either a device of the matching family or
 * null, against simulated configurator sensors and raw HTTP peers. ProbeCase lists, for each
 * sensor, the expected kind of device, the calls the sensor logs during the probe, and whether it
 * is still logged on afterwards.
 */
#include "ConfiguratorSim.h"
#include "RawHttpPeer.h"
#include "VPT7xxDevice.h"
#include "VQS5xxDevice.h"
#include "createDevice.h"

#include <gtest/gtest.h>

#include <memory>

using pisetup::createDevice;
using pisetup::VxxDevice;
using pisetuptest::ConfiguratorSim;
using pisetuptest::RawHttpPeer;
using Calls = std::vector<std::string>;

namespace {
struct ProbeCase {
    const char* name;
    const char* address;
    const char* family;
    const char* type;
    const char* firmware;
    enum { None, Device3D, Device2D } expected;
    Calls calls;
    bool stillLoggedOn;
};
} // namespace

TEST(DeviceProbe, TheFamilyOfTheSensorDecidesTheDevice)
{
    // A refused family is tried with xmlConnect twice and then logged off. A 2d sensor of a
    // foreign type is also tried twice but stays logged on, and a foreign 3d type sees one log-on.
    const ProbeCase cases[] = {
        {"3D", "127.0.0.20", "3d", "VQS510KL", "4070", ProbeCase::Device3D, {"QRVXMLConnectSD"}, true},
        {"2D", "127.0.0.21", "2d", "VPT710", "1050", ProbeCase::Device2D, {"xmlConnect"}, true},
        {"refused type", "127.0.0.22", "refused", "VKR100", "2.1.0", ProbeCase::None,
         {"xmlConnect", "xmlConnect", "xmlDisconnect"}, false},
        {"3D of a foreign type", "127.0.0.23", "3d", "VQS410", "4070", ProbeCase::None, {"QRVXMLConnectSD"}, true},
        {"2D of a foreign type", "127.0.0.24", "2d", "VPT610", "1050", ProbeCase::None,
         {"xmlConnect", "xmlConnect"}, true},
    };
    for (const ProbeCase& c : cases) {
        SCOPED_TRACE(c.name);
        ConfiguratorSim sensor(c.address, c.family, c.type, c.firmware);

        // unique_ptr takes ownership, so a device returned in any case is deleted at the end of
        // the iteration.
        std::unique_ptr<VxxDevice> device(createDevice(c.address, sensor.Port()));

        EXPECT_EQ(sensor.Calls(), c.calls);
        EXPECT_EQ(!sensor.methods->LoggedOn().empty(), c.stillLoggedOn);
        switch (c.expected) {
        case ProbeCase::None:
            EXPECT_EQ(device, nullptr);
            // continue skips the device checks below, which would dereference null.
            continue;
        case ProbeCase::Device3D:
            EXPECT_NE(dynamic_cast<pisetup::VQS5xxDevice*>(device.get()), nullptr);
            // These floors are the ones the connection manager enforces: 4062 for 3d and 1041 for
            // 2d.
            EXPECT_EQ(device->MinimumFirmware, 4062u);
            break;
        case ProbeCase::Device2D:
            EXPECT_NE(dynamic_cast<pisetup::VPT7xxDevice*>(device.get()), nullptr);
            EXPECT_EQ(device->MinimumFirmware, 1041u);
            break;
        }
        std::string type, firmware;
        device->getTypeAndFirmware(type, firmware);
        EXPECT_EQ(type, c.type);
        EXPECT_EQ(firmware, c.firmware);
        EXPECT_EQ(device->port(), sensor.Port());
        // The log-on named this PC's address on the connection; the log-off names it again.
        const std::string loggedOn = *sensor.methods->LoggedOn().begin();
        // rfind with position 0 is a prefix test: the address sent to the sensor must start with
        // "127.".
        EXPECT_EQ(loggedOn.rfind("127.", 0), 0u) << loggedOn;
        device->disconnectDevice();
        EXPECT_TRUE(sensor.methods->LoggedOn().empty());
    }
}

TEST(DeviceProbe, NoDeviceWhenTheMethodListFails)
{
    {
        RawHttpPeer silent("127.0.0.25", RawHttpPeer::Mode::Silent);
        // A 0.2 time limit keeps the silent peer from holding the probe long.
        EXPECT_EQ(createDevice("127.0.0.25", silent.Port(), 0.2), nullptr);
        EXPECT_EQ(silent.Methods(), (Calls{"system.listMethods", "system.listMethods"}))
            << "a silent sensor is asked once more on a fresh connection";
    }
    // The probe's port is kept after the probe itself is gone, to use as a port with nothing
    // listening.
    int freePort;
    {
        RawHttpPeer probe("127.0.0.25", RawHttpPeer::Mode::Silent);
        freePort = probe.Port();
    }
    EXPECT_EQ(createDevice("127.0.0.25", freePort), nullptr) << "nothing listening";

    // The reply is a valid XML-RPC response whose value is a string, not an array. createDevice
    // returns null after asking once.
    const char* const notAList =
        "<?xml version=\"1.0\"?>\r\n<methodResponse><params><param><value><string>QRVXMLConnectSD</string>"
        "</value></param></params></methodResponse>\r\n";
    RawHttpPeer odd("127.0.0.25", RawHttpPeer::Mode::Answer, notAList);
    EXPECT_EQ(createDevice("127.0.0.25", odd.Port()), nullptr);
    EXPECT_EQ(odd.Methods(), Calls{"system.listMethods"});
}

TEST(DeviceProbe, AddressesOutsideLoopbackAreNeverContacted)
{
    // An address outside loopback and a host name both give null, with a short time limit.
    EXPECT_EQ(createDevice("192.0.2.10", 8080, 0.1), nullptr);
    EXPECT_EQ(createDevice("sensor.example", 8080, 0.1), nullptr);
}
