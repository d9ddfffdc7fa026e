#pragma once
// The process-interface configurator's XML-RPC methods of the simulated
// sensor, for the family it plays: the 3D line ("QRVXML..."), the 2D line
// ("xml...") or a refused type that only logs on and off. The settings live
// in a state section of the sensor, so what one connection writes the next
// reads back, also across restarts with a state file.
//
// Besides the sensor's own scripting (faults, delays, hangs, dropped
// connections), the next reply of a method can be given a status, have its
// elements turned into the wrong types, or (3D) carry an odd segment text or
// format length.

#include "ProcessInterfaceState.h"
#include "SimSensor.h"

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>

namespace sensorsim {

class ConfiguratorMethods {
public:
    // family: "3d", "2d" or "refused"; type and firmware as the log-on tells them.
    ConfiguratorMethods(std::string family, std::string type, std::string firmware);

    const std::string& Family() const { return family; }
    const std::string& Type() const { return type; }
    const std::string& Firmware() const { return firmware; }

    // The names and handlers of this family's methods.
    std::vector<std::pair<std::string, RpcHandler>> Handlers();

    ProcessInterfaceState State() const;
    void UpdateState(const std::function<void(ProcessInterfaceState&)>& change);
    // Local addresses of the clients logged on now.
    std::set<std::string> LoggedOn() const;

    // --- Scripted next reply of a method (each used once) ---
    void ScriptStatus(const std::string& method, int status);
    void ScriptWrongTypes(const std::string& method);
    // The next 3D settings read carries this segment text and count.
    void ScriptSegmentText(const std::string& text, int segmentCount);
    // The next 2D EtherNet/IP read states this segment count, whatever pairs it holds.
    void ScriptSegmentCount(int segmentCount);
    // The next 3D format read states this length, whatever its data holds.
    void ScriptFormatLength(int length);

private:
    using Value = XmlRpc::XmlRpcValue;

    RpcHandler Handler(const std::string& method, void (ConfiguratorMethods::*answer)(Value&, Value&));
    void Finish(const std::string& method, Value& result);

    // 3D family
    void ConnectSD(Value& params, Value& result);
    void DisconnectSD(Value& params, Value& result);
    void Heartbeat3D(Value& params, Value& result);
    void GetSettings3D(Value& params, Value& result);
    void SetSettings3D(Value& params, Value& result);
    void GetFormat(Value& params, Value& result);
    void SetFormat(Value& params, Value& result);
    void SensorReset(Value& params, Value& result);
    // 2D family and the refused type
    void Connect2D(Value& params, Value& result);
    void ConnectRefused(Value& params, Value& result);
    void Disconnect2D(Value& params, Value& result);
    void Heartbeat2D(Value& params, Value& result);
    void GetConfigList(Value& params, Value& result);
    void GetKlpxConfig(Value& params, Value& result);
    void GetKlpxTcpConfig(Value& params, Value& result);
    void GetKlpxEthIPConfig(Value& params, Value& result);
    void SetKlpxConfig(Value& params, Value& result);
    void SetKlpxTcpConfig(Value& params, Value& result);
    void SetKlpxEthIPConfig(Value& params, Value& result);
    void AfterSWU(Value& params, Value& result);

    const std::string family;
    const std::string type;
    const std::string firmware;

    mutable std::mutex mutex;
    ProcessInterfaceState state;
    std::set<std::string> loggedOn;
    std::map<std::string, int> scriptedStatus;
    std::set<std::string> scriptedWrongTypes;
    std::optional<std::pair<std::string, int>> scriptedSegmentText;
    std::optional<int> scriptedSegmentCount;
    std::optional<int> scriptedFormatLength;
};

// Serves the configurator's methods of sim's family on sim (call before
// Start) and keeps their settings in the state section "processInterface".
std::shared_ptr<ConfiguratorMethods> RegisterConfiguratorMethods(SimSensor& sim);

} // namespace sensorsim
