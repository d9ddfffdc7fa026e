// A sensor that goes silent during any call of either family: the call ends
// after its limit and one resend, the manager tells the operation's own
// message once and ends the connection, so no heartbeat tells it again.

#include "ConfiguratorSim.h"
#include "LoopbackAddress.h"
#include "VXXDeviceConnectionManager.h"
#include "WaitLimitWatch.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <vector>

using pisetuptest::ConfiguratorSim;

namespace {

using Manager = VXXDeviceConnectionManager;

// A silent call ends after these, while it still asks for its own limit.
constexpr double ShortCallLimit = 0.5;

// Records each signal the manager emits as a line, in order, and keeps the last settings it
// reported, so the write actions can start from the sensor's current values.
struct Told {
    explicit Told(Manager& manager)
    {
        QObject::connect(&manager, &Manager::connectionFault, [this](QString m) { lines << "fault " + m; });
        QObject::connect(&manager, &Manager::connected, [this](QString, QString) { lines << "connected"; });
        QObject::connect(&manager, &Manager::disconnected, [this] { lines << "disconnected"; });
        QObject::connect(&manager, &Manager::invalidParameter, [this](QString m) { lines << "invalid " + m; });
        QObject::connect(&manager, qOverload<KLPXSettings&>(&Manager::updateKLPXSettings),
                         [this](KLPXSettings& s) { settings = s; });
    }
    QStringList lines;
    KLPXSettings settings;
};

// One row of the table: the call that goes silent, how it is reached, the lines the operation must
// emit and the wait limits it must ask for.
struct SilentCall {
    const char* name;
    const char* family;
    std::string method; // the sensor's method that goes silent
    // When true, the manager connects before the hang and the lines of that connect are dropped,
    // so only the act's own lines are compared.
    bool connectedFirst;
    std::function<void(Manager&, const ConfiguratorSim&, Told&)> act;
    QStringList told;
    std::vector<double> limits; // the limits the operation's waits asked for
};

// Lets gtest name each case by family and name in its output.
void PrintTo(const SilentCall& c, std::ostream* out)
{
    *out << c.family << " " << c.name;
}

void Connect(Manager& m, const ConfiguratorSim& s, Told&)
{
    m.connect(s.address, s.Port());
}

void WritePort(Manager& m, const ConfiguratorSim&, Told& t)
{
    // Starts from the settings the connect reported, so only the port differs.
    KLPXSettings changed = t.settings;
    changed.tcpPort = 50044;
    m.setKLPXSettings(changed);
}

// A switch to EtherNet/IP, with the format editor's answer to it: the
// sensor's definition is read to be re-encoded.
void SwitchInterface(Manager& m, const ConfiguratorSim&, Told& t)
{
    // With &m as context, the handler lives as long as the manager; it asks for the format
    // definition each time settings are reported, as the format editor does.
    QObject::connect(&m, qOverload<KLPXSettings&>(&Manager::updateKLPXSettings), &m,
                     [&m](KLPXSettings&) { m.updateKLPXFormatDefinition(); });
    KLPXSettings changed = t.settings;
    changed.interfaceType = 2;
    m.setKLPXSettings(changed);
}

void WriteFormat(Manager& m, const ConfiguratorSim&, Told&)
{
    QString format = QStringLiteral("<a/>");
    // A minimal format text; all that matters is that its write goes silent.
    m.setKLPXFormat(format);
}

// Each expected line is the fault text with the prefix Told adds to it.
const QString kNotConnected = QStringLiteral("fault [100] Connection to the device could not be established");
const QString kLost = QStringLiteral("fault [300] Connection to the device lost.");
const QString kRead = QStringLiteral("fault [500] Error while reading the process interface settings");
const QString kReadFormat = QStringLiteral("fault [700] Error while reading the process interface format definition");
const QString kWriteFormat = QStringLiteral("fault [900] Problem while setting the process interface format definition ");
const QString kReboot = QStringLiteral("fault [800] Error while trying to reboot the sensor");
// The table appends a family code, 1 for 3d and 2 for 2d, and then kNoAnswer.
const QString kWrite = QStringLiteral("fault [401] Problems while applying the process interface settings: Error: ");
const QString kNoAnswer = QStringLiteral(" (the sensor did not answer the call)");
// Appended to kReadFormat only when the failed read follows an interface switch.
const QString kFormatStillToApply = QStringLiteral(" The sensor now works with the new process interface settings but "
                                                   "still with its previous output format: connect again and apply "
                                                   "the output format.");

} // namespace

class SilentCallTest : public ::testing::TestWithParam<SilentCall> {};

