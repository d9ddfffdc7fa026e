#include "SimSensor.h"

#include "DetectionResponder.h"
#include "FaultScript.h"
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
#include <cstdio>
#include <thread>

namespace sensorsim {

std::string VqsMethod(const std::string& function)
{
    return "vqs." + function;
}

namespace {

bool IsLoopback(const std::string& address)
{
    in_addr value{};
    return inet_pton(AF_INET, address.c_str(), &value) == 1 && (ntohl(value.s_addr) >> 24) == 127;
}

std::string MacOf(const std::string& address)
{
    in_addr value{};
    inet_pton(AF_INET, address.c_str(), &value);
    const std::uint32_t host = ntohl(value.s_addr);
    char text[20];
    std::snprintf(text, sizeof text, "00:50:C2:%02X:%02X:%02X", (host >> 16) & 0xff, (host >> 8) & 0xff, host & 0xff);
    return text;
}

struct StateSection {
    std::string name;
    std::function<QJsonObject()> save;
    std::function<void(const QJsonObject&)> load;
};

} // namespace

class SimSensor::Impl {
public:
    explicit Impl(SimOptions options) : video(core), detection(core) { core.options = std::move(options); }

    int Start();
    void Stop();
    void SaveState();
    int LoadState();

    SimCore core;
    FaultScript script;
    std::unique_ptr<RpcServer> server;
    std::thread serverThread;
    VideoServer video;
    DetectionResponder detection;
    std::vector<std::pair<std::string, RpcHandler>> extraMethods;
    std::vector<StateSection> sections;
    std::mutex saveMutex;
    bool running = false;
};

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
    for (const StateSection& section : sections)
        if (json.contains(QString::fromStdString(section.name)))
            section.load(json.value(QString::fromStdString(section.name)).toObject());
    return 0;
}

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
    std::lock_guard<std::mutex> guard(saveMutex);
    const QString filePath = QString::fromStdString(path);
    QDir().mkpath(QFileInfo(filePath).absolutePath());
    QSaveFile file(filePath);
    if (!file.open(QIODevice::WriteOnly) || file.write(QJsonDocument(json).toJson(QJsonDocument::Indented)) < 0
        || !file.commit())
        qWarning("sensorsim: the state file %s cannot be written", qPrintable(filePath));
}

int SimSensor::Impl::Start()
{
    if (running)
        return kStartAlreadyRunning;
    const SimOptions& options = core.options;
    if (!IsLoopback(options.address))
        return kStartAddressRefused;
    if (const int loaded = LoadState(); loaded != 0)
        return loaded;

    core.stop = false;
    script.Reset();
    core.started = std::chrono::steady_clock::now();
    server = std::make_unique<RpcServer>(
        script, RpcServer::Hooks{[this] { ++core.dropGeneration; }, [this] { SaveState(); }});
    AddSensorMethods(*server, core);
    for (const auto& [name, handler] : extraMethods)
        server->Add(name, handler);
    const bool bound = server->Listen(options.address, options.xmlRpcPort) && video.Listen(options.address, options.videoPort)
                       && (options.detectionPort < 0 || detection.Bind(options.address, options.detectionPort));
    if (!bound) {
        core.stop = true;
        server.reset();
        video.Stop();
        detection.Stop();
        return kStartBindFailed;
    }
    core.xmlRpcPort = server->Port();
    core.videoPort = video.Port();
    {
        std::lock_guard<std::mutex> guard(core.mutex);
        SimState& state = core.state;
        if (!options.sensorType.empty())
            state.sensorType = options.sensorType;
        if (!options.version.empty())
            state.interfaceVersion = options.version;
        sensorwire::CopyText(state.network.MACAddress, sizeof state.network.MACAddress, MacOf(options.address));
        if (!state.networkAssigned) {
            sensorwire::CopyText(state.network.IPAddress, sizeof state.network.IPAddress, options.address);
            state.network.XMLRPCPort = core.xmlRpcPort;
            state.network.VideoPort = core.videoPort;
        }
    }
    serverThread = std::thread([this] { server->Serve(core.stop); });
    video.Start();
    if (options.detectionPort >= 0)
        detection.Start();
    running = true;
    return 0;
}

void SimSensor::Impl::Stop()
{
    if (!running)
        return;
    core.stop = true;
    script.Shutdown();
    if (serverThread.joinable())
        serverThread.join();
    server.reset();
    video.Stop();
    detection.Stop();
    running = false;
    SaveState();
}

SimSensor::SimSensor(SimOptions options) : m_impl(std::make_unique<Impl>(std::move(options))) {}

SimSensor::~SimSensor()
{
    Stop();
}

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
int SimSensor::XmlRpcPort() const { return m_impl->core.xmlRpcPort; }
int SimSensor::VideoPort() const { return m_impl->core.videoPort; }

std::vector<SimCall> SimSensor::CallLog() const { return m_impl->script.Calls(); }
int SimSensor::CallCount(const std::string& method) const { return m_impl->script.CallCount(method); }
void SimSensor::ClearCallLog() { m_impl->script.ClearCalls(); }
void SimSensor::ScriptResult(const std::string& method, int code) { m_impl->script.SetCode(method, code); }
void SimSensor::ScriptDelay(const std::string& method, int milliseconds) { m_impl->script.SetDelay(method, milliseconds); }
void SimSensor::ScriptHang(const std::string& method) { m_impl->script.SetHang(method); }
void SimSensor::ReleaseHang() { m_impl->script.ReleaseHang(); }
void SimSensor::ScriptDrop(const std::string& method) { m_impl->script.SetDrop(method); }
void SimSensor::DropConnections() { ++m_impl->core.dropGeneration; }
void SimSensor::StallPictures(bool stalled) { m_impl->core.picturesStalled = stalled; }
int SimSensor::PicturesSent() const { return m_impl->core.picturesSent; }
int SimSensor::OpenSessionCount() const { return m_impl->core.openSessions; }
int SimSensor::OpenStreamCount() const { return m_impl->core.openStreams; }
void SimSensor::ScriptProbeAnswer(ProbeAnswerEdit edit) { m_impl->detection.SetAnswerEdit(std::move(edit)); }
int SimSensor::OpenRpcConnectionCount() const { return m_impl->server ? m_impl->server->ClientCount() : 0; }

SimState SimSensor::State() const
{
    std::lock_guard<std::mutex> guard(m_impl->core.mutex);
    return m_impl->core.state;
}

void SimSensor::UpdateState(const std::function<void(SimState&)>& change)
{
    {
        std::lock_guard<std::mutex> guard(m_impl->core.mutex);
        change(m_impl->core.state);
    }
    m_impl->SaveState();
}

} // namespace sensorsim
