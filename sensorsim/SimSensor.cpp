/*
 * Runs one simulated sensor's lifecycle. Impl owns the shared SimCore, the fault script, the
 * XML-RPC server and its thread, the video server and the detection responder. Start reads the
 * state file, binds where the written network settings or the options say, records the real
 * address and ports in the state and starts the serving threads and a restarter thread. A network
 * write ends in RequestRestart, and the restarter stops and starts the sensor again under the
 * lifecycle lock, falling back to the old endpoint when the new one cannot be bound. The public
 * SimSensor methods forward to Impl, the fault script or the core's atomics.
 */
#include "SimSensor.h"

#include "DetectionResponder.h"
#include "FaultScript.h"
#include "Loopback.h"
#include "RpcServer.h"
#include "SensorMethods.h"
#include "SimCore.h"
#include "VideoServer.h"
#include "VqsWire.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QSaveFile>

#include <arpa/inet.h>
#include <condition_variable>
#include <cstdio>
#include <thread>

namespace sensorsim {

std::string VqsMethod(const std::string& function)
{
    // For example "GetSensorName" becomes "vqs.GetSensorName".
    return "vqs." + function;
}

namespace {

std::string MacOf(const std::string& address)
{
    in_addr value{};
    inet_pton(AF_INET, address.c_str(), &value);
    const std::uint32_t host = ntohl(value.s_addr);
    char text[20];
    std::snprintf(text, sizeof text, "00:50:C2:%02X:%02X:%02X", (host >> 16) & 0xff, (host >> 8) & 0xff, host & 0xff);
    return text;
}

// A caller's part of the state file, stored under its name at the top level of the JSON beside
// "sensor".
struct StateSection {
    std::string name;
    std::function<QJsonObject()> save;
    std::function<void(const QJsonObject&)> load;
};

} // namespace

class SimSensor::Impl {
public:
    // core is declared before video and detection, so it is built first and they can hold it.
    explicit Impl(SimOptions options) : video(core), detection(core) { core.options = std::move(options); }
    ~Impl();

    int Start();
    void Stop();
    void SaveState();
    int LoadState();
    void RequestRestart();
    // Written network settings place the sensor; until then the options do.
    SimEndpoint Wanted() const;

    SimCore core;
    FaultScript script;
    std::unique_ptr<RpcServer> server;
    std::thread serverThread;
    VideoServer video;
    DetectionResponder detection;
    std::vector<std::pair<std::string, RpcHandler>> extraMethods;
    std::vector<StateSection> sections;
    std::mutex saveMutex;
    std::atomic<bool> running{false};
    std::atomic<int> restarts{0};
    // Start, Stop and the restart after a network write, one at a time.
    mutable std::mutex lifecycle;

private:
    int StartLocked(const SimEndpoint* fallback);
    void StopLocked();
    void Listen(); // the restarter's loop
    SimEndpoint Current() const;
    bool Bind(const SimEndpoint& at);

    std::thread restarter;
    std::mutex restartMutex;
    std::condition_variable restartWake;
    bool restartWanted = false;
    bool quitting = false;
};

// Ends the restarter before the final Stop, so no restart can start the sensor again after it.
// quitting is set under restartMutex so the wait predicate cannot miss it.
SimSensor::Impl::~Impl()
{
    {
        std::lock_guard<std::mutex> guard(restartMutex);
        quitting = true;
    }
    restartWake.notify_all();
    if (restarter.joinable())
        restarter.join();
    Stop();
}

// Returns 0 when there is no path or no file yet, so the sensor starts fresh. An unreadable file
// or JSON that is not an object gives kStartBadStateFile.
int SimSensor::Impl::LoadState()
{
    const std::string& path = core.options.stateFile;
    if (path.empty() || !QFile::exists(QString::fromStdString(path)))
        return 0;
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly))
        return kStartBadStateFile;
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return kStartBadStateFile;
    const QJsonObject json = document.object();
    {
        std::lock_guard<std::mutex> guard(core.mutex);
        core.state.FromJson(json.value("sensor").toObject());
    }
    // A section whose key is absent is not loaded and keeps its current values.
    for (const StateSection& section : sections)
        if (json.contains(QString::fromStdString(section.name)))
            section.load(json.value(QString::fromStdString(section.name)).toObject());
    return 0;
}

