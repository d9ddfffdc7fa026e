#include "VPT7xxDevice.h"

#include "RpcReply.h"

#include <xmlrpcpp/XmlRpcException.h>

#include <algorithm>

namespace pisetup {

using XmlRpc::XmlRpcValue;

namespace {
enum Code { Ok = 0, CallFailed = 2, MalformedReply = 3, PortIsXmlRpcPort = 4 };

// Thrown when a reply element is missing or of the wrong type.
struct WrongElement {};

int IntOf(const XmlRpcValue& reply, int index)
{
    int value = 0;
    if (!rpc::IntAt(reply, index, value))
        throw WrongElement{};
    return value;
}

XmlRpcValue Ints(std::initializer_list<int> values)
{
    XmlRpcValue params = rpc::NoParameters();
    int index = 0;
    for (int value : values)
        params[index++] = value;
    return params;
}
} // namespace

VPT7xxDevice::VPT7xxDevice(TimedXmlRpcClient* client, std::string type, std::string firmware,
                           std::string localAddress, int xmlRpcPort)
    : VxxDevice(FamilyMinimumFirmware, client, std::move(type), std::move(firmware), std::move(localAddress),
                xmlRpcPort)
{
}

void VPT7xxDevice::disconnectDevice()
{
    XmlRpcValue result;
    callWithLocalAddress("xmlDisconnect", result);
}

int VPT7xxDevice::heartbeat()
{
    XmlRpcValue result;
    if (!call("xmlHeartbeat", rpc::NoParameters(), result))
        return 1;
    return statusOf(result, 1);
}

int VPT7xxDevice::configListStatus()
{
    XmlRpcValue result;
    if (!call("xmlGetConfigList", rpc::NoParameters(), result))
        return Ok;
    return IntOf(result, 0);
}

int VPT7xxDevice::settingsOperation(KLPXSettings& settings, const std::function<int()>& operation)
{
    // The 2D family's process interface is always on; a sensor that reports
    // a status for its configuration list is not asked further.
    try {
        settings.active = true;
        if (const int status = configListStatus(); status != 0)
            return status;
        return operation();
    } catch (const WrongElement&) {
        return MalformedReply;
    } catch (const XmlRpc::XmlRpcException&) {
        return MalformedReply;
    }
}

int VPT7xxDevice::getKLPXSettings(KLPXSettings& settings)
{
    return settingsOperation(settings, [&] { return readSettings(settings); });
}

int VPT7xxDevice::readSettings(KLPXSettings& settings)
{
    XmlRpcValue config;
    if (!call("xmlGetKlpxConfig", rpc::NoParameters(), config))
        return CallFailed;
    settings.interfaceType = IntOf(config, 1) == 1 ? 0 : 2;
    settings.protocolVersion = IntOf(config, 2) - 1;

    XmlRpcValue tcp;
    if (!call("xmlGetKlpxTcpConfig", rpc::NoParameters(), tcp))
        return CallFailed;
    if (const int status = IntOf(tcp, 0); status != 0)
        return status;
    settings.tcpPort = IntOf(tcp, 1);

    if (settings.interfaceType != 2) {
        settings.ethIpFlag = false;
        settings.consumingAssemblySize = 450;
        settings.segmentationActive = false;
        settings.segmentCount = 1;
        settings.replyControlByte = false;
        settings.decodingControlByte = false;
        settings.statusControlByte = false;
        settings.segmentList = {KLPXSettings::Segment{450, 0}};
        return Ok;
    }

    XmlRpcValue ethIp;
    if (!call("xmlGetKlpxEthIPConfig", rpc::NoParameters(), ethIp))
        return CallFailed;
    if (const int status = IntOf(ethIp, 0); status != 0)
        return status;
    settings.ethIpFlag = IntOf(ethIp, 1) == 1;
    settings.consumingAssemblySize = IntOf(ethIp, 2);
    settings.segmentationActive = IntOf(ethIp, 3) == 1;
    settings.segmentCount = IntOf(ethIp, 4);
    settings.replyControlByte = IntOf(ethIp, 5) == 1;
    settings.decodingControlByte = IntOf(ethIp, 6) == 1;
    settings.statusControlByte = IntOf(ethIp, 7) == 1;
    // The sensor's count is only believed as far as its reply holds pairs.
    const int pairsInReply = std::max(rpc::ArraySize(ethIp) - 8, 0) / 2;
    const int pairs = std::clamp(settings.segmentCount, 0, std::min(pairsInReply, MaxSegmentCount));
    for (int i = 0; i < 2 * pairs; i += 2)
        settings.segmentList.emplace_back(IntOf(ethIp, 9 + i), IntOf(ethIp, 8 + i));
    return Ok;
}

int VPT7xxDevice::applyKLPXSettings(KLPXSettings& settings)
{
    return settingsOperation(settings, [&] { return writeSettings(settings); });
}

int VPT7xxDevice::writeSettings(KLPXSettings& settings)
{
    XmlRpcValue result;
    if (call("xmlSetKlpxConfig", Ints({settings.interfaceType == 0 ? 1 : 2, settings.protocolVersion + 1}),
             result)) {
        if (const int status = IntOf(result, 0); status != 0)
            return status;
    }

    if (settings.interfaceType == 0) {
        if (settings.tcpPort == port())
            return PortIsXmlRpcPort;
        if (!call("xmlSetKlpxTcpConfig", Ints({settings.tcpPort}), result))
            return CallFailed;
        return IntOf(result, 0);
    }
    if (settings.interfaceType != 2)
        return Ok;

    XmlRpcValue params = Ints({settings.ethIpFlag ? 1 : 0, settings.consumingAssemblySize,
                               settings.segmentationActive ? 1 : 0,
                               settings.segmentationActive ? settings.segmentCount : 0,
                               settings.replyControlByte ? 1 : 0, settings.decodingControlByte ? 1 : 0,
                               settings.statusControlByte ? 1 : 0});
    if (settings.segmentationActive) {
        int index = params.size();
        for (const auto& [length, offset] : settings.segmentList) {
            params[index++] = offset;
            params[index++] = length;
        }
    }
    if (!call("xmlSetKlpxEthIPConfig", params, result))
        return CallFailed;
    return IntOf(result, 0);
}

int VPT7xxDevice::getKLPXFormatString(std::string&)
{
    return Ok;
}

int VPT7xxDevice::applyKLPXFormatString(std::string&)
{
    return Ok;
}

int VPT7xxDevice::restartSensor()
{
    return restartWith("xmlAfterSWU");
}

} // namespace pisetup