TEST_P(SilentCallTest, TheOperationsMessageComesWithinTwiceTheLimitAndTheConnectionEnds)
{
    const SilentCall& c = GetParam();
    ConfiguratorSim sensor(testsupport::TestLoopbackAddress().toStdString(), c.family);
    // Interface 0 at the start makes the 2 that SwitchInterface writes a real change.
    sensor.methods->UpdateState([](sensorsim::ProcessInterfaceState& s) { s.interfaceType = 0; });
    Manager manager;
    Told told(manager);
    if (c.connectedFirst) {
        manager.connect(sensor.address, sensor.Port());
        ASSERT_TRUE(manager.isConnected());
        told.lines.clear();
    }

    // From here the named method never replies until ReleaseHang.
    sensor.sim.ScriptHang(c.method);
    using Clock = std::chrono::steady_clock;
    Clock::time_point start;
    std::vector<double> asked;
    {
        // While in scope, the watch records each limit a wait asks for and lets the wait end after
        // ShortCallLimit; Asked is read before the scope closes.
        pisetuptest::WaitLimitWatch limits(ShortCallLimit);
        start = Clock::now();
        c.act(manager, sensor, told);
        asked = limits.Asked();
    }
    // Timed from just before the act. The bound below is 2 * 0.5 + 1.0 = 2 seconds.
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    // Released only after the time is taken, so the hang lasts through the whole operation.
    sensor.sim.ReleaseHang();

    EXPECT_EQ(told.lines, c.told);
    EXPECT_EQ(asked, c.limits);
    // The wait and its one resend on a fresh connection, and nothing more
    // for a sensor that stopped answering.
    EXPECT_LT(seconds, 2 * ShortCallLimit + 1.0);
    // Every case must end disconnected, including those that only read or write.
    EXPECT_FALSE(manager.isConnected());
    EXPECT_FALSE(manager.isHeartbeatRunning()) << "no heartbeat is left to tell the loss again";
}

// In the table a connect asks for 100 then 3 seconds, while an act on a connected manager asks for
// 3 only; a silent first heartbeat still shows connected before the loss.
INSTANTIATE_TEST_SUITE_P(
    EachCall, SilentCallTest,
    ::testing::Values(
        SilentCall{"log-on", "3d", "QRVXMLConnectSD", false, Connect, {kNotConnected}, {100.0, 3.0}},
        SilentCall{"log-on", "2d", "xmlConnect", false, Connect, {kNotConnected}, {100.0, 3.0}},
        SilentCall{"first heartbeat", "3d", "QRVXMLHeartbeat", false, Connect,
                   {"connected", "disconnected", kLost}, {100.0, 3.0}},
        SilentCall{"heartbeat", "2d", "xmlHeartbeat", true, [](Manager& m, auto&, auto&) { m.heartbeat_update(); },
                   {"disconnected", kLost}, {3.0}},
        SilentCall{"settings read of the connect", "3d", "QRVXMLgetKLPXSettings", false, Connect,
                   {"connected", kRead}, {100.0, 3.0}},
        SilentCall{"settings read of the connect", "2d", "xmlGetConfigList", false, Connect,
                   {"connected", kRead}, {100.0, 3.0}},
        SilentCall{"settings read", "3d", "QRVXMLgetKLPXSettings", true,
                   [](Manager& m, auto&, auto&) { m.updateKLPXSettings(); }, {kRead}, {3.0}},
        SilentCall{"settings read", "2d", "xmlGetKlpxConfig", true,
                   [](Manager& m, auto&, auto&) { m.updateKLPXSettings(); }, {kRead}, {3.0}},
        SilentCall{"settings read, its last call", "2d", "xmlGetKlpxEthIPConfig", true,
                   [](Manager& m, auto&, auto&) { m.updateKLPXSettings(); }, {kRead}, {3.0}},
        SilentCall{"settings write", "3d", "QRVXMLsetKLPXSettings", true, WritePort, {kWrite + "1" + kNoAnswer},
                   {3.0}},
        SilentCall{"settings write", "2d", "xmlSetKlpxConfig", true, WritePort, {kWrite + "2" + kNoAnswer},
                   {3.0}},
        SilentCall{"settings write, its second call", "2d", "xmlSetKlpxTcpConfig", true, WritePort,
                   {kWrite + "2" + kNoAnswer}, {3.0}},
        SilentCall{"format read", "3d", "QRVXMLgetKLPXFormatString", true,
                   [](Manager& m, auto&, auto&) { m.updateKLPXFormatDefinition(); }, {kReadFormat}, {3.0}},
        SilentCall{"format read of an interface switch", "3d", "QRVXMLgetKLPXFormatString", true, SwitchInterface,
                   {kReadFormat + kFormatStillToApply}, {3.0}},
        SilentCall{"format write", "3d", "QRVXMLsetKLPXFormatString", true, WriteFormat, {kWriteFormat}, {3.0}},
        SilentCall{"reboot", "3d", "QRVXMLSensorReset", true, [](Manager& m, auto&, auto&) { m.rebootSensor(); },
                   {kReboot}, {3.0}},
        SilentCall{"reboot", "2d", "xmlAfterSWU", true, [](Manager& m, auto&, auto&) { m.rebootSensor(); },
                   {kReboot}, {3.0}}));