// It is called from the server's save hook, from UpdateState and from StopLocked. The sensor
// snapshot is taken under core.mutex, and the sections are saved outside it.
void SimSensor::Impl::SaveState()
{
    const std::string& path = core.options.stateFile;
    if (path.empty())
        return;
    QJsonObject json;
    {
        std::lock_guard<std::mutex> guard(core.mutex);
        json["sensor"] = core.state.ToJson();
    }
    for (const StateSection& section : sections)
        json[QString::fromStdString(section.name)] = section.save();
    // saveMutex keeps concurrent saves from writing the file at once. QSaveFile replaces the file
    // only on commit, so a failed write leaves the old file in place and only warns.
    std::lock_guard<std::mutex> guard(saveMutex);
    const QString filePath = QString::fromStdString(path);
    QDir().mkpath(QFileInfo(filePath).absolutePath());
    QSaveFile file(filePath);
    if (!file.open(QIODevice::WriteOnly) || file.write(QJsonDocument(json).toJson(QJsonDocument::Indented)) < 0
        || !file.commit())
        qWarning("sensorsim: the state file %s cannot be written", qPrintable(filePath));
}

SimEndpoint SimSensor::Impl::Current() const
{
    std::lock_guard<std::mutex> guard(core.mutex);
    return SimEndpoint{core.address, core.xmlRpcPort, core.videoPort};
}

SimEndpoint SimSensor::Impl::Wanted() const
{
    const SimOptions& options = core.options;
    std::lock_guard<std::mutex> guard(core.mutex);
    const T_NetworkParams& network = core.state.network;
    // Before any network write, the options decide.
    if (!core.state.networkAssigned)
        return SimEndpoint{options.address, options.xmlRpcPort, options.videoPort, false};
    const std::string written = sensorwire::TextOf(network.IPAddress);
    return SimEndpoint{IsLoopback(written) ? written : options.address, network.XMLRPCPort, network.VideoPort, true};
}

bool SimSensor::Impl::Bind(const SimEndpoint& at)
{
    const SimOptions& options = core.options;
    // A fresh server for every bind, since a failed bind or Stop resets the old one. Its hooks
    // bump the drop generation, save the state, consume restartRequested (exchange, so one write
    // gives one restart) and ask the restarter to act.
    server = std::make_unique<RpcServer>(script, RpcServer::Hooks{[this] { ++core.dropGeneration; },
                                                                  [this] { SaveState(); },
                                                                  [this] { return core.restartRequested.exchange(false); },
                                                                  [this] { RequestRestart(); }});
    AddSensorMethods(*server, core);
    for (const auto& [name, handler] : extraMethods)
        server->Add(name, handler);
    // A non-loopback address fails before any port is opened. A detection port below 0 skips the
    // probe answer.
    const bool bound = IsLoopback(at.address) && server->Listen(at.address, at.xmlRpcPort)
                       && video.Listen(at.address, at.videoPort)
                       && (options.detectionPort < 0 || detection.Bind(at.address, options.detectionPort));
    // Everything is torn down, so a fallback Bind starts clean.
    if (!bound) {
        server.reset();
        video.Stop();
        detection.Stop();
    }
    return bound;
}

