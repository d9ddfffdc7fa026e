/*
 * Drives VXXDeviceConnectionManager against simulated configurator sensors on loopback addresses.
 * Each signal it emits is turned into one text line by SignalRecorder, so a whole sequence is
 * compared at once. The sim's call log shows which sensor methods were sent and in what order.
 * ConnectedManager hands a test a manager that is already connected, with both logs emptied, so
 * the test sees only its own traffic. The tests cover connect order, firmware floors, unreachable
 * peers, heartbeat loss, reads and writes of settings and format, reboot, and state kept across a
 * sim restart. The parameterized ConfiguratorFaults suite repeats a cut connection and a stopped
 * sensor for each configurator call.
 */
#include "ConfiguratorSim.h"
#include "LoopbackAddress.h"
#include "RawHttpPeer.h"
#include "TestEnvironment.h"
#include "VXXDeviceConnectionManager.h"

#include <QDir>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

using pisetuptest::ConfiguratorSim;
using pisetuptest::RawHttpPeer;
using Calls = std::vector<std::string>;

// Readable failure messages.
void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace {
// Every signal of the manager, in the order it came, as one line of text.
struct SignalRecorder {
    // The settings and format payloads are kept in fields of their own, because their lines only
    // name the signal.
    explicit SignalRecorder(VXXDeviceConnectionManager& manager)
    {
        using M = VXXDeviceConnectionManager;
        QObject::connect(&manager, &M::connectionFault, [this](QString m) { Add("fault " + m); });
        QObject::connect(&manager, &M::connected, [this](QString t, QString f) { Add("connected " + t + " " + f); });
        QObject::connect(&manager, &M::disconnected, [this] { Add("disconnected"); });
        // qOverload picks the signal that takes KLPXSettings&. The name updateKLPXSettings is also
        // used for the argument-less request that the tests call directly.
        QObject::connect(&manager, qOverload<KLPXSettings&>(&M::updateKLPXSettings), [this](KLPXSettings& s) {
            settings = s;
            Add("settings");
        });
        // Same as above: qOverload selects the signal overload that carries the format text.
        QObject::connect(&manager, qOverload<QString&>(&M::updateKLPXFormatDefinition), [this](QString& f) {
            format = f;
            Add("format");
        });
        QObject::connect(&manager, &M::invalidParameter, [this](QString m) { Add("invalid " + m); });
    }
    void Add(const QString& line) { lines << line; }

    QStringList lines;
    KLPXSettings settings;
    QString format;
};

// A manager connected to a simulated sensor of its own; the recorder starts
// empty after the connect.
struct ConnectedManager {
    // sensor is declared first, so it is built before the manager connects to it and destroyed
    // after the manager. Clearing the lines and the call log after connect hides the connect's own
    // traffic from the test.
    ConnectedManager(const char* address, const char* family) : sensor(address, family)
    {
        manager.connect(sensor.address, sensor.Port());
        // Throwing stops the test at once instead of letting it check a manager that never
        // connected.
        if (!manager.isConnected())
            throw std::runtime_error("not connected");
        record.lines.clear();
        sensor.sim.ClearCallLog();
    }
    ConfiguratorSim sensor;
    VXXDeviceConnectionManager manager;
    SignalRecorder record{manager};
};

// The probe goes out of scope on return, and the tests use its port as one with nothing listening.
int FreePort(const char* address)
{
    RawHttpPeer probe(address, RawHttpPeer::Mode::Silent);
    return probe.Port();
}
} // namespace

