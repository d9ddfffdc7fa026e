/*
 * Answers the XML-RPC calls of a process-interface configurator for three sensor families. "3d"
 * gets a settings and format-string set; "2d" gets connect and Klpx config calls; any other family
 * gets only a connect that refuses a protocol version, plus a disconnect. Handlers picks the table
 * by family and wraps each member function in a closure. The closure runs the member under the
 * mutex and then lets Finish apply one-shot scripted distortions. The interface state, the set of
 * logged-on addresses and the Script* queues all share that one mutex. RegisterConfiguratorMethods
 * adds the closures to the simulator together with a "processInterface" state section.
 */
#include "ConfiguratorMethods.h"

#include <xmlrpcpp/XmlRpcException.h>

namespace sensorsim {

using XmlRpc::XmlRpcException;
using XmlRpc::XmlRpcValue;

namespace {
// The upper limit on segments, used both by SetSettings3D and SetKlpxEthIPConfig.
constexpr int kMaxSegments = 450;

// Throws with fault code 1, which leaves the handler early. Each handler here reads its parameters
// before it changes anything, so a failed call leaves state and logons unchanged.
[[noreturn]] void BadParameters(const char* what)
{
    throw XmlRpcException(std::string("bad parameters: ") + what, 1);
}

// Fails when params is not an array, when index is past the end, or when the element has a
// different type.
const XmlRpcValue& Param(XmlRpcValue& params, int index, XmlRpcValue::Type type, const char* what)
{
    if (params.getType() != XmlRpcValue::TypeArray || index >= params.size() || params[index].getType() != type)
        BadParameters(what);
    return params[index];
}

int IntParam(XmlRpcValue& params, int index)
{
    return static_cast<const int&>(Param(params, index, XmlRpcValue::TypeInt, "int expected"));
}

bool BoolParam(XmlRpcValue& params, int index)
{
    return static_cast<const bool&>(Param(params, index, XmlRpcValue::TypeBoolean, "boolean expected"));
}

std::string StringParam(XmlRpcValue& params, int index)
{
    return static_cast<const std::string&>(Param(params, index, XmlRpcValue::TypeString, "string expected"));
}

// A params value that is not an array counts as no parameters.
int ParamCount(XmlRpcValue& params)
{
    return params.getType() == XmlRpcValue::TypeArray ? params.size() : 0;
}

// Port 0 and anything above 65535 are rejected.
bool IsPort(int port)
{
    return port >= 1 && port <= 65535;
}

// The same element in a type the client does not expect.
XmlRpcValue WrongType(XmlRpcValue& element)
{
    // An int becomes its decimal string (7 becomes "7"), a boolean becomes the int 1 or 0, a
    // string or base64 value becomes the int 0, and anything else becomes "?".
    switch (element.getType()) {
    case XmlRpcValue::TypeInt:
        return XmlRpcValue(std::to_string(static_cast<int&>(element)));
    case XmlRpcValue::TypeBoolean:
        return XmlRpcValue(static_cast<bool&>(element) ? 1 : 0);
    case XmlRpcValue::TypeString:
    case XmlRpcValue::TypeBase64:
        return XmlRpcValue(0);
    default:
        return XmlRpcValue(std::string("?"));
    }
}
} // namespace

ConfiguratorMethods::ConfiguratorMethods(std::string family, std::string type, std::string firmware)
    : family(std::move(family)), type(std::move(type)), firmware(std::move(firmware))
{
}

// Returns a copy taken under the lock, so the caller holds no reference into shared state.
ProcessInterfaceState ConfiguratorMethods::State() const
{
    std::lock_guard<std::mutex> lock(mutex);
    return state;
}

// The change runs while the mutex is held. It must not call any other member that locks, because
// std::mutex is not recursive.
void ConfiguratorMethods::UpdateState(const std::function<void(ProcessInterfaceState&)>& change)
{
    std::lock_guard<std::mutex> lock(mutex);
    change(state);
}

std::set<std::string> ConfiguratorMethods::LoggedOn() const
{
    std::lock_guard<std::mutex> lock(mutex);
    return loggedOn;
}

// Replaces result[0] of the next call to method only; a second script for the same method before
// that call overwrites the first.
void ConfiguratorMethods::ScriptStatus(const std::string& method, int status)
{
    std::lock_guard<std::mutex> lock(mutex);
    scriptedStatus[method] = status;
}

// Kept in a set, so scripting the same method twice still affects only its next call.
void ConfiguratorMethods::ScriptWrongTypes(const std::string& method)
{
    std::lock_guard<std::mutex> lock(mutex);
    scriptedWrongTypes.insert(method);
}

// The next GetSettings3D reports this text and count in place of the real segments.
void ConfiguratorMethods::ScriptSegmentText(const std::string& text, int segmentCount)
{
    std::lock_guard<std::mutex> lock(mutex);
    scriptedSegmentText = std::make_pair(text, segmentCount);
}

void ConfiguratorMethods::ScriptSegmentCount(int segmentCount)
{
    std::lock_guard<std::mutex> lock(mutex);
    scriptedSegmentCount = segmentCount;
}

void ConfiguratorMethods::ScriptFormatLength(int length)
{
    std::lock_guard<std::mutex> lock(mutex);
    scriptedFormatLength = length;
}

// The closures capture this, so the object must outlive them; RegisterConfiguratorMethods ensures
// it by capturing the shared pointer.
std::vector<std::pair<std::string, RpcHandler>> ConfiguratorMethods::Handlers()
{
    using M = ConfiguratorMethods;
    std::vector<std::pair<std::string, void (M::*)(Value&, Value&)>> table;
    if (family == "3d") {
        table = {{"QRVXMLConnectSD", &M::ConnectSD},
                 {"QRVXMLDisconnectSD", &M::DisconnectSD},
                 {"QRVXMLHeartbeat", &M::Heartbeat3D},
                 {"QRVXMLgetKLPXSettings", &M::GetSettings3D},
                 {"QRVXMLsetKLPXSettings", &M::SetSettings3D},
                 {"QRVXMLgetKLPXFormatString", &M::GetFormat},
                 {"QRVXMLsetKLPXFormatString", &M::SetFormat},
                 {"QRVXMLSensorReset", &M::SensorReset}};
    } else if (family == "2d") {
        table = {{"xmlConnect", &M::Connect2D},
                 {"xmlDisconnect", &M::Disconnect2D},
                 {"xmlHeartbeat", &M::Heartbeat2D},
                 {"xmlGetConfigList", &M::GetConfigList},
                 {"xmlGetKlpxConfig", &M::GetKlpxConfig},
                 {"xmlGetKlpxTcpConfig", &M::GetKlpxTcpConfig},
                 {"xmlGetKlpxEthIPConfig", &M::GetKlpxEthIPConfig},
                 {"xmlSetKlpxConfig", &M::SetKlpxConfig},
                 {"xmlSetKlpxTcpConfig", &M::SetKlpxTcpConfig},
                 {"xmlSetKlpxEthIPConfig", &M::SetKlpxEthIPConfig},
                 {"xmlAfterSWU", &M::AfterSWU}};
    } else {
        table = {{"xmlConnect", &M::ConnectRefused}, {"xmlDisconnect", &M::Disconnect2D}};
    }
    std::vector<std::pair<std::string, RpcHandler>> handlers;
    for (const auto& [name, answer] : table)
        handlers.emplace_back(name, Handler(name, answer));
    return handlers;
}

RpcHandler ConfiguratorMethods::Handler(const std::string& method, void (ConfiguratorMethods::*answer)(Value&, Value&))
{
    // The lock is released before Finish, because Finish takes the same mutex. If the member
    // throws, Finish is skipped and the scripts stay queued.
    return [this, method, answer](Value& params, Value& result) {
        {
            std::lock_guard<std::mutex> lock(mutex);
            (this->*answer)(params, result);
        }
        Finish(method, result);
    };
}

// The status is applied first, so a call scripted with both status 5 and wrong types returns "5".
// The wrong-types entry is consumed even when the result is not an array.
void ConfiguratorMethods::Finish(const std::string& method, Value& result)
{
    std::lock_guard<std::mutex> lock(mutex);
    if (auto status = scriptedStatus.find(method); status != scriptedStatus.end()) {
        result[0] = status->second;
        scriptedStatus.erase(status);
    }
    if (scriptedWrongTypes.erase(method) > 0 && result.getType() == XmlRpcValue::TypeArray) {
        for (int i = 0; i < result.size(); ++i)
            result[i] = WrongType(result[i]);
    }
}

// --- 3D family ---

void ConfiguratorMethods::ConnectSD(Value& params, Value& result)
{
    // The second parameter must be an int, but its value is not used.
    const std::string address = StringParam(params, 0);
    IntParam(params, 1);
    loggedOn.insert(address);
    result[0] = 0;
    result[1] = firmware;
    result[2] = type;
}

void ConfiguratorMethods::DisconnectSD(Value& params, Value& result)
{
    loggedOn.erase(StringParam(params, 0));
    result[0] = 0;
}

void ConfiguratorMethods::Heartbeat3D(Value& params, Value& result)
{
    // Returns 0 only while the caller's address is logged on, and 1 otherwise.
    result[0] = loggedOn.count(StringParam(params, 0)) > 0 ? 0 : 1;
}

void ConfiguratorMethods::GetSettings3D(Value&, Value& result)
{
    std::string segmentText = SegmentText(state.segments);
    int segmentCount = static_cast<int>(state.segments.size());
    if (scriptedSegmentText) {
        std::tie(segmentText, segmentCount) = *scriptedSegmentText;
        scriptedSegmentText.reset();
    }
    // Sized explicitly to 16 entries, in the same order as the parameters SetSettings3D reads.
    result.setSize(16);
    result[0] = 0;
    result[1] = state.active;
    result[2] = state.auxFlag;
    result[3] = state.auxValue;
    result[4] = state.tcpPort;
    result[5] = state.protocolVersion;
    result[6] = state.interfaceType;
    result[7] = state.ethIpFlag;
    result[8] = state.consumingAssemblySize;
    result[9] = state.segmentationActive;
    result[10] = segmentCount;
    result[11] = segmentText;
    result[12] = state.replyControlByte;
    result[13] = state.decodingControlByte;
    result[14] = state.statusControlByte;
    result[15] = state.fourthControlByte;
}

// Works on a copy and assigns it only when everything is valid, so a bad call changes nothing. The
// protocol version must be 1..4, the interface type 0 or 2, the port valid, and the segment text
// must parse to 1..450 segments matching parameter 10. For example, text with 3 segments and a
// count of 4 gives status 1.
void ConfiguratorMethods::SetSettings3D(Value& params, Value& result)
{
    if (ParamCount(params) != 16)
        BadParameters("16 settings expected");
    ProcessInterfaceState next = state;
    // Parameter 0 is type-checked but otherwise ignored.
    IntParam(params, 0);
    next.active = BoolParam(params, 1);
    next.auxFlag = BoolParam(params, 2);
    next.auxValue = IntParam(params, 3);
    next.tcpPort = IntParam(params, 4);
    next.protocolVersion = IntParam(params, 5);
    next.interfaceType = IntParam(params, 6);
    next.ethIpFlag = BoolParam(params, 7);
    next.consumingAssemblySize = IntParam(params, 8);
    next.segmentationActive = BoolParam(params, 9);
    const int segmentCount = IntParam(params, 10);
    const std::string segmentText = StringParam(params, 11);
    next.replyControlByte = BoolParam(params, 12);
    next.decodingControlByte = BoolParam(params, 13);
    next.statusControlByte = BoolParam(params, 14);
    next.fourthControlByte = BoolParam(params, 15);

    const bool segmentsValid = ParseSegmentText(segmentText, next.segments) && !next.segments.empty()
        && next.segments.size() <= kMaxSegments && static_cast<int>(next.segments.size()) == segmentCount;
    const bool valid = next.protocolVersion >= 1 && next.protocolVersion <= 4
        && (next.interfaceType == 0 || next.interfaceType == 2) && IsPort(next.tcpPort) && segmentsValid;
    if (valid)
        state = next;
    result[0] = valid ? 0 : 1;
}

void ConfiguratorMethods::GetFormat(Value&, Value& result)
{
    // A scripted length changes only the reported number. The bytes are always the stored
    // definition, so a test can make the two disagree.
    int length = static_cast<int>(state.formatDefinition.size());
    if (scriptedFormatLength) {
        length = *scriptedFormatLength;
        scriptedFormatLength.reset();
    }
    result[0] = 0;
    result[1] = length;
    result[2] = XmlRpcValue(const_cast<char*>(state.formatDefinition.data()),
                            static_cast<int>(state.formatDefinition.size()));
}

// The declared length must equal the byte count; otherwise the call returns status 1 and keeps the
// old definition.
void ConfiguratorMethods::SetFormat(Value& params, Value& result)
{
    const int length = IntParam(params, 0);
    const auto& data = static_cast<const XmlRpcValue::BinaryData&>(
        Param(params, 1, XmlRpcValue::TypeBase64, "base64 expected"));
    if (length != static_cast<int>(data.size())) {
        result[0] = 1;
        return;
    }
    state.formatDefinition.assign(data.begin(), data.end());
    result[0] = 0;
}

void ConfiguratorMethods::SensorReset(Value&, Value& result)
{
    loggedOn.clear();
    result[0] = 0;
}

// --- 2D family and the refused type ---

void ConfiguratorMethods::Connect2D(Value& params, Value& result)
{
    // With only an address, the sensor reports firmware and type without logging the caller on.
    // With a protocol string, it logs the caller on and returns five values.
    const std::string address = StringParam(params, 0);
    if (ParamCount(params) < 2) {
        // Without the client protocol version the sensor only says who it is.
        result[0] = 0;
        result[1] = firmware;
        result[2] = type;
        return;
    }
    StringParam(params, 1);
    loggedOn.insert(address);
    result[0] = 0;
    result[1] = std::string("Sensor");
    result[2] = std::string("3.0");
    result[3] = type;
    result[4] = firmware;
}

// Any protocol version gets status 1. An address alone is logged on and answered like an older
// connect.
void ConfiguratorMethods::ConnectRefused(Value& params, Value& result)
{
    const std::string address = StringParam(params, 0);
    if (ParamCount(params) >= 2) {
        result[0] = 1; // unknown client protocol
        return;
    }
    loggedOn.insert(address);
    result[0] = 0;
    result[1] = firmware;
    result[2] = type;
}

void ConfiguratorMethods::Disconnect2D(Value& params, Value& result)
{
    loggedOn.erase(StringParam(params, 0));
    result[0] = 0;
}

void ConfiguratorMethods::Heartbeat2D(Value&, Value& result)
{
    // Ignores the caller and returns 0 while anyone at all is logged on.
    result[0] = loggedOn.empty() ? 1 : 0;
}

void ConfiguratorMethods::GetConfigList(Value&, Value& result)
{
    result[0] = 0;
    result[1] = std::string("default");
}

void ConfiguratorMethods::GetKlpxConfig(Value&, Value& result)
{
    result[0] = 0;
    // Stored interface type 0 is reported as 1 and anything else as 2, the inverse of
    // SetKlpxConfig.
    result[1] = state.interfaceType == 0 ? 1 : 2;
    result[2] = state.protocolVersion;
}

void ConfiguratorMethods::GetKlpxTcpConfig(Value&, Value& result)
{
    result[0] = 0;
    result[1] = state.tcpPort;
}

void ConfiguratorMethods::GetKlpxEthIPConfig(Value&, Value& result)
{
    result[0] = 0;
    result[1] = state.ethIpFlag ? 1 : 0;
    result[2] = state.consumingAssemblySize;
    result[3] = state.segmentationActive ? 1 : 0;
    // A scripted count is used once and then cleared.
    result[4] = scriptedSegmentCount.value_or(static_cast<int>(state.segments.size()));
    scriptedSegmentCount.reset();
    result[5] = state.replyControlByte ? 1 : 0;
    result[6] = state.decodingControlByte ? 1 : 0;
    result[7] = state.statusControlByte ? 1 : 0;
    // The segment pairs follow from index 8, each as offset then length, so two segments fill
    // indices 8 to 11.
    int index = 8;
    for (const auto& [offset, length] : state.segments) {
        result[index++] = offset;
        result[index++] = length;
    }
}

void ConfiguratorMethods::SetKlpxConfig(Value& params, Value& result)
{
    const int interface = IntParam(params, 0);
    const int protocol = IntParam(params, 1);
    // Status 2 covers both a bad interface and a bad protocol.
    if ((interface != 1 && interface != 2) || protocol < 1 || protocol > 4) {
        result[0] = 2;
        return;
    }
    state.interfaceType = interface == 1 ? 0 : 2;
    state.protocolVersion = protocol;
    result[0] = 0;
}

void ConfiguratorMethods::SetKlpxTcpConfig(Value& params, Value& result)
{
    const int port = IntParam(params, 0);
    if (!IsPort(port)) {
        result[0] = 3;
        return;
    }
    state.tcpPort = port;
    result[0] = 0;
}

void ConfiguratorMethods::SetKlpxEthIPConfig(Value& params, Value& result)
{
    const int count = ParamCount(params);
    // Seven settings followed by whole pairs; for example, 11 parameters give 2 segments.
    if (count < 7 || (count - 7) % 2 != 0)
        BadParameters("7 settings and segment pairs expected");
    std::vector<int> values;
    for (int i = 0; i < count; ++i)
        values.push_back(IntParam(params, i));
    // Only exactly 1 turns a switch on. values[3] is read and type-checked but not stored.
    const bool segmentation = values[2] == 1;
    const int pairs = (count - 7) / 2;
    // With segmentation off, the pairs are type-checked but ignored, and the old segments are
    // kept.
    if (segmentation && (pairs < 1 || pairs > kMaxSegments)) {
        result[0] = 3;
        return;
    }
    state.ethIpFlag = values[0] == 1;
    state.consumingAssemblySize = values[1];
    state.segmentationActive = segmentation;
    state.replyControlByte = values[4] == 1;
    state.decodingControlByte = values[5] == 1;
    state.statusControlByte = values[6] == 1;
    if (segmentation) {
        state.segments.clear();
        for (int i = 7; i < count; i += 2)
            state.segments.emplace_back(values[i], values[i + 1]);
    }
    result[0] = 0;
}

void ConfiguratorMethods::AfterSWU(Value&, Value& result)
{
    loggedOn.clear();
    result[0] = 0;
}

// --- Registration ---

std::shared_ptr<ConfiguratorMethods> RegisterConfiguratorMethods(SimSensor& sim)
{
    const SimOptions& options = sim.Options();
    struct FamilyIdentity {
        const char* type;
        const char* firmware;
    };
    // Each family has a default identity; a non-empty sensorType or version option overrides it.
    const FamilyIdentity identity = options.family == "3d" ? FamilyIdentity{"VQS510KL", "4070"}
        : options.family == "2d"                           ? FamilyIdentity{"VPT710", "1050"}
                                                           : FamilyIdentity{"VKR100", "2.1.0"};
    auto methods = std::make_shared<ConfiguratorMethods>(
        options.family, options.sensorType.empty() ? identity.type : options.sensorType,
        options.version.empty() ? identity.firmware : options.version);
    // Each registered closure holds the shared pointer, so the methods object lives as long as any
    // registered method.
    for (auto& [name, handler] : methods->Handlers())
        sim.AddMethod(name, [methods, handler = std::move(handler)](XmlRpcValue& params, XmlRpcValue& result) {
            handler(params, result);
        });
    // Saving copies the state under the lock, and loading replaces it through UpdateState under
    // the same lock.
    sim.AddStateSection(
        "processInterface", [methods] { return methods->State().ToJson(); },
        [methods](const QJsonObject& json) { methods->UpdateState([&](ProcessInterfaceState& s) { s.FromJson(json); }); });
    return methods;
}

} // namespace sensorsim
