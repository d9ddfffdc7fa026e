#pragma once
// One simulated sensor on a loopback address: its XML-RPC server (the sensor
// communication library's operations and the configurator's methods on one
// port), its video port (live pictures and the connection watch) and its
// answer to the detection probe. Tests start it in-process; the sensorsim
// program wraps it. It binds loopback addresses only.
//
// Like a real sensor it restarts after a network write that changes its
// settings: it answers the write, ends every connection and listens again
// with the new ports, and on the new address when that is a loopback
// address (any other address is not taken: it stays on its own).

#include "DetectionProtocol.h"
#include "SimState.h"

#include <xmlrpcpp/XmlRpcException.h>
#include <xmlrpcpp/XmlRpcValue.h>

#include <QJsonObject>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace sensorsim {

// The UDP port on which every simulated sensor answers the detection probe.
constexpr int kDefaultDetectionPort = sensorwire::kDetectionPort;

struct SimOptions {
    std::string address = "127.0.0.2";
    int xmlRpcPort = 0;  // 0: ephemeral
    int videoPort = 0;   // 0: ephemeral
    std::string family = "3d"; // "3d", "2d" or "refused": which configurator family it plays
    std::string sensorType;    // empty: the state's type ("VQS510KL")
    std::string version;       // interface version text; empty: the state's ("4041")
    double frameRate = 20;     // pictures per second; 0: as fast as the stream takes them
    std::string stateFile;     // empty: nothing survives a restart
    int detectionPort = kDefaultDetectionPort; // -1: no answer to the detection probe
};

using RpcHandler = std::function<void(XmlRpc::XmlRpcValue& params, XmlRpc::XmlRpcValue& result)>;

// One call the sensor received.
struct SimCall {
    std::string method;
    XmlRpc::XmlRpcValue params;
};

// Where the sensor listens, or tries to.
struct SimEndpoint {
    std::string address;
    int xmlRpcPort = 0; // 0: any free port
    int videoPort = 0;
    // From the network settings written to the sensor (its state file keeps
    // them), which come before the options' address and ports.
    bool fromNetworkWrite = false;
};

// Codes of SimSensor::Start besides 0.
constexpr int kStartAddressRefused = -1; // not a loopback address
constexpr int kStartBindFailed = -2;     // a port could not be bound
constexpr int kStartAlreadyRunning = -3;
constexpr int kStartBadStateFile = -4;   // the state file exists but cannot be read

// The method names under which the sensor serves the library's operations:
// "vqs." + the library function ("vqs.GetSensorName"); the firmware update is
// kFirmwareUpdateMethod.
constexpr const char* kFirmwareUpdateMethod = "flash.Update";
std::string VqsMethod(const std::string& function);

class SimSensor {
public:
    explicit SimSensor(SimOptions options);
    ~SimSensor();
    SimSensor(const SimSensor&) = delete;
    SimSensor& operator=(const SimSensor&) = delete;

    // The options it was made with; where it listens now is Address() and the ports.
    const SimOptions& Options() const;

    // An extra XML-RPC method, registered before Start(). The call log and the fault scripting
    // (fault code, delay, hang, dropped connection for the next call of a method) apply to it as to
    // the sensor's own methods. A handler throws XmlRpc::XmlRpcException(message, code) to answer a fault.
    void AddMethod(const std::string& name, RpcHandler handler);
    // A part of the state that the state file keeps across restarts.
    void AddStateSection(const std::string& name, std::function<QJsonObject()> save,
                         std::function<void(const QJsonObject&)> load);

    // 0 or a kStart... code. A state file whose network settings were written
    // puts the sensor on their ports (and their address) instead of the options'.
    int Start();
    void Stop(); // saves the state file; ends every connection
    bool IsRunning() const;
    // Where the next Start listens, or where the Start that failed tried to
    // (once it had read its state file); while it runs, where it listens is
    // Address() and the ports.
    SimEndpoint Target() const;
    std::string Address() const;
    int XmlRpcPort() const;
    int VideoPort() const;
    // Restarts after network writes since it was made.
    int NetworkRestarts() const;
    // The names under which its methods are served (known before Start).
    std::vector<std::string> MethodNames() const;

    // --- Call log ---
    std::vector<SimCall> CallLog() const;
    int CallCount(const std::string& method) const;
    void ClearCallLog();

    // --- Scripted behaviour of the next call of a method (each used once) ---
    // The next call answers code. A sensor-state code (-7004 to -7002, -4007 to
    // -4000) lets the operation run and is returned with its answer; any other
    // code answers a fault and the operation is not done.
    void ScriptResult(const std::string& method, int code);
    // Every call of method answers code, as ScriptResult does for one, until
    // code 0 is scripted; a ScriptResult code comes first.
    void ScriptResultAlways(const std::string& method, int code);
    void ScriptDelay(const std::string& method, int milliseconds);
    // The next call never answers until ReleaseHang() or Stop().
    void ScriptHang(const std::string& method);
    // Lets every hanging call go on; given while none hangs, it lets the next hang through.
    void ReleaseHang();
    int HangingCalls() const;
    // The next call is not answered: the sensor drops that connection and every
    // session and live stream, as when it loses the network.
    void ScriptDrop(const std::string& method);
    // Drops every session, live stream and open call now.
    void DropConnections();
    // The video port keeps its streams and sessions open but sends no
    // picture until resumed, as a sensor that stops sending.
    void StallPictures(bool stalled);
    // Pictures sent on every live stream since the start.
    int PicturesSent() const;
    // Live streams and sessions currently open.
    int OpenSessionCount() const;
    int OpenStreamCount() const;
    // XML-RPC connections currently open.
    int OpenRpcConnectionCount() const;

    // --- Scripted answer to the detection probe (kept until replaced) ---
    // Edits every answer datagram (the answer tag and the found-sensor record)
    // before it is sent: cut it, lengthen it or overwrite fields. An empty
    // function restores the plain answer.
    using ProbeAnswerEdit = std::function<void(std::string& datagram)>;
    void ScriptProbeAnswer(ProbeAnswerEdit edit);

    // --- Direct state access (thread-safe copies) ---
    SimState State() const;
    void UpdateState(const std::function<void(SimState&)>& change);

private:
    class Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace sensorsim
