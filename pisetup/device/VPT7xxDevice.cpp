#include "VPT7xxDevice.h"

#include "RpcReply.h"

#include <xmlrpcpp/XmlRpcException.h>

#include <algorithm>

namespace pisetup {

using XmlRpc::XmlRpcValue;

namespace {
enum Code { Ok = 0, CallFailed = 2, MalformedReply = 3 };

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
    logOffWith("xmlDisconnect");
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

int VPT7xxDevice::readingReplies(const std::function<int()>& operation)
{
    try {
        return operation();
    } catch (const WrongElement&) {
        return MalformedReply;
    } catch (const XmlRpc::XmlRpcException&) {
        return MalformedReply;
    }
}

int VPT7xxDevice::settingsOperation(KLPXSettings& settings, const std::function<int()>& operation)
{
    // The 2D family's process interface is always on; a sensor that reports
    // a status for its configuration list is not asked further.
    return readingReplies([&] {
        settings.active = true;
        if (const int status = configListStatus(); status != 0)
            return status;
        return operation();
    });
}

int VPT7xxDevice::getKLPXSettings(KLPXSettings& settings)
{
    const int code = settingsOperation(settings, [&] { return readSettings(settings); });
    if (code == Ok)
        held = settings;
    return code;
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

    // The EtherNet/IP part is asked for whatever the interface: a later
    // switch to EtherNet/IP must send what the sensor holds, not defaults.
    // Only a sensor that does not answer it while on TCP/IP gets defaults.
    int ethIp = MalformedReply;
    try {
        ethIp = readEthIpSettings(settings);
    } catch (const WrongElement&) {
        if (settings.interfaceType == 2)
            throw;
    }
    ethIpFromDefaults = false;
    if (ethIp == Ok || settings.interfaceType == 2)
        return ethIp;
    fillEthIpDefaults(settings);
    ethIpFromDefaults = true;
    return Ok;
}

int VPT7xxDevice::readEthIpSettings(KLPXSettings& settings)
{
    XmlRpcValue ethIp;
    if (!call("xmlGetKlpxEthIPConfig", rpc::NoParameters(), ethIp))
        return CallFailed;
    if (const int status = IntOf(ethIp, 0); status != 0)
        return status;
    KLPXSettings read = settings;
    read.ethIpFlag = IntOf(ethIp, 1) == 1;
    read.consumingAssemblySize = IntOf(ethIp, 2);
    read.segmentationActive = IntOf(ethIp, 3) == 1;
    read.segmentCount = IntOf(ethIp, 4);
    read.replyControlByte = IntOf(ethIp, 5) == 1;
    read.decodingControlByte = IntOf(ethIp, 6) == 1;
    read.statusControlByte = IntOf(ethIp, 7) == 1;
    // The sensor's count is only believed as far as its reply holds pairs.
    const int pairsInReply = std::max(rpc::ArraySize(ethIp) - 8, 0) / 2;
    const int pairs = std::clamp(read.segmentCount, 0, std::min(pairsInReply, MaxSegmentCount));
    for (int i = 0; i < 2 * pairs; i += 2)
        read.segmentList.emplace_back(IntOf(ethIp, 9 + i), IntOf(ethIp, 8 + i));
    settings = read;
    return Ok;
}

void VPT7xxDevice::fillEthIpDefaults(KLPXSettings& settings)
{
    settings.ethIpFlag = false;
    settings.consumingAssemblySize = 450;
    settings.segmentationActive = false;
    settings.segmentCount = 1;
    settings.replyControlByte = false;
    settings.decodingControlByte = false;
    settings.statusControlByte = false;
    settings.segmentList = {KLPXSettings::Segment{450, 0}};
}

bool VPT7xxDevice::holdsEthIpDefaults(const KLPXSettings& settings)
{
    // Only the EtherNet/IP part of the copy changes, so the whole records compare.
    KLPXSettings defaults = settings;
    fillEthIpDefaults(defaults);
    return defaults == settings;
}

int VPT7xxDevice::applyKLPXSettings(KLPXSettings& settings)
{
    // Checked before anything is sent: a refused write leaves the sensor as it was.
    if (const int refusal = checkBeforeWriting(settings); refusal != Ok)
        return refusal;
    const int code = settingsOperation(settings, [&] { return writeSettings(settings); });
    if (code != Ok && lastApplyRefusal() == ApplyRefusal::None)
        refused(code, code == MalformedReply ? ApplyRefusal::MalformedReply : ApplyRefusal::SensorStatus);
    if (code == Ok)
        held = settings;
    return code;
}

XmlRpcValue VPT7xxDevice::configParameters(const KLPXSettings& settings)
{
    return Ints({settings.interfaceType == 0 ? 1 : 2, settings.protocolVersion + 1});
}

int VPT7xxDevice::writeSettings(KLPXSettings& settings)
{
    XmlRpcValue result;
    if (call("xmlSetKlpxConfig", configParameters(settings), result)) {
        if (const int status = IntOf(result, 0); status != 0)
            return refused(status, ApplyRefusal::SensorStatus);
    }
    // The sensor may hold the new interface and version from here on: a
    // refusal of what follows puts them back, so that the write is whole
    // or nothing.
    const int code = readingReplies([&] { return writeInterfaceSettings(settings); });
    if (code != Ok) {
        if (lastApplyRefusal() == ApplyRefusal::None)
            refused(code, ApplyRefusal::MalformedReply);
        putConfigBack(settings);
    }
    return code;
}

int VPT7xxDevice::writeInterfaceSettings(const KLPXSettings& settings)
{
    XmlRpcValue result;
    if (settings.interfaceType == 0) {
        if (!call("xmlSetKlpxTcpConfig", Ints({settings.tcpPort}), result))
            return refused(CallFailed, ApplyRefusal::CallFailed);
        return refused(IntOf(result, 0), ApplyRefusal::SensorStatus);
    }
    if (settings.interfaceType != 2)
        return Ok;
    // The EtherNet/IP part was never read from this sensor and nobody
    // changed it: the sensor keeps its own.
    if (ethIpFromDefaults && holdsEthIpDefaults(settings))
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
        return refused(CallFailed, ApplyRefusal::CallFailed);
    return refused(IntOf(result, 0), ApplyRefusal::SensorStatus);
}

void VPT7xxDevice::putConfigBack(const KLPXSettings& written)
{
    if (held && configParameters(*held) == configParameters(written))
        return; // the first call wrote what the sensor held already
    // A sensor that stayed silent is not asked again: nobody would answer.
    bool putBack = false;
    if (held && !lastCallUnanswered()) {
        XmlRpcValue result;
        int status = 1;
        putBack = call("xmlSetKlpxConfig", configParameters(*held), result) && rpc::IntAt(result, 0, status)
            && status == 0;
    }
    if (!putBack) {
        partlyTaken = true;
        held.reset();
    }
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