TEST(ConnectionManager, ConnectSendsTypeThenSettingsThenFormatAndStartsTheHeartbeat)
{
    // The sensor is given TCP port 50012 and a format held as raw bytes. The test expects that
    // format to reach the signal as a QString starting with QChar 0xFEFF.
    ConfiguratorSim sensor("127.0.0.50", "3d", "VQS510KL", "4062");
    sensor.methods->UpdateState([](sensorsim::ProcessInterfaceState& s) {
        s.tcpPort = 50012;
        s.formatDefinition = "\xEF\xBB\xBF<a>\xC3\xA4</a>";
    });
    VXXDeviceConnectionManager manager;
    SignalRecorder record(manager);
    QSignalSpy connected(&manager, &VXXDeviceConnectionManager::connected);

    manager.connect(sensor.address, sensor.Port());

    // The order is fixed: connected first, then the settings read, then the format read.
    EXPECT_EQ(record.lines, (QStringList{"connected VQS510KL 4062", "settings", "format"}));
    ASSERT_EQ(connected.count(), 1);
    EXPECT_EQ(connected.at(0).at(0).toString(), QStringLiteral("VQS510KL"));
    EXPECT_EQ(record.settings.tcpPort, 50012);
    EXPECT_EQ(record.format, QString(QChar(0xFEFF)) + QStringLiteral("<a>\u00E4</a>"));
    EXPECT_TRUE(manager.isConnected());
    EXPECT_TRUE(manager.isHeartbeatRunning());
    // The first heartbeat goes out right after log-on and before both reads.
    EXPECT_EQ(sensor.Calls(), (Calls{"QRVXMLConnectSD", "QRVXMLHeartbeat", "QRVXMLgetKLPXSettings",
                                     "QRVXMLgetKLPXFormatString"}));

    // Two heartbeat calls prove the timer fired at least once after the first beat sent during
    // connect.
    ASSERT_TRUE(testsupport::WaitFor([&] { return sensor.sim.CallCount("QRVXMLHeartbeat") >= 2; }))
        << "the heartbeat timer ticks";
    manager.disconnect();
    EXPECT_EQ(record.lines.back(), QStringLiteral("disconnected"));
    EXPECT_FALSE(manager.isHeartbeatRunning());
    // An empty log-on set shows that disconnect logs the PC off the sensor.
    EXPECT_TRUE(sensor.methods->LoggedOn().empty());
}

// The floors are 4062 for 3d and 1041 for 2d, so 4061 and 1040 fall one below them. A firmware
// text that is not a plain positive number ("40x2", "-4070") is refused as well.
TEST(ConnectionManager, FirmwareBelowTheFamilyMinimumIsRefusedAndLoggedOff)
{
    struct Case {
        const char* address;
        const char* family;
        const char* type;
        const char* firmware;
        bool accepted;
    } cases[] = {
        {"127.0.0.51", "3d", "VQS510KL", "4061", false}, {"127.0.0.51", "3d", "VQS510KL", "4062", true},
        {"127.0.0.51", "2d", "VPT710", "1040", false},   {"127.0.0.51", "2d", "VPT710", "1041", true},
        {"127.0.0.51", "3d", "VQS510KL", "40x2", false}, {"127.0.0.51", "3d", "VQS510KL", "-4070", false},
    };
    VXXDeviceConnectionManager manager;
    SignalRecorder record(manager);
    // One address serves every case because each sim is destroyed at the end of its iteration. One
    // manager serves every case, so each case also shows that the previous connect left it ready.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.family) + " " + c.firmware);
        ConfiguratorSim sensor(c.address, c.family, c.type, c.firmware);
        record.lines.clear();

        manager.connect(sensor.address, sensor.Port());

        if (c.accepted) {
            EXPECT_EQ(record.lines.value(0), QStringLiteral("connected %1 %2").arg(c.type, c.firmware));
            manager.disconnect();
            continue;
        }
        // The message puts the firmware first and the type second; for example, "4061" and the
        // case's type give "Invalid Firmware version: 4061 ( type ) ".
        EXPECT_EQ(record.lines,
                  QStringList{QStringLiteral("fault Invalid Firmware version: %1 ( %2 ) ").arg(c.firmware, c.type)});
        EXPECT_FALSE(manager.isConnected());
        EXPECT_FALSE(manager.isHeartbeatRunning());
        EXPECT_TRUE(sensor.methods->LoggedOn().empty()) << "the refused sensor was logged off";
    }
}

