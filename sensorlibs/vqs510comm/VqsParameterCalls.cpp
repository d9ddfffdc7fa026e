// Identity, network, global switches, front end, image definition and outputs.

#include "vqs510comm.h"

#include "VqsLink.h"
#include "VqsResultCodes.h"

#include <cstring>

using namespace vqs;
using namespace sensorwire;

namespace {

// A missing out returns kInvalidArgument before anything is sent. *out stays unchanged when the
// sensor answers without a value, or when AsInt rejects the value, which gives kMalformedReply.
int GetInt(const char* function, int* out, const XmlRpcValue& params = Params())
{
    if (!out)
        return kInvalidArgument;
    return CallAndRead(function, params, [&](const XmlRpcValue& value) { *out = AsInt(value); });
}

// Works like GetInt for a double answer; params carries a selector such as the region of
// TeachReferenceObject.
int GetDouble(const char* function, double* out, const XmlRpcValue& params = Params())
{
    if (!out)
        return kInvalidArgument;
    return CallAndRead(function, params, [&](const XmlRpcValue& value) { *out = AsDouble(value); });
}

int GetText(const char* function, char* out)
{
    if (!out)
        return kInvalidArgument;
    // CopyText is given the 256-byte size of the caller's buffer.
    return CallAndRead(function, Params(), [&](const XmlRpcValue& value) { CopyText(out, 256, AsString(value)); });
}

int SetText(const char* function, const char* text)
{
    if (!text)
        return kInvalidArgument;
    // TextOf is given the same 256-byte bound as the library's text buffers.
    return CallOnly(function, Params(TextOf(text, 256)));
}

// convert turns the answer into a Record. *out is assigned only after convert returns, so a
// convert that throws XmlRpcException leaves the record unchanged and gives kMalformedReply.
template <typename Record, typename Convert>
int GetRecord(const char* function, Record* out, Convert convert, const XmlRpcValue& params = Params())
{
    if (!out)
        return kInvalidArgument;
    return CallAndRead(function, params, [&](const XmlRpcValue& value) { *out = convert(value); });
}

// The unit bytes of the record ask for the points in that unit.
int GetPoints(const char* function, T_SwitchPoints* points)
{
    if (!points)
        return kInvalidArgument;
    // The unit bytes are read before the call and sent as two integers. For example, Unit1 1 and
    // Unit2 0 send [1, 0], which asks for point 1 absolute and point 2 in percent. The answer then
    // replaces the whole record, so the caller must set both bytes first.
    return GetRecord(function, points, ToSwitchPoints, Params(int(points->Unit1), int(points->Unit2)));
}

} // namespace

int GetSensorName(char* name) { return GetText("GetSensorName", name); }
int SetSensorName(const char* name) { return SetText("SetSensorName", name); }
int GetSensorLocation(char* location) { return GetText("GetSensorLocation", location); }
int SetSensorLocation(const char* location) { return SetText("SetSensorLocation", location); }
int GetSoftwareVersion(int* version) { return GetInt("GetSoftwareVersion", version); }
int GetSensorType(char* type) { return GetText("GetSensorType", type); }

int GetSWVersion(T_SWVersion* versions)
{
    if (!versions)
        return kInvalidArgument;
    return CallAndRead("GetSWVersion", Params(), [&](const XmlRpcValue& value) {
        // Texts has kSWVersionTextCount rows, the limit passed to ToTexts.
        const std::vector<std::string> texts = ToTexts(value, kSWVersionTextCount);
        // Cleared first so that rows the sensor does not send read as empty texts; for example,
        // five texts leave rows 6 and 7 empty.
        std::memset(versions, 0, sizeof *versions);
        for (std::size_t i = 0; i < texts.size(); ++i)
            CopyText(versions->Texts[i], kSWVersionTextSize, texts[i]);
    });
}

