// The simulated sensor as a program: it serves on a loopback address until
// it is interrupted.

#include "ConfiguratorMethods.h"
#include "SimSensor.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <csignal>
#include <cstdio>
#include <unistd.h>

namespace {

volatile std::sig_atomic_t g_stop = 0;

void OnSignal(int)
{
    g_stop = 1;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName("sensorsim");
    QCommandLineParser parser;
    parser.setApplicationDescription("A simulated 3D time-of-flight sensor on a loopback address.");
    parser.addHelpOption();
    const sensorsim::SimOptions defaults;
    const QCommandLineOption address("address", "Loopback address to listen on.", "ip", QString::fromStdString(defaults.address));
    const QCommandLineOption xmlRpcPort("xmlrpc-port", "XML-RPC port (0: any free port).", "port", "0");
    const QCommandLineOption videoPort("video-port", "Video port for live pictures (0: any free port).", "port", "0");
    const QCommandLineOption type("type", "Sensor type text (default VQS510KL).", "text");
    const QCommandLineOption version("version", "Interface version text (default 4041).", "text");
    const QCommandLineOption frameRate("frame-rate", "Live pictures per second (0: unthrottled).", "fps", "20");
    const QCommandLineOption state("state", "State file that keeps products and settings across restarts.", "file");
    const QCommandLineOption family("family", "Configurator family it plays: 3d, 2d or refused.", "family", "3d");
    const QCommandLineOption noRegionEditing("no-region-editing",
                                             "Report region editing as not allowed in the picture header.");
    parser.addOptions({address, xmlRpcPort, videoPort, type, version, frameRate, state, family});
    parser.addOption(noRegionEditing);
    parser.process(app);

    sensorsim::SimOptions options;
    options.address = parser.value(address).toStdString();
    options.xmlRpcPort = parser.value(xmlRpcPort).toInt();
    options.videoPort = parser.value(videoPort).toInt();
    options.sensorType = parser.value(type).toStdString();
    options.version = parser.value(version).toStdString();
    options.frameRate = parser.value(frameRate).toDouble();
    options.stateFile = parser.value(state).toStdString();
    options.family = parser.value(family).toStdString();
    if (options.family != "3d" && options.family != "2d" && options.family != "refused") {
        std::fprintf(stderr, "sensorsim: unknown family %s\n", options.family.c_str());
        return 2;
    }

    sensorsim::SimSensor sensor(options);
    // ---- Configurator methods: the family's XML-RPC methods are registered here, before Start(). ----
    const auto configurator = sensorsim::RegisterConfiguratorMethods(sensor);

    const int started = sensor.Start();
    if (started != 0) {
        std::fprintf(stderr, "sensorsim: cannot start on %s (code %d)\n", options.address.c_str(), started);
        return 1;
    }
    if (parser.isSet(noRegionEditing))
        sensor.UpdateState([](sensorsim::SimState& s) { s.regionEditingAllowed = false; });
    std::printf("sensorsim: %s XML-RPC port %d, video port %d\n", options.address.c_str(), sensor.XmlRpcPort(),
                sensor.VideoPort());
    std::fflush(stdout);
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    while (!g_stop)
        ::usleep(50000);
    sensor.Stop();
    return 0;
}