TEST(ConnectionManager, NothingAnsweringGivesMessage100)
{
    VXXDeviceConnectionManager manager;
    SignalRecorder record(manager);
    // This port has no listener, so the connect fails without an answer.
    manager.connect("127.0.0.52", FreePort("127.0.0.52"));
    // Without a port argument the manager uses its own default. The expected lines show that
    // nothing answers there on this address either.
    manager.connect("127.0.0.52");
    EXPECT_EQ(record.lines, (QStringList{"fault [100] Connection to the device could not be established",
                                         "fault [100] Connection to the device could not be established"}));
    EXPECT_FALSE(manager.isConnected());
}

TEST(ConnectionManager, ReceiverThatEndsTheConnectionDuringConnectedStopsEverythingElse)
{
    ConfiguratorSim sensor("127.0.0.53", "3d", "VQS520", "4070");
    VXXDeviceConnectionManager manager;
    SignalRecorder record(manager);
    // DirectConnection runs the disconnect inside the emit of connected, before connect returns.
    QObject::connect(&manager, &VXXDeviceConnectionManager::connected, &manager,
                     [&] { manager.disconnect(); }, Qt::DirectConnection);

    manager.connect(sensor.address, sensor.Port());

    EXPECT_EQ(record.lines, (QStringList{"connected VQS520 4070", "disconnected"}));
    EXPECT_FALSE(manager.isHeartbeatRunning());
    // Only log-on and log-off reach the sensor: connect checks its state after emitting connected
    // and skips the heartbeat and both reads.
    EXPECT_EQ(sensor.Calls(), (Calls{"QRVXMLConnectSD", "QRVXMLDisconnectSD"}));
}

TEST(ConnectionManager, LostSensorIsNoticedAtTheNextHeartbeat)
{
    ConnectedManager connected("127.0.0.54", "2d");
    auto& sensor = connected.sensor;
    auto& manager = connected.manager;
    auto& record = connected.record;

    // Stopping the sim leaves it to the heartbeat timer to notice. WaitFor spins until any signal
    // arrives.
    sensor.sim.Stop();
    ASSERT_TRUE(testsupport::WaitFor([&] { return !record.lines.isEmpty(); }));

    // disconnected comes before fault 300, so a receiver of the fault already sees the manager as
    // disconnected.
    EXPECT_EQ(record.lines, (QStringList{"disconnected", "fault [300] Connection to the device lost."}));
    EXPECT_FALSE(manager.isConnected());
    EXPECT_FALSE(manager.isHeartbeatRunning());
}

TEST(ConnectionManager, EveryRequestWithoutAConnectionHasItsMessage)
{
    VXXDeviceConnectionManager manager;
    SignalRecorder record(manager);
    KLPXSettings settings;
    QString format = QStringLiteral("<x/>");

    manager.disconnect();
    manager.heartbeat_update();
    manager.setKLPXSettings(settings);
    manager.updateKLPXSettings();
    manager.updateKLPXFormatDefinition();
    manager.setKLPXFormat(format);
    manager.rebootSensor();

    // Each request has its own number: disconnect 200, heartbeat 301, setKLPXSettings 400. The two
    // reads, the format write and the reboot all give 600 with the same text.
    EXPECT_EQ(record.lines, (QStringList{"fault [200] Not connected", "fault [301] No connection",
                                         "fault [400] Not connected", "fault [600] The device is not connected",
                                         "fault [600] The device is not connected",
                                         "fault [600] The device is not connected",
                                         "fault [600] The device is not connected"}));
}

