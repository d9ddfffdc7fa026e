/*
 * Implements the 3D family over XML-RPC. The settings travel as one array whose element positions
 * SettingsPosition fixes, both in the reply of the read and in the parameters of the write, with
 * the segment list carried inside it as text. Every write goes through write(), which passes its
 * code through refused() so that lastApplyRefusal() tells why it failed. A read that passes every
 * check, and a write the sensor accepts, store the record in held.
 */
#include "VQS5xxDevice.h"

#include "RpcReply.h"
#include "SegmentListText.h"

#include <algorithm>

namespace pisetup {

using XmlRpc::XmlRpcValue;

namespace {
// Each value is the index of one element in the settings array, the same for read and write;
// SettingsLength, 16, sizes the array the write sends.
enum SettingsPosition {
    Status = 0,
    Active,
    AuxFlag,
    AuxValue,
    TcpPort,
    ProtocolVersion,
    InterfaceType,
    EthIpFlag,
    ConsumingAssemblySize,
    SegmentationActive,
    SegmentCount,
    SegmentText,
    ReplyControlByte,
    DecodingControlByte,
    StatusControlByte,
    FourthControlByte,
    SettingsLength
};

// These codes are the ones getKLPXSettings documents for callers.
enum ReadCode { ReadOk = 0, ReadCallFailed = 1, ReadWrongType = 2, ReadBadSegmentCount = 3, ReadStatusNotZero = 4 };
} // namespace

VQS5xxDevice::VQS5xxDevice(TimedXmlRpcClient* client, std::string type, std::string firmware,
                           std::string localAddress, int xmlRpcPort)
    : VxxDevice(FamilyMinimumFirmware, client, std::move(type), std::move(firmware), std::move(localAddress),
                xmlRpcPort)
{
}

void VQS5xxDevice::disconnectDevice()
{
    logOffWith("QRVXMLDisconnectSD");
}

int VQS5xxDevice::heartbeat()
{
    XmlRpcValue result;
    if (!callWithLocalAddress("QRVXMLHeartbeat", result))
        return 1;
    return statusOf(result, 1);
}

// Elements are read straight into settings, so a read that fails partway leaves the elements
// before the failure already filled in; held changes only once every check has passed.
int VQS5xxDevice::getKLPXSettings(KLPXSettings& settings)
{
    XmlRpcValue result;
    if (!call("QRVXMLgetKLPXSettings", rpc::NoParameters(), result))
        return ReadCallFailed;

    int status = 0;
    if (!rpc::IntAt(result, Status, status))
        return ReadWrongType;
    if (status != 0)
        return ReadStatusNotZero;

    int protocolVersion = 0;
    std::string segmentText;
    if (!rpc::BoolAt(result, Active, settings.active) || !rpc::BoolAt(result, AuxFlag, settings.auxFlag)
        || !rpc::IntAt(result, AuxValue, settings.auxValue) || !rpc::IntAt(result, TcpPort, settings.tcpPort)
        || !rpc::IntAt(result, ProtocolVersion, protocolVersion))
        return ReadWrongType;
    // The sensor counts versions from 1 and the record from 0: a reply of 2 gives 1, and the write
    // adds the 1 back.
    settings.protocolVersion = protocolVersion - 1;
    if (!rpc::IntAt(result, InterfaceType, settings.interfaceType)
        || !rpc::BoolAt(result, EthIpFlag, settings.ethIpFlag)
        || !rpc::IntAt(result, ConsumingAssemblySize, settings.consumingAssemblySize)
        || !rpc::BoolAt(result, SegmentationActive, settings.segmentationActive)
        || !rpc::IntAt(result, SegmentCount, settings.segmentCount)
        || !rpc::StringAt(result, SegmentText, segmentText))
        return ReadWrongType;

    // The parse appends to what the list already holds, so only the growth counts: with 3 entries
    // before and "0#10#10#20", pairs is 5 − 3 = 2.
    const size_t before = settings.segmentList.size();
    if (ParseSegmentListText(segmentText, settings.segmentList) != SegmentTextResult::Ok)
        return ReadWrongType;
    const size_t pairs = settings.segmentList.size() - before;
    // A negative stated count is taken as 0 and never matches. A stated count of 2 with three
    // pairs in the text gives ReadBadSegmentCount.
    if (pairs < 1 || pairs > static_cast<size_t>(MaxSegmentCount)
        || pairs != static_cast<size_t>(std::max(settings.segmentCount, 0)))
        return ReadBadSegmentCount;

    if (!rpc::BoolAt(result, ReplyControlByte, settings.replyControlByte)
        || !rpc::BoolAt(result, DecodingControlByte, settings.decodingControlByte)
        || !rpc::BoolAt(result, StatusControlByte, settings.statusControlByte)
        || !rpc::BoolAt(result, FourthControlByte, settings.fourthControlByte))
        return ReadWrongType;
    held = settings;
    return ReadOk;
}

int VQS5xxDevice::applyKLPXSettings(KLPXSettings& settings)
{
    // Checked before anything is sent: a refused write leaves the sensor as it was.
    if (const int refusal = checkBeforeWriting(settings); refusal != 0)
        return refusal;
    XmlRpcValue params;
    params.setSize(SettingsLength);
    // The status position is sent as 0 so that the array keeps the reply's layout.
    params[Status] = 0;
    params[Active] = settings.active;
    params[AuxFlag] = settings.auxFlag;
    params[AuxValue] = settings.auxValue;
    params[TcpPort] = settings.tcpPort;
    params[ProtocolVersion] = settings.protocolVersion + 1;
    params[InterfaceType] = settings.interfaceType;
    params[EthIpFlag] = settings.ethIpFlag;
    params[ConsumingAssemblySize] = settings.consumingAssemblySize;
    params[SegmentationActive] = settings.segmentationActive;
    params[SegmentCount] = settings.segmentCount;
    params[SegmentText] = FormatSegmentListText(settings.segmentList);
    params[ReplyControlByte] = settings.replyControlByte;
    params[DecodingControlByte] = settings.decodingControlByte;
    params[StatusControlByte] = settings.statusControlByte;
    params[FourthControlByte] = settings.fourthControlByte;

    // One call: the sensor takes the record whole or not at all.
    const int code = write("QRVXMLsetKLPXSettings", params);
    // held is only replaced once the sensor has accepted the record.
    if (code == 0)
        held = settings;
    return code;
}

// The reply is [status, length, bytes]. A non-zero status returns 1, the same code as a failed
// call.
int VQS5xxDevice::getKLPXFormatString(std::string& text)
{
    XmlRpcValue result;
    if (!call("QRVXMLgetKLPXFormatString", rpc::NoParameters(), result))
        return 1;
    int status = 0;
    int length = 0;
    std::vector<char> data;
    if (!rpc::IntAt(result, 0, status))
        return 2;
    if (status != 0)
        return 1;
    if (!rpc::IntAt(result, 1, length) || !rpc::BytesAt(result, 2, data))
        return 2;
    // The stated length is the sensor's word: it never reaches past the data
    // that actually came.
    const size_t kept = std::min(static_cast<size_t>(std::max(length, 0)), data.size());
    // With a stated length of 10 and 6 bytes received, 6 are kept; a negative length keeps none.
    text.assign(data.begin(), data.begin() + static_cast<std::ptrdiff_t>(kept));
    return 0;
}

int VQS5xxDevice::applyKLPXFormatString(std::string& text)
{
    XmlRpcValue params;
    // The length is sent ahead of the bytes, the same layout the read expects.
    params[0] = static_cast<int>(text.size());
    params[1] = rpc::Bytes(text);
    return write("QRVXMLsetKLPXFormatString", params);
}

// Three outcomes: no answer gives 1, an answer without an int status gives 2 (which refused()
// turns into a sensor fault when the answer was a fault), and any non-zero status gives 1. Code 0
// clears the refusal.
int VQS5xxDevice::write(const char* method, const XmlRpcValue& params)
{
    XmlRpcValue result;
    if (!call(method, params, result))
        return refused(1, ApplyRefusal::CallFailed);
    int status = 0;
    if (!rpc::IntAt(result, 0, status))
        return refused(2, ApplyRefusal::MalformedReply);
    return refused(status == 0 ? 0 : 1, ApplyRefusal::SensorStatus);
}

// restartWith counts a connection that the sensor drops as a restart that succeeded.
int VQS5xxDevice::restartSensor()
{
    return restartWith("QRVXMLSensorReset");
}

} // namespace pisetup