int SimSensor::Impl::StartLocked(const SimEndpoint* fallback)
{
    if (running)
        return kStartAlreadyRunning;
    if (!IsLoopback(core.options.address))
        return kStartAddressRefused;
    // The state file is read before Wanted, so network settings written in an earlier run choose
    // the endpoint.
    if (const int loaded = LoadState(); loaded != 0)
        return loaded;

    core.stop = false;
    // This clears a restart flag left over from the previous run.
    core.restartRequested = false;
    script.Reset();
    core.started = std::chrono::steady_clock::now();
    SimEndpoint at = Wanted();
    if (!Bind(at)) {
        // Only the restarter passes a fallback, namely the endpoint it was listening on.
        if (!fallback || !Bind(*fallback)) {
            // Leaves stop set, as after a Stop.
            core.stop = true;
            return kStartBindFailed;
        }
        qWarning("sensorsim: %s ports %d and %d cannot be bound; it stays on %s ports %d and %d", at.address.c_str(),
                 at.xmlRpcPort, at.videoPort, fallback->address.c_str(), fallback->xmlRpcPort, fallback->videoPort);
        at = *fallback;
    }
    {
        std::lock_guard<std::mutex> guard(core.mutex);
        core.address = at.address;
        // Port() rather than at.xmlRpcPort, so port 0 (ephemeral) records the port actually
        // chosen.
        core.xmlRpcPort = server->Port();
        core.videoPort = video.Port();
        SimState& state = core.state;
        if (!core.options.sensorType.empty())
            state.sensorType = core.options.sensorType;
        if (!core.options.version.empty())
            state.interfaceVersion = core.options.version;
        // It reports where it listens. Its MAC address comes from the
        // address it first listens on and is its own from then on: a
        // network write that moves it keeps it.
        if (!state.networkAssigned)
            sensorwire::CopyText(state.network.MACAddress, sizeof state.network.MACAddress, MacOf(at.address));
        // The state reports where it really listens, including after a fallback.
        sensorwire::CopyText(state.network.IPAddress, sizeof state.network.IPAddress, at.address);
        state.network.XMLRPCPort = core.xmlRpcPort;
        state.network.VideoPort = core.videoPort;
    }
    // Serves until core.stop is set by StopLocked.
    serverThread = std::thread([this] { server->Serve(core.stop); });
    video.Start();
    if (core.options.detectionPort >= 0)
        detection.Start();
    running = true;
    // The restarter is made once and lives until the destructor; later starts reuse it.
    if (!restarter.joinable())
        restarter = std::thread([this] { Listen(); });
    return 0;
}

int SimSensor::Impl::Start()
{
    std::lock_guard<std::mutex> guard(lifecycle);
    return StartLocked(nullptr);
}

void SimSensor::Impl::StopLocked()
{
    if (!running)
        return;
    // stop and script.Shutdown come before the join, so the server loop can end and the join can
    // return.
    core.stop = true;
    script.Shutdown();
    if (serverThread.joinable())
        serverThread.join();
    server.reset();
    video.Stop();
    detection.Stop();
    running = false;
    // Saved after everything has stopped, so no call changes the state during the save.
    SaveState();
}

void SimSensor::Impl::Stop()
{
    std::lock_guard<std::mutex> guard(lifecycle);
    StopLocked();
}

// Only sets a flag: the server thread that runs this hook cannot join itself.
void SimSensor::Impl::RequestRestart()
{
    {
        std::lock_guard<std::mutex> guard(restartMutex);
        restartWanted = true;
    }
    restartWake.notify_all();
}

// The restart runs on a thread of its own: the server's thread, which
// answered the write, is joined by it.
void SimSensor::Impl::Listen()
{
    // Runs on the restarter thread until the destructor sets quitting.
    for (;;) {
        {
            std::unique_lock<std::mutex> lock(restartMutex);
            // The predicate catches a request made before the wait began.
            restartWake.wait(lock, [this] { return restartWanted || quitting; });
            if (quitting)
                return;
            // Several requests made before the wake collapse into one restart.
            restartWanted = false;
        }
        // lifecycle is taken after restartMutex is released, so RequestRestart never waits on a
        // restart in progress.
        std::lock_guard<std::mutex> guard(lifecycle);
        if (!running)
            continue; // stopped meanwhile: the next start listens where the settings say
        // Taken before the stop, so the fallback is the endpoint it was serving on.
        const SimEndpoint before = Current();
        StopLocked();
        if (StartLocked(&before) != 0)
            qWarning("sensorsim: it cannot listen again on %s", before.address.c_str());
        // Counted even when the new start fails.
        ++restarts;
    }
}

SimSensor::SimSensor(SimOptions options) : m_impl(std::make_unique<Impl>(std::move(options))) {}

SimSensor::~SimSensor() = default;

const SimOptions& SimSensor::Options() const { return m_impl->core.options; }

void SimSensor::AddMethod(const std::string& name, RpcHandler handler)
{
    m_impl->extraMethods.emplace_back(name, std::move(handler));
}

