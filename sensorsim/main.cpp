// The simulated sensor as a program: it serves on a loopback address until
// it is interrupted, takes faults from its command line and, with --control,
// from a named pipe while it runs.

#include "ConfiguratorMethods.h"
#include "ControlPipe.h"
#include "FaultControl.h"
#include "SimSensor.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QStringList>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <vector>

namespace {

// Set by the signal handler and polled by the main loop; volatile sig_atomic_t is the type a
// handler may write.
volatile std::sig_atomic_t g_stop = 0;

void OnSignal(int)
{
    g_stop = 1;
}

void Say(const std::vector<std::string>& lines)
{
    for (const std::string& line : lines)
        std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

// Appends names after the title, starting a new line indented by three spaces whenever the next
// name would pass column 100. column counts the characters on the current line.
QString Wrapped(const QString& title, const std::vector<std::string>& names)
{
    QString text = title;
    int column = text.size();
    for (const std::string& name : names) {
        if (column + 1 + int(name.size()) > 100) {
            text += "\n   ";
            column = 3;
        }
        text += ' ' + QString::fromStdString(name);
        column += 1 + int(name.size());
    }
    return text + '\n';
}

// The methods a fault may name, by family: the sensor's own and each
// family's configurator methods.
QString MethodHelp()
{
    // For each family a throwaway sensor is built. Its fault methods are listed before and after
    // the configurator is registered, and the names that appear only afterwards are that family's
    // own.
    QString text;
    std::vector<std::string> common;
    for (const char* family : {"3d", "2d", "refused"}) {
        sensorsim::SimOptions options;
        options.family = family;
        sensorsim::SimSensor sensor(options);
        const std::vector<std::string> own = sensorsim::FaultControl(sensor).Methods();
        const auto configurator = sensorsim::RegisterConfiguratorMethods(sensor);
        const std::vector<std::string> all = sensorsim::FaultControl(sensor).Methods();
        std::vector<std::string> added;
        for (const std::string& name : all)
            if (std::find(own.begin(), own.end(), name) == own.end())
                added.push_back(name);
        // The methods shared by every family are printed once, taken from the first family, "3d".
        if (common.empty()) {
            common = own;
            text += Wrapped("Methods of every family:", common);
        }
        text += Wrapped(QString("Methods of --family %1:").arg(family), added);
    }
    return text;
}

std::string Ports(const sensorsim::SimEndpoint& at)
{
    // Port 0 means the system picks a free port, so the text says so instead of "port 0".
    auto port = [](int number) { return number == 0 ? std::string("any free port") : "port " + std::to_string(number); };
    return "XML-RPC " + port(at.xmlRpcPort) + ", video " + port(at.videoPort);
}

// Why the sensor did not start, where it tried to and what to do, in words:
// its first line names the address and ports as its start line does.
std::vector<std::string> StartFailure(int code, const sensorsim::SimSensor& sensor)
{
    const sensorsim::SimOptions& options = sensor.Options();
    const sensorsim::SimEndpoint at = sensor.Target();
    switch (code) {
    case sensorsim::kStartAddressRefused:
        return {"sensorsim: cannot start on " + at.address + ": it listens on loopback addresses (127.x.y.z) only"};
    case sensorsim::kStartBadStateFile:
        return {"sensorsim: cannot start: its state file " + options.stateFile
                + " cannot be read; delete it to start afresh"};
    case sensorsim::kStartBindFailed: {
        // Ports 1 to 1023 are privileged; 0 is excluded because it asks for any free port.
        const bool lowPort = (at.xmlRpcPort > 0 && at.xmlRpcPort < 1024) || (at.videoPort > 0 && at.videoPort < 1024);
        std::vector<std::string> lines{"sensorsim: cannot start on " + at.address + " " + Ports(at) + ": "
                                       + (lowPort ? "a port below 1024 needs root, or " : "")
                                       + "the address or a port is taken (by another simulated sensor perhaps)"};
        // When the target came from network settings stored in the state file, the address and
        // ports asked for on the command line are shown as well, since they differ from where it
        // tried to bind.
        if (at.fromNetworkWrite)
            lines.push_back("sensorsim: the network settings last written to it put it there; its state file "
                            + options.stateFile + " keeps them, and they come before --address and the ports asked for ("
                            + options.address + " " + Ports({options.address, options.xmlRpcPort, options.videoPort})
                            + "). Free that address and those ports, or delete the state file to start afresh (its "
                              "products and settings go with it)");
        else
            lines.push_back("sensorsim: free them, or start it on another loopback address (--address)");
        return lines;
    }
    default:
        return {"sensorsim: cannot start"};
    }
}

QString Description()
{
    return QStringLiteral("A simulated 3D time-of-flight sensor on a loopback address.\n\n") + sensorsim::FaultLineHelp()
           + "\n\n" + MethodHelp();
}

} // namespace

int main(int argc, char** argv)
{
    // Exit codes: 2 for a refused option or fault, 1 when the sensor cannot start, 0 after an
    // interrupt.
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName("sensorsim");
    QCommandLineParser parser;
    const QCommandLineOption help = parser.addHelpOption();
    const sensorsim::SimOptions defaults;
    const QCommandLineOption address("address", "Loopback address to listen on.", "ip", QString::fromStdString(defaults.address));
    const QCommandLineOption xmlRpcPort("xmlrpc-port", "XML-RPC port (0: any free port).", "port", "0");
    const QCommandLineOption videoPort("video-port", "Video port for live pictures (0: any free port).", "port", "0");
    const QCommandLineOption type("type", "Sensor type text (default VQS510KL).", "text");
    const QCommandLineOption version("version", "Interface version text (default 4041).", "text");
    const QCommandLineOption frameRate("frame-rate", "Live pictures per second (0: unthrottled).", "fps", "20");
    const QCommandLineOption state("state",
                                   "State file that keeps products and settings across restarts, the network "
                                   "settings written to the sensor included (they win over the address and ports).",
                                   "file");
    const QCommandLineOption family("family", "Configurator family it plays: 3d, 2d or refused.", "family", "3d");
    const QCommandLineOption noRegionEditing("no-region-editing",
                                             "Report region editing as not allowed in the picture header.");
    const QCommandLineOption control("control",
                                     "Creates a named pipe at path (which must not exist) and reads fault lines "
                                     "from it while running.",
                                     "path");
    // Fault options come from FaultOptions; each takes a value and may be given more than once.
    parser.addOptions({address, xmlRpcPort, videoPort, type, version, frameRate, state, family});
    parser.addOption(noRegionEditing);
    std::vector<QCommandLineOption> faultOptions;
    for (const sensorsim::FaultOption& fault : sensorsim::FaultOptions()) {
        faultOptions.emplace_back(fault.name, fault.description, fault.valueName);
        parser.addOption(faultOptions.back());
    }
    parser.addOption(control);
    // The method lists of the help come from sensors made for them alone:
    // only a run that shows the help pays for them.
    if (parser.parse(app.arguments()) && (parser.isSet(help) || parser.isSet(QStringLiteral("help-all"))))
        parser.setApplicationDescription(Description());
    // Shows the help and exits when asked for, using the description set just above, and exits on
    // unknown options.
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
    // Unknown families are refused before any sensor is built.
    if (options.family != "3d" && options.family != "2d" && options.family != "refused") {
        std::fprintf(stderr, "sensorsim: unknown family %s\n", options.family.c_str());
        return 2;
    }

    sensorsim::SimSensor sensor(options);
    // ---- Configurator methods: the family's XML-RPC methods are registered here, before Start(). ----
    const auto configurator = sensorsim::RegisterConfiguratorMethods(sensor);
    // Built after registration, so IsMethod and Apply also know the family's configurator methods.
    sensorsim::FaultControl faults(sensor);

    // Every fault of the command line is checked before anything listens.
    std::vector<sensorsim::FaultCommand> startFaults;
    // parser.values returns every occurrence of an option in order. Each value is parsed with
    // IsMethod as the check on method names, so a fault naming an unknown method is refused.
    for (const QCommandLineOption& option : faultOptions) {
        const std::string name = option.names().front().toStdString();
        for (const QString& value : parser.values(option)) {
            const sensorsim::FaultParse parsed = sensorsim::ParseFaultOption(
                name, value.toStdString(), [&](const std::string& method) { return faults.IsMethod(method); });
            if (!parsed.command) {
                std::fprintf(stderr, "sensorsim: --%s %s refused: %s\n", name.c_str(), qPrintable(value),
                             parsed.error.c_str());
                return 2;
            }
            startFaults.push_back(*parsed.command);
        }
    }

    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    std::signal(SIGPIPE, SIG_IGN); // a reader of its output that went away ends nothing
    // The pipe is created only with --control; a non-empty answer from Create is the reason it was
    // refused.
    sensorsim::ControlPipe pipe;
    if (parser.isSet(control)) {
        const std::string refused = pipe.Create(parser.value(control).toStdString());
        if (!refused.empty()) {
            std::fprintf(stderr, "sensorsim: --control refused: %s\n", refused.c_str());
            return 2;
        }
    }

    // The scripted calls wait in the script from before the first call; the
    // sensor state is part of the state, which the start reads from its file.
    std::vector<std::string> answers;
    if (parser.isSet(control))
        answers.push_back("sensorsim: reading fault lines from " + parser.value(control).toStdString());
    // Faults other than sensor-state ones are applied to the sensor before Start, and their answer
    // lines are kept to print after the start line.
    for (const sensorsim::FaultCommand& fault : startFaults)
        if (fault.verb != sensorsim::FaultVerb::SensorState)
            for (const std::string& line : faults.Apply(fault))
                answers.push_back(line);
    // Any nonzero code is a failure; StartFailure explains it on stderr using the target Start
    // tried.
    const int started = sensor.Start();
    if (started != 0) {
        for (const std::string& line : StartFailure(started, sensor))
            std::fprintf(stderr, "%s\n", line.c_str());
        return 1;
    }
    if (parser.isSet(noRegionEditing))
        sensor.UpdateState([](sensorsim::SimState& s) { s.regionEditingAllowed = false; });
    // Sensor-state faults are applied after Start has loaded the state and after
    // --no-region-editing, so where they touch the same setting they win.
    for (const sensorsim::FaultCommand& fault : startFaults)
        if (fault.verb == sensorsim::FaultVerb::SensorState)
            for (const std::string& line : faults.Apply(fault))
                answers.push_back(line);
    // The actual address and ports are printed, which differ from the requested 0 when any free
    // port was taken, followed by the answers of the start faults.
    std::printf("sensorsim: %s XML-RPC port %d, video port %d\n", sensor.Address().c_str(), sensor.XmlRpcPort(),
                sensor.VideoPort());
    Say(answers);

    // Counts network restarts already reported. A network write can move the sensor to another
    // address and ports, and the loop prints the new ones each time the count changes.
    int restarts = 0;
    while (!g_stop) {
        // Each pass hands any lines waiting on the pipe (with 50 passed as its wait) to the fault
        // control, printing its answers; the loop ends once a signal sets g_stop.
        pipe.Read(50, [&](const std::string& line, bool tooLong) {
            // A line longer than kMaxLine is not applied, only reported.
            if (tooLong)
                Say({"sensorsim: refused a line longer than " + std::to_string(sensorsim::ControlPipe::kMaxLine)
                     + " characters"});
            else
                Say(faults.ApplyLine(line));
        });
        if (sensor.NetworkRestarts() != restarts) {
            restarts = sensor.NetworkRestarts();
            std::printf("sensorsim: restarted after a network write: %s XML-RPC port %d, video port %d\n",
                        sensor.Address().c_str(), sensor.XmlRpcPort(), sensor.VideoPort());
            // Flushed so that a reader of a piped stdout sees the new ports at once.
            std::fflush(stdout);
        }
    }
    // Reached only after SIGINT or SIGTERM; the sensor is stopped before the exit code 0.
    sensor.Stop();
    return 0;
}