int GetRanges(T_Ranges* ranges) { return GetRecord("GetRanges", ranges, ToRanges); }
int GetNetworkParams(T_NetworkParams* params) { return GetRecord("GetNetworkParams", params, ToNetwork); }
int SetNetworkParams(T_NetworkParams params) { return CallOnly("SetNetworkParams", Params(FromNetwork(params))); }
int GetLaser(int* on) { return GetInt("GetLaser", on); }
int SetLaser(int on) { return CallOnly("SetLaser", Params(on)); }
int GetExternalProductSwitching(int* on) { return GetInt("GetExternalProductSwitching", on); }
int SetExternalProductSwitching(int on) { return CallOnly("SetExternalProductSwitching", Params(on)); }
int GetTriggerDebounce(int* on) { return GetInt("GetTriggerDebounce", on); }
int SetTriggerDebounce(int on) { return CallOnly("SetTriggerDebounce", Params(on)); }

int GetFrontendData(T_FrontendData* data) { return GetRecord("GetFrontendData", data, ToFrontend); }

int SetFrontendData(T_FrontendData* data)
{
    if (!data)
        return kInvalidArgument;
    // The record is only read; nothing is written back to data.
    return CallOnly("SetFrontendData", Params(FromFrontend(*data)));
}

// Commands without arguments still send an empty parameter array, since Params() sets the size to
// 0.
int ResetFrontend() { return CallOnly("ResetFrontend", Params()); }
int GetTrigger(int* mode) { return GetInt("GetTrigger", mode); }
int SetTrigger(int mode) { return CallOnly("SetTrigger", Params(mode)); }
int GetAverageDetermination(int* count) { return GetInt("GetAverageDetermination", count); }
int SetAverageDetermination(int count) { return CallOnly("SetAverageDetermination", Params(count)); }
int GetAvailableFilters(T_Filters* filters) { return GetRecord("GetAvailableFilters", filters, ToFilters); }
int SetMedianFilterStatus(int on) { return CallOnly("SetMedianFilterStatus", Params(on)); }
int SetMeanFilterStatus(int on) { return CallOnly("SetMeanFilterStatus", Params(on)); }
int CalculateExposureTime() { return CallOnly("CalculateExposureTime", Params()); }

int GetProgram(int* program) { return GetInt("GetProgram", program); }
int SetProgram(int program) { return CallOnly("SetProgram", Params(program)); }
int GetUnit(int* unit) { return GetInt("GetUnit", unit); }
int SetUnit(int unit) { return CallOnly("SetUnit", Params(unit)); }

int GetRegionsOfInterest(T_SensorROI* rois, int count)
{
    if (!rois || count < 0)
        return kInvalidArgument;
    // The caller's array has kSensorROIArraySize records, so a larger count is cut down; for
    // example, count 200 asks the sensor for 128.
    const int wanted = std::min(count, kSensorROIArraySize);
    return CallAndRead("GetRegionsOfInterest", Params(wanted), [&](const XmlRpcValue& value) {
        const std::vector<T_SensorROI> read = ToRois(value, wanted);
        // All 128 records are cleared before the copy, whatever count was, so the caller must pass
        // a full 128-record array; records past the ones read come back zero.
        std::memset(rois, 0, sizeof(T_SensorROI) * kSensorROIArraySize);
        std::copy(read.begin(), read.end(), rois);
    });
}

int SetRegionsOfInterest(T_SensorROI* rois, int count)
{
    if (!rois || count < 0)
        return kInvalidArgument;
    // The same cut applies here: count 300 sends the first 128 records.
    return CallOnly("SetRegionsOfInterest", Params(FromRois(rois, std::min(count, kSensorROIArraySize))));
}

int GetReferencePlane(double* value, int* flag)
{
    if (!value || !flag)
        return kInvalidArgument;
    return CallAndRead("GetReferencePlane", Params(), [&](const XmlRpcValue& answer) {
        // Both members are read before either output is written, so a malformed answer leaves
        // value and flag unchanged.
        const double plane = AsDouble(Member(answer, "value"));
        *flag = AsInt(Member(answer, "flag"));
        *value = plane;
    });
}