// Both families refuse what must never reach a sensor before anything is
// sent, and say why; a sensor's own refusal keeps its number alone. A call
// the sensor refuses (its fault answer) is told with the sensor's code, and
// told apart from an answer that could not be read; the number stays the
// device's in both.
TEST(ConnectionManager, SettingsWritesAnswerWithTheRecordOrMessage401)
{
    // Refused writes come through invalidParameter, not connectionFault, so their lines start with
    // "invalid".
    const QString refused = QStringLiteral("invalid [401] Problems while applying the process interface settings: ");
    struct Family {
        const char* address;
        const char* family;
        const char* write;
        int sensorStatusCode; // what the device makes of the sensor's status 6
        const char* unreadableCode; // and of an answer without a status
    };
    // Each family gets its own address, and the write method that the scripted faults target
    // differs between the families.
    for (const Family& f : {Family{"127.0.0.55", "2d", "xmlSetKlpxTcpConfig", 6, "3"},
                            Family{"127.0.0.56", "3d", "QRVXMLsetKLPXSettings", 1, "2"}}) {
        SCOPED_TRACE(f.family);
        ConnectedManager connected(f.address, f.family);
        auto& sensor = connected.sensor;
        auto& manager = connected.manager;
        auto& record = connected.record;
        // The port before the writes lets the test show that locally refused writes leave the
        // sensor's state untouched.
        const int portBefore = sensor.methods->State().tcpPort;

        KLPXSettings settings = record.settings;
        // Using the sensor's own XML-RPC port as the TCP port is refused before sending, with
        // Error 4. Port 0 is refused with Error 5, since 1 to 65535 is the allowed range.
        settings.tcpPort = sensor.Port();
        manager.setKLPXSettings(settings);
        EXPECT_EQ(record.lines, QStringList{refused + "Error: 4 (the TCP/IP port is the sensor's XML-RPC port)"});
        settings.tcpPort = 0;
        manager.setKLPXSettings(settings);
        EXPECT_EQ(record.lines.value(1), refused + "Error: 5 (the TCP/IP port must be 1 to 65535)");
        EXPECT_TRUE(sensor.Calls().empty()) << "nothing was sent";
        EXPECT_EQ(sensor.methods->State().tcpPort, portBefore);
        EXPECT_TRUE(manager.isHeartbeatRunning()) << "the connection stays up";

        record.lines.clear();
        settings.tcpPort = 50044;
        // The sensor answers this write with status 6. The device layer turns it into
        // sensorStatusCode: 6 stays 6 for 2d and becomes 1 for 3d.
        sensor.methods->ScriptStatus(f.write, 6);
        manager.setKLPXSettings(settings);
        EXPECT_EQ(record.lines, QStringList{refused + "Error: " + QString::number(f.sensorStatusCode)});

        record.lines.clear();
        // -5007 comes back as a fault answer, while ScriptWrongTypes makes the answer unreadable.
        // Both give unreadableCode, and only the text in brackets tells them apart.
        sensor.sim.ScriptResult(f.write, -5007);
        manager.setKLPXSettings(settings);
        sensor.methods->ScriptWrongTypes(f.write);
        manager.setKLPXSettings(settings);
        const QString unreadable = refused + "Error: " + f.unreadableCode;
        EXPECT_EQ(record.lines, (QStringList{unreadable + " (the sensor refused the call with code -5007)",
                                             unreadable + " (the sensor's answer could not be read)"}));

        record.lines.clear();
        // The scripted answers covered one call each, so this unchanged write now goes through.
        manager.setKLPXSettings(settings);
        EXPECT_EQ(record.lines, QStringList{"settings"});
        EXPECT_TRUE(record.settings.active) << "the record sent on is the one the device changed";
        EXPECT_EQ(record.settings.tcpPort, 50044);

        record.lines.clear();
        // A fresh read confirms that the sensor itself stored 50044, not just the manager's copy.
        manager.updateKLPXSettings();
        EXPECT_EQ(record.lines, QStringList{"settings"});
        EXPECT_EQ(record.settings.tcpPort, 50044) << "read back from the sensor";
    }
}

