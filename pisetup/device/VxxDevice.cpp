#include "VxxDevice.h"

#include "RpcReply.h"

namespace pisetup {

using XmlRpc::XmlRpcValue;

VxxDevice::VxxDevice(unsigned int minimumFirmware, TimedXmlRpcClient* client, std::string type,
                     std::string firmware, std::string localAddress, int xmlRpcPort)
    : MinimumFirmware(minimumFirmware), type(std::move(type)), firmware(std::move(firmware)), client(client),
      localAddress(std::move(localAddress)), xmlRpcPort(xmlRpcPort)
{
}

VxxDevice::~VxxDevice() = default;

void VxxDevice::getTypeAndFirmware(std::string& type, std::string& firmware)
{
    type = this->type;
    firmware = this->firmware;
}

int VxxDevice::port()
{
    return xmlRpcPort;
}

bool VxxDevice::call(const char* method, const XmlRpcValue& params, XmlRpcValue& result)
{
    lastCallFault.reset();
    if (silent)
        return false;
    const bool answered = client->execute(method, params, result, HeartbeatTimeLimit);
    silent = client->lastCallUnanswered();
    if (answered && client->isFault()) {
        // A fault without a readable code is still the sensor's refusal.
        int code = 0;
        if (result.getType() == XmlRpcValue::TypeStruct && result.hasMember("faultCode")
            && result["faultCode"].getType() == XmlRpcValue::TypeInt)
            code = static_cast<int>(result["faultCode"]);
        lastCallFault = code;
    }
    return answered;
}

bool VxxDevice::callWithLocalAddress(const char* method, XmlRpcValue& result)
{
    XmlRpcValue params;
    params[0] = localAddress;
    return call(method, params, result);
}

void VxxDevice::logOffWith(const char* method)
{
    if (silent)
        return;
    XmlRpcValue params;
    params[0] = localAddress;
    XmlRpcValue result;
    client->executeOnce(method, params, result, LogOffTimeLimit);
}

int VxxDevice::checkBeforeWriting(const KLPXSettings& settings)
{
    applyRefusal = ApplyRefusal::None;
    partlyTaken = false;
    // EtherNet/IP does not use the TCP port: whatever the record holds there goes back as it came.
    if (settings.interfaceType != 0)
        return 0;
    if (settings.tcpPort < 1 || settings.tcpPort > 65535)
        return refused(PortOutOfRangeCode, ApplyRefusal::PortOutOfRange);
    if (settings.tcpPort == xmlRpcPort)
        return refused(PortIsXmlRpcPortCode, ApplyRefusal::PortIsXmlRpcPort);
    return 0;
}

int VxxDevice::refused(int code, ApplyRefusal why)
{
    if (why == ApplyRefusal::MalformedReply && lastCallFault) {
        why = ApplyRefusal::SensorFault;
        faultCode = *lastCallFault;
    }
    applyRefusal = code == 0 ? ApplyRefusal::None : why;
    return code;
}

int VxxDevice::statusOf(const XmlRpcValue& result, int otherwise)
{
    int status = otherwise;
    return rpc::IntAt(result, 0, status) ? status : otherwise;
}

int VxxDevice::restartWith(const char* method)
{
    XmlRpcValue result;
    result[0] = 1;
    const bool answered = call(method, rpc::NoParameters(), result);
    if (answered)
        return statusOf(result, 1); // an answer without a status refuses the restart
    // A silent sensor took nothing that anybody saw.
    if (silent)
        return 1;
    // The client empties the result once the request is on its way: an empty
    // result means the sensor dropped the connection to restart.
    if (!result.valid())
        return 0;
    return statusOf(result, 1);
}

} // namespace pisetup