int SetReferencePlane(double value) { return CallOnly("SetReferencePlane", Params(value)); }
int GetReferenceObject(double* value) { return GetDouble("GetReferenceObject", value); }
int SetReferenceObject(double value) { return CallOnly("SetReferenceObject", Params(value)); }
int TeachReferencePlane(double* value) { return GetDouble("TeachReferencePlane", value); }
int TeachReferenceObject(double* value, int roi) { return GetDouble("TeachReferenceObject", value, Params(roi)); }
int GetSegmentOffset(double* metres) { return GetDouble("GetSegmentOffset", metres); }
int SetSegmentOffset(double metres) { return CallOnly("SetSegmentOffset", Params(metres)); }

int GetConfigureOutput(int output, int* mode) { return GetInt("GetConfigureOutput", mode, Params(output)); }
int SetConfigureOutput(int output, int mode) { return CallOnly("SetConfigureOutput", Params(output, mode)); }

int GetIOConfigControlMode(int* modes, int count)
{
    if (!modes || count < 0)
        return kInvalidArgument;
    // count is sent to the sensor as the number of modes the buffer holds.
    return CallAndRead("GetIOConfigControlMode", Params(count), [&](const XmlRpcValue& value) {
        const int size = ArraySize(value);
        // An answer longer than the buffer becomes kMalformedReply instead of being copied past
        // count.
        if (size > count)
            throw XmlRpc::XmlRpcException("too many control modes", kMalformedReply);
        // Modes are gathered first and copied only when every element was read, so a bad element
        // leaves modes unchanged; entries past the answer's size are not written.
        std::vector<int> read;
        for (int i = 0; i < size; ++i)
            read.push_back(AsInt(Element(value, i)));
        std::copy(read.begin(), read.end(), modes);
    });
}

int SetIOConfigControlMode(int* modes, int count)
{
    // At most 16 modes may be set; count 0 sends an empty array.
    if (!modes || count < 0 || count > 16)
        return kInvalidArgument;
    // The modes go as one array parameter, not as count separate parameters, so Params wraps the
    // built array.
    XmlRpcValue array;
    array.setSize(count);
    for (int i = 0; i < count; ++i)
        array[i] = modes[i];
    return CallOnly("SetIOConfigControlMode", Params(array));
}

int GetDigitalSwitchPointsOut1(T_SwitchPoints* points) { return GetPoints("GetDigitalSwitchPointsOut1", points); }
int GetDigitalSwitchPointsOut2(T_SwitchPoints* points) { return GetPoints("GetDigitalSwitchPointsOut2", points); }
int GetAnalogSwitchPoints(T_SwitchPoints* points) { return GetPoints("GetAnalogSwitchPoints", points); }

// Each of the four setters sends the whole record through FromSwitchPoints as one parameter.
int SetDigitalSwitchPoint1Out1(T_SwitchPoints points)
{
    return CallOnly("SetDigitalSwitchPoint1Out1", Params(FromSwitchPoints(points)));
}
int SetDigitalSwitchPoint2Out1(T_SwitchPoints points)
{
    return CallOnly("SetDigitalSwitchPoint2Out1", Params(FromSwitchPoints(points)));
}
int SetDigitalSwitchPoint1Out2(T_SwitchPoints points)
{
    return CallOnly("SetDigitalSwitchPoint1Out2", Params(FromSwitchPoints(points)));
}
int SetDigitalSwitchPoint2Out2(T_SwitchPoints points)
{
    return CallOnly("SetDigitalSwitchPoint2Out2", Params(FromSwitchPoints(points)));
}
int SetAnalogSwitchPoints(T_SwitchPoints current, T_SwitchPoints points)
{
    // current and points are sent as two parameters, in that order.
    return CallOnly("SetAnalogSwitchPoints", Params(FromSwitchPoints(current), FromSwitchPoints(points)));
}
int SetDelayTime(double switchDelay, double backSwitchDelay)
{
    // switchDelay goes first, backSwitchDelay second.
    return CallOnly("SetDelayTime", Params(switchDelay, backSwitchDelay));
}