TEST(ConnectionManager, FailedReadsStopTheHeartbeatButKeepTheDeviceUntilTheNextConnect)
{
    ConnectedManager connected("127.0.0.56", "3d");
    auto& sensor = connected.sensor;
    auto& manager = connected.manager;
    auto& record = connected.record;

    // Status 1 makes each read fail.
    sensor.methods->ScriptStatus("QRVXMLgetKLPXSettings", 1);
    manager.updateKLPXSettings();
    sensor.methods->ScriptStatus("QRVXMLgetKLPXFormatString", 1);
    manager.updateKLPXFormatDefinition();
    EXPECT_EQ(record.lines,
              (QStringList{"fault [500] Error while reading the process interface settings",
                           "fault [700] Error while reading the process interface format definition"}));
    // Failed reads keep the device (isConnected stays true) but stop the heartbeat.
    EXPECT_TRUE(manager.isConnected());
    EXPECT_FALSE(manager.isHeartbeatRunning());

    sensor.sim.ClearCallLog();
    // Connecting again while in this error state must log off first. Clearing the call log before
    // it lets calls[0] show that log-off.
    manager.connect(sensor.address, sensor.Port());
    const Calls calls = sensor.Calls();
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls[0], "QRVXMLDisconnectSD") << "the device left from the error state is logged off first";
    EXPECT_EQ(calls[1], "QRVXMLConnectSD");
    EXPECT_EQ(sensor.methods->LoggedOn().size(), 1u);
}

// The caller's QString comes back unchanged in the signal. The sensor stores UTF-8 bytes with a
// byte order mark in front.
TEST(ConnectionManager, FormatWritesCarryAByteOrderMark)
{
    ConnectedManager connected("127.0.0.57", "3d");
    auto& sensor = connected.sensor;
    auto& manager = connected.manager;
    auto& record = connected.record;

    QString format = QStringLiteral("<f>\u00FC</f>");
    manager.setKLPXFormat(format);
    EXPECT_EQ(record.lines, QStringList{"format"});
    EXPECT_EQ(record.format, format) << "the caller's text is sent back";
    EXPECT_EQ(sensor.methods->State().formatDefinition, "\xEF\xBB\xBF<f>\xC3\xBC</f>");

    // A refused format write gives fault 900 but, unlike a failed read, leaves the heartbeat
    // running.
    sensor.methods->ScriptStatus("QRVXMLsetKLPXFormatString", 1);
    manager.setKLPXFormat(format);
    EXPECT_EQ(record.lines.back(),
              QStringLiteral("fault [900] Problem while setting the process interface format definition "));
    EXPECT_TRUE(manager.isHeartbeatRunning());

    // The 2d sim runs on the same address while the 3d sim is still up, so the two differ only by
    // port.
    ConfiguratorSim flat("127.0.0.57", "2d");
    manager.disconnect();
    manager.connect(flat.address, flat.Port());
    record.lines.clear();
    flat.sim.ClearCallLog();
    manager.setKLPXFormat(format);
    EXPECT_EQ(record.lines, QStringList{"format"});
    EXPECT_EQ(record.format, format);
    // For the 2d family, setKLPXFormat emits format but sends nothing to the sensor.
    EXPECT_TRUE(flat.Calls().empty());
}

TEST(ConnectionManager, RebootEndsTheConnectionWithoutLogOffOrKeepsItWhenRefused)
{
    ConnectedManager connected("127.0.0.58", "3d");
    auto& sensor = connected.sensor;
    auto& manager = connected.manager;
    auto& record = connected.record;

    // Status 2 refuses the reset. The manager reports 800 and keeps the connection and heartbeat.
    sensor.methods->ScriptStatus("QRVXMLSensorReset", 2);
    manager.rebootSensor();
    EXPECT_EQ(record.lines, QStringList{"fault [800] Error while trying to reboot the sensor"});
    EXPECT_TRUE(manager.isHeartbeatRunning());

    record.lines.clear();
    sensor.sim.ClearCallLog();
    // A reset whose connection is dropped counts as accepted. The manager then disconnects without
    // logging off, as the final check shows.
    sensor.sim.ScriptDrop("QRVXMLSensorReset");
    manager.rebootSensor();
    EXPECT_EQ(record.lines, QStringList{"disconnected"});
    EXPECT_FALSE(manager.isConnected());
    EXPECT_FALSE(manager.isHeartbeatRunning());
    EXPECT_EQ(sensor.sim.CallCount("QRVXMLDisconnectSD"), 0) << "no log-off after an accepted reboot";
}

