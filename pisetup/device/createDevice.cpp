/*
 * Finds out which sensor family answers at a host and builds the matching device. An address the
 * platform guard refuses gets nullptr. Otherwise one client asks for the method list, under the
 * caller's time limit, and each log-on method found in that list triggers its family's probe,
 * which logs on and notes the type and firmware. On success the client passes to the new device;
 * on any other outcome it is destroyed along with the record. A sensor that stays silent ends the
 * probing at once.
 */
#include "createDevice.h"

#include "NetworkGuard.h"
#include "RpcReply.h"
#include "VPT7xxDevice.h"
#include "VQS5xxDevice.h"

#include <QString>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <memory>

namespace pisetup {

using XmlRpc::XmlRpcValue;

namespace {
// Markers that are only compared with one another.
constexpr int NoFamily = -1;
constexpr int Family2D = 0;
constexpr int Family3D = 2;

// The factory's working record while it probes.
struct ConnectionRecord {
    std::string host;
    int port = 0;
    std::unique_ptr<TimedXmlRpcClient> client;
    std::string type;
    std::string firmware;
    std::string localAddress;

    // Replaces the connection with a new one to the same host and port, so that the next log-on
    // attempt starts afresh.
    void renewClient() { client = std::make_unique<TimedXmlRpcClient>(host.c_str(), port); }

    // The log-on is bounded as every call after the method list.
    bool call(const char* method, const XmlRpcValue& params, XmlRpcValue& result,
              double timeout = VxxDevice::HeartbeatTimeLimit)
    {
        return client->execute(method, params, result, timeout);
    }
    // The sensor stayed silent (or the program is ending): no more probes.
    bool silent() const { return client->lastCallUnanswered(); }

    XmlRpcValue localAddressParams() const
    {
        XmlRpcValue params;
        params[0] = localAddress;
        return params;
    }
};

// rfind from position 0 only matches at the start: "VQS512" matches "VQS5".
bool StartsWith(const std::string& text, const char* prefix)
{
    return text.rfind(prefix, 0) == 0;
}

// Returns the IPv4 address of this side of the connection. It is empty for a bad socket, a failed
// lookup or a non-IPv4 address.
std::string LocalAddressOf(int socket)
{
    sockaddr_in address{};
    socklen_t length = sizeof(address);
    if (socket < 0 || getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length) != 0
        || address.sin_family != AF_INET)
        return {};
    return inet_ntoa(address.sin_addr);
}

// Sends [local address, 0] and reads the reply as [status, firmware, type]. A type not beginning
// "VQS5" returns NoFamily and keeps the connection; a failed log-on renews it unless the sensor
// went silent.
int Probe3D(ConnectionRecord& record)
{
    XmlRpcValue params = record.localAddressParams();
    params[1] = 0;
    XmlRpcValue result;
    int status = -1;
    std::string type, firmware;
    if (record.call("QRVXMLConnectSD", params, result) && rpc::IntAt(result, 0, status) && status == 0
        && rpc::StringAt(result, 2, type) && rpc::StringAt(result, 1, firmware)) {
        if (!StartsWith(type, "VQS5"))
            return NoFamily;
        record.type = type;
        record.firmware = firmware;
        return Family3D;
    }
    if (!record.silent())
        record.renewClient();
    return NoFamily;
}

// The two-parameter log-on reply holds the type at 3 and the firmware at 4.
int Probe2D(ConnectionRecord& record)
{
    XmlRpcValue params = record.localAddressParams();
    params[1] = "3.0.66";
    XmlRpcValue result;
    int status = -1;
    std::string type, firmware;
    if (record.call("xmlConnect", params, result) && rpc::IntAt(result, 0, status) && status == 0
        && rpc::StringAt(result, 3, type) && StartsWith(type, "VPT7") && rpc::StringAt(result, 4, firmware)) {
        record.type = type;
        record.firmware = firmware;
        return Family2D;
    }
    if (record.silent())
        return NoFamily;

    // A sensor of the third family only speaks the one-parameter log-on; it
    // is recognised and logged off again, never served.
    record.renewClient();
    XmlRpcValue oneParameter = record.localAddressParams();
    status = -1;
    // In this reply the type is at 2 and the firmware at 1. The record notes them, but the result
    // stays NoFamily.
    if (record.call("xmlConnect", oneParameter, result) && rpc::IntAt(result, 0, status) && status == 0
        && rpc::StringAt(result, 2, type) && StartsWith(type, "VKR1")) {
        record.type = type;
        if (rpc::StringAt(result, 1, firmware))
            record.firmware = firmware;
        XmlRpcValue ignored;
        record.client->executeOnce("xmlDisconnect", record.localAddressParams(), ignored, VxxDevice::LogOffTimeLimit);
    }
    return NoFamily;
}
} // namespace

VxxDevice* createDevice(std::string host, int port, double listMethodsTimeout)
{
    if (!platform::IsAddressAllowed(QString::fromStdString(host)))
        return nullptr;

    ConnectionRecord record;
    record.host = std::move(host);
    record.port = port;
    record.renewClient();

    XmlRpcValue methods;
    if (!record.call("system.listMethods", rpc::NoParameters(), methods, listMethodsTimeout))
        return nullptr;
    record.localAddress = LocalAddressOf(record.client->socketDescriptor());

    // Each probe replaces family, so the probe run for the last log-on method in the list decides.
    int family = NoFamily;
    const int count = rpc::ArraySize(methods);
    for (int i = 0; i < count; ++i) {
        std::string name;
        if (!rpc::StringAt(methods, i, name))
            continue;
        if (name == "QRVXMLConnectSD")
            family = Probe3D(record);
        else if (name == "xmlConnect")
            family = Probe2D(record);
        // Silence after any probe returns nullptr without trying the rest of the list.
        if (record.silent())
            return nullptr;
    }

    // release() hands the client over to the device; the port given is the XML-RPC port that
    // checkBeforeWriting guards.
    switch (family) {
    case Family2D:
        return new VPT7xxDevice(record.client.release(), record.type, record.firmware, record.localAddress,
                                record.port);
    case Family3D:
        return new VQS5xxDevice(record.client.release(), record.type, record.firmware, record.localAddress,
                                record.port);
    default:
        return nullptr;
    }
}

} // namespace pisetup
