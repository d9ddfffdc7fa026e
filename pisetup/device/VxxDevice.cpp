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

bool VxxDevice::call(const char* method, const XmlRpcValue& params, XmlRpcValue& result, double timeLimit)
{
    const bool answered = client->execute(method, params, result, timeLimit);
    lastCallFault.reset();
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

bool VxxDevice::lastCallUnanswered() const
{
    return client->lastCallUnanswered();
}

bool VxxDevice::callWithLocalAddress(const char* method, XmlRpcValue& result, double timeLimit)
{
    XmlRpcValue params;
    params[0] = localAddress;
    return call(method, params, result, timeLimit);
}

void VxxDevice::logOffWith(const char* method)
{
    if (client->lastCallUnanswered())
        return;
    XmlRpcValue result;
    callWithLocalAddress(method, result, LogOffTimeLimit);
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
    // The client empties the result once the request is on its way: an empty
    // result means the sensor dropped the connection to restart.
    if (!result.valid())
        return 0;
    return statusOf(result, 1);
}

} // namespace pisetup