TEST(ConnectionManager, WhatTheConfiguratorWroteSurvivesARestartOfTheSensor)
{
    // A fresh folder gives each run an empty state file, so only this test's writes are read back.
    const std::string stateFile =
        QDir(testsupport::FreshFolder(QStringLiteral("sensor"))).filePath(QStringLiteral("state.json")).toStdString();
    VXXDeviceConnectionManager manager;
    SignalRecorder record(manager);
    QString format = QStringLiteral("<kept/>");
    {
        // The inner block destroys the first sim before the restarted one is built on the same
        // address and state file.
        ConfiguratorSim sensor("127.0.0.59", "3d", {}, {}, stateFile);
        manager.connect(sensor.address, sensor.Port());
        KLPXSettings settings = record.settings;
        settings.tcpPort = 50077;
        settings.protocolVersion = 3;
        manager.setKLPXSettings(settings);
        manager.setKLPXFormat(format);
        manager.disconnect();
    }
    ConfiguratorSim restarted("127.0.0.59", "3d", {}, {}, stateFile);
    record.lines.clear();

    manager.connect(restarted.address, restarted.Port());

    EXPECT_EQ(record.lines, (QStringList{"connected VQS510KL 4070", "settings", "format"}));
    EXPECT_EQ(record.settings.tcpPort, 50077);
    EXPECT_EQ(record.settings.protocolVersion, 3);
    // The format comes back with QChar 0xFEFF in front, because the earlier write added the byte
    // order mark.
    EXPECT_EQ(record.format, QString(QChar(0xFEFF)) + format);
    manager.disconnect();
}

namespace {
using Manager = VXXDeviceConnectionManager;

// A call of the configurator and what it tells when the sensor is cut off
// once or stops.
struct ConfiguratorCall {
    // Used as the test-name suffix and by PrintTo.
    const char* name;
    std::string method; // the sensor's method that the fault strikes
    // Whether the manager connects before the fault is scripted. Connect itself is the only call
    // that starts unconnected.
    bool connectedFirst;
    // The recorder holds the settings read when connecting.
    std::function<void(Manager&, const ConfiguratorSim&, SignalRecorder&)> call;
    // The expected lines after a one-time cut, which the client heals by resending.
    QStringList toldWhenCut;
    // The expected lines of the call itself when the sensor stops while hanging; any later
    // heartbeat lines are checked separately.
    QStringList toldWhenStopped;
};

// Makes gtest print the call's name in failure messages.
void PrintTo(const ConfiguratorCall& c, std::ostream* out)
{
    *out << c.name;
}

const QString kLost = QStringLiteral("fault [300] Connection to the device lost.");
} // namespace

class ConfiguratorFaults : public ::testing::TestWithParam<ConfiguratorCall> {};