void SimSensor::AddStateSection(const std::string& name, std::function<QJsonObject()> save,
                                std::function<void(const QJsonObject&)> load)
{
    m_impl->sections.push_back(StateSection{name, std::move(save), std::move(load)});
}

int SimSensor::Start() { return m_impl->Start(); }
void SimSensor::Stop() { m_impl->Stop(); }
bool SimSensor::IsRunning() const { return m_impl->running; }
int SimSensor::NetworkRestarts() const { return m_impl->restarts; }

SimEndpoint SimSensor::Target() const { return m_impl->Wanted(); }

std::string SimSensor::Address() const
{
    std::lock_guard<std::mutex> guard(m_impl->core.mutex);
    // Before the first Start, the options' address.
    return m_impl->core.address.empty() ? m_impl->core.options.address : m_impl->core.address;
}

std::vector<std::string> SimSensor::MethodNames() const
{
    // The names come from the table that serves them, on a server that never listens.
    FaultScript unused;
    // A table built only to read names, with an unused script and no hooks.
    RpcServer table(unused, {});
    AddSensorMethods(table, m_impl->core);
    std::vector<std::string> names = table.MethodNames();
    for (const auto& method : m_impl->extraMethods)
        names.push_back(method.first);
    return names;
}
int SimSensor::XmlRpcPort() const { return m_impl->core.xmlRpcPort; }
int SimSensor::VideoPort() const { return m_impl->core.videoPort; }

std::vector<SimCall> SimSensor::CallLog() const { return m_impl->script.Calls(); }
int SimSensor::CallCount(const std::string& method) const { return m_impl->script.CallCount(method); }
void SimSensor::ClearCallLog() { m_impl->script.ClearCalls(); }
void SimSensor::ScriptResult(const std::string& method, int code) { m_impl->script.SetCode(method, code); }
void SimSensor::ScriptResultAlways(const std::string& method, int code) { m_impl->script.SetAlwaysCode(method, code); }
int SimSensor::HangingCalls() const { return m_impl->script.HangingCount(); }
void SimSensor::ScriptDelay(const std::string& method, int milliseconds) { m_impl->script.SetDelay(method, milliseconds); }
void SimSensor::ScriptHang(const std::string& method) { m_impl->script.SetHang(method); }
void SimSensor::ReleaseHang() { m_impl->script.ReleaseHang(); }
void SimSensor::ScriptDrop(const std::string& method) { m_impl->script.SetDrop(method); }
// Every connection of an older generation ends.
void SimSensor::DropConnections() { ++m_impl->core.dropGeneration; }
void SimSensor::StallPictures(bool stalled)
{
    m_impl->core.picturesStalled = stalled;
    // Returns once no frame is on its way out: none leaves after the stall.
    if (stalled) {
        // Taking the lock exclusively waits for each stream still holding it shared mid-send. It
        // is released at once; later sends see picturesStalled.
        const std::unique_lock<std::shared_mutex> sendsEnded(m_impl->core.sendingFrames);
    }
}
int SimSensor::PicturesSent() const { return m_impl->core.picturesSent; }
int SimSensor::OpenSessionCount() const { return m_impl->core.openSessions; }
int SimSensor::OpenStreamCount() const { return m_impl->core.openStreams; }
void SimSensor::ScriptProbeAnswer(ProbeAnswerEdit edit) { m_impl->detection.SetAnswerEdit(std::move(edit)); }
int SimSensor::OpenRpcConnectionCount() const
{
    // lifecycle keeps a restart or Stop from resetting server during the count.
    std::lock_guard<std::mutex> guard(m_impl->lifecycle);
    return m_impl->server ? m_impl->server->ClientCount() : 0;
}

SimState SimSensor::State() const
{
    std::lock_guard<std::mutex> guard(m_impl->core.mutex);
    return m_impl->core.state;
}

// change runs under core.mutex, so it must not call State or UpdateState (std::mutex is not
// recursive). The new state is then saved to the state file.
void SimSensor::UpdateState(const std::function<void(SimState&)>& change)
{
    {
        std::lock_guard<std::mutex> guard(m_impl->core.mutex);
        change(m_impl->core.state);
    }
    m_impl->SaveState();
}

} // namespace sensorsim