// The device layer's calls have no time limit: a hanging sensor holds the
// call until its connection fails. A connection cut once is healed by the
// client's resend on a fresh one; a sensor that stops while it hangs ends the
// call with the call's own message, and the next heartbeat finds it gone.
TEST_P(ConfiguratorFaults, ACutIsResentAndAStoppedSensorEndsTheCallWithItsMessage)
{
    const ConfiguratorCall& c = GetParam();
    for (const bool stop : {false, true}) {
        SCOPED_TRACE(stop ? "stopped" : "cut off");
        ConfiguratorSim sensor(testsupport::TestLoopbackAddress().toStdString(), "3d");
        VXXDeviceConnectionManager manager;
        SignalRecorder record(manager);
        if (c.connectedFirst) {
            manager.connect(sensor.address, sensor.Port());
            ASSERT_TRUE(manager.isConnected());
            record.lines.clear();
        }
        // The call count before the call lets the stopper thread wait until the manager's request
        // has actually reached the sim.
        const int before = sensor.sim.CallCount(c.method);
        std::thread stopper;
        if (stop) {
            // The sim holds the call without answering. The thread polls every millisecond, for at
            // most 60 seconds, until the count rises, then stops the sim, which fails the held
            // call.
            sensor.sim.ScriptHang(c.method);
            stopper = std::thread([&] {
                const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
                while (sensor.sim.CallCount(c.method) == before && std::chrono::steady_clock::now() < end)
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                sensor.sim.Stop();
            });
        } else {
            // The sim drops the connection on this one call only.
            sensor.sim.ScriptDrop(c.method);
        }
        c.call(manager, sensor, record);
        // Joining before the checks makes sure Stop has finished, so no late signal is missed.
        if (stopper.joinable())
            stopper.join();
        const QStringList told = stop ? c.toldWhenStopped : c.toldWhenCut;
        EXPECT_EQ(record.lines, told);
        if (!stop) {
            // After a cut, every call except the reboot keeps the connection. For a reboot, a
            // dropped connection means the sensor is restarting, so the manager disconnects.
            EXPECT_EQ(manager.isConnected(), c.method != "QRVXMLSensorReset") << "the connection goes on";
            continue;
        }
        // A connection still held is found lost by the next beat.
        if (manager.isConnected()) {
            manager.heartbeat_update();
            EXPECT_EQ(record.lines.mid(told.size()), (QStringList{"disconnected", kLost}));
        }
        EXPECT_FALSE(manager.isConnected());
        EXPECT_FALSE(manager.isHeartbeatRunning());
    }
}

// Each instance is named after the name field, through the lambda below.
INSTANTIATE_TEST_SUITE_P(
    EachCall, ConfiguratorFaults,
    ::testing::Values(
        ConfiguratorCall{"Connect", "QRVXMLConnectSD", false,
                         [](Manager& m, const ConfiguratorSim& s, SignalRecorder&) { m.connect(s.address, s.Port()); },
                         {"connected VQS510KL 4070", "settings", "format"},
                         {"fault [100] Connection to the device could not be established"}},
        ConfiguratorCall{"Heartbeat", "QRVXMLHeartbeat", true,
                         [](Manager& m, const ConfiguratorSim&, SignalRecorder&) { m.heartbeat_update(); },
                         {}, {"disconnected", kLost}},
        ConfiguratorCall{"ReadSettings", "QRVXMLgetKLPXSettings", true,
                         [](Manager& m, const ConfiguratorSim&, SignalRecorder&) { m.updateKLPXSettings(); },
                         {"settings"}, {"fault [500] Error while reading the process interface settings"}},
        ConfiguratorCall{"WriteSettings", "QRVXMLsetKLPXSettings", true,
                         [](Manager& m, const ConfiguratorSim&, SignalRecorder& r) {
                             KLPXSettings changed = r.settings;
                             changed.tcpPort = 50044;
                             m.setKLPXSettings(changed);
                         },
                         {"settings"},
                         {"invalid [401] Problems while applying the process interface settings: Error: 1 (the "
                          "sensor did not answer the call)"}},
        ConfiguratorCall{"ReadFormat", "QRVXMLgetKLPXFormatString", true,
                         [](Manager& m, const ConfiguratorSim&, SignalRecorder&) { m.updateKLPXFormatDefinition(); },
                         {"format"}, {"fault [700] Error while reading the process interface format definition"}},
        ConfiguratorCall{"WriteFormat", "QRVXMLsetKLPXFormatString", true,
                         [](Manager& m, const ConfiguratorSim&, SignalRecorder&) {
                             QString format = QStringLiteral("<f/>");
                             m.setKLPXFormat(format);
                         },
                         {"format"}, {"fault [900] Problem while setting the process interface format definition "}},
        // A reboot's dropped connection is the sensor restarting.
        ConfiguratorCall{"Reboot", "QRVXMLSensorReset", true,
                         [](Manager& m, const ConfiguratorSim&, SignalRecorder&) { m.rebootSensor(); },
                         {"disconnected"}, {"disconnected"}}),
    [](const ::testing::TestParamInfo<ConfiguratorCall>& info) { return std::string(info.param.name); });
