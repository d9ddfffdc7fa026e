/*
 * Converts the sensor library's fixed-layout records to XML-RPC values and back, and supplies the
 * checked accessors that every reader goes through. Each From function builds an array or struct
 * from a record. Each To function reads one back through AsInt, AsDouble, AsString, Member and
 * Element, which check the type, presence or index first. Any value that does not fit ends in Bad,
 * so a reader either returns a complete record or throws XmlRpc::XmlRpcException with code -104.
 * No state is shared between calls.
 */
#include "VqsWire.h"

#include <xmlrpcpp/XmlRpcException.h>

#include <cmath>
#include <cstring>

namespace sensorwire {

namespace {

[[noreturn]] void Bad(const char* what)
{
    // Every reader reports failure through this one exception and code, so callers need only one
    // catch to tell an unusable value from other failures.
    throw XmlRpc::XmlRpcException(std::string("unusable value: ") + what, -104);
}

XmlRpcValue IntArray(const std::int32_t* words, int count)
{
    XmlRpcValue array;
    array.setSize(count);
    for (int i = 0; i < count; ++i)
        array[i] = int(words[i]);
    return array;
}

// The size must match exactly; an array of 6 or 8 words for a 7-word record is refused before any
// word is written.
void ReadIntArray(const XmlRpcValue& value, std::int32_t* words, int count)
{
    if (ArraySize(value) != count)
        Bad("array size");
    for (int i = 0; i < count; ++i)
        words[i] = AsInt(Element(value, i));
}

} // namespace

void CopyText(char* field, std::size_t size, const std::string& text)
{
    if (!field || size == 0)
        return;
    // The size - 1 cap keeps room for the terminator. A 20-character text in a 16-byte field
    // copies 15 bytes and zeroes 1; a 3-character text copies 3 and zeroes the other 13.
    const std::size_t length = std::min(text.size(), size - 1);
    std::memcpy(field, text.data(), length);
    std::memset(field + length, 0, size - length);
}

std::string TextOf(const char* field, std::size_t size)
{
    if (!field)
        return {};
    // strnlen stops at the first NUL or after size bytes, so a field filled to its end without a
    // terminator still yields at most size characters.
    return std::string(field, strnlen(field, size));
}

int AsInt(const XmlRpcValue& value)
{
    if (value.getType() == XmlRpcValue::TypeInt)
        return int(const_cast<XmlRpcValue&>(value));
    // A boolean is accepted as 0 or 1, so a peer that sends a switch as a boolean is read the same
    // as one that sends an int.
    if (value.getType() == XmlRpcValue::TypeBoolean)
        return bool(const_cast<XmlRpcValue&>(value)) ? 1 : 0;
    Bad("int");
}

double AsDouble(const XmlRpcValue& value)
{
    if (value.getType() == XmlRpcValue::TypeDouble) {
        // A parameter that is no number, or none a float can hold, is no
        // parameter: it would reach conversions as undefined values.
        const double number = double(const_cast<XmlRpcValue&>(value));
        // The 3.0e38 bound keeps the value within float range, for example 1e39 is refused here
        // instead of overflowing later.
        if (!std::isfinite(number) || std::fabs(number) > 3.0e38)
            Bad("number");
        return number;
    }
    // Any type other than double falls through to AsInt, so an int is widened and anything else
    // throws with "int".
    return AsInt(value);
}

std::string AsString(const XmlRpcValue& value)
{
    if (value.getType() != XmlRpcValue::TypeString)
        Bad("string");
    return std::string(const_cast<XmlRpcValue&>(value));
}

const XmlRpcValue& Member(const XmlRpcValue& record, const char* name)
{
    // Checking the type first means hasMember is only asked of a struct, and a missing name is
    // reported by that name.
    if (record.getType() != XmlRpcValue::TypeStruct || !record.hasMember(name))
        Bad(name);
    return const_cast<XmlRpcValue&>(record)[name];
}

int ArraySize(const XmlRpcValue& array)
{
    if (array.getType() != XmlRpcValue::TypeArray)
        Bad("array");
    return array.size();
}

const XmlRpcValue& Element(const XmlRpcValue& array, int index)
{
    // ArraySize also throws on a non-array, so this one test covers both the wrong type and an
    // index out of range.
    if (index < 0 || index >= ArraySize(array))
        Bad("array index");
    return const_cast<XmlRpcValue&>(array)[index];
}

XmlRpcValue FromFrontend(const T_FrontendData& data)
{
    // The words go out in this fixed order. ToFrontend rebuilds the record by position, so both
    // lists must keep the same order.
    const std::int32_t words[7] = {data.BackgroundMode, data.Dynamics, data.Word2, data.ExposureTime1,
                                   data.ExposureTime2, data.Word5, data.IdleTime};
    return IntArray(words, 7);
}

T_FrontendData ToFrontend(const XmlRpcValue& value)
{
    std::int32_t words[7];
    ReadIntArray(value, words, 7);
    return T_FrontendData{words[0], words[1], words[2], words[3], words[4], words[5], words[6]};
}

XmlRpcValue FromFilters(const T_Filters& filters)
{
    XmlRpcValue value;
    value["median"] = int(filters.Median);
    value["mean"] = int(filters.Mean);
    value["thirdOn"] = int(filters.ThirdSwitch);
    value["thirdValue"] = int(filters.ThirdValue);
    value["fourthOn"] = int(filters.FourthSwitch);
    value["fourthValue"] = int(filters.FourthValue);
    return value;
}

T_Filters ToFilters(const XmlRpcValue& value)
{
    T_Filters filters{};
    // The switch fields are normalized to 0 or 1, so a sent 5 is stored as 1. The two value fields
    // keep the int exactly as sent.
    filters.Median = AsInt(Member(value, "median")) ? 1 : 0;
    filters.Mean = AsInt(Member(value, "mean")) ? 1 : 0;
    filters.ThirdSwitch = AsInt(Member(value, "thirdOn")) ? 1 : 0;
    filters.ThirdValue = AsInt(Member(value, "thirdValue"));
    filters.FourthSwitch = AsInt(Member(value, "fourthOn")) ? 1 : 0;
    filters.FourthValue = AsInt(Member(value, "fourthValue"));
    return filters;
}

XmlRpcValue FromRanges(const T_Ranges& ranges)
{
    return IntArray(ranges.Words, kRangeWordCount);
}

T_Ranges ToRanges(const XmlRpcValue& value)
{
    T_Ranges ranges{};
    ReadIntArray(value, ranges.Words, kRangeWordCount);
    return ranges;
}

XmlRpcValue FromNetwork(const T_NetworkParams& params)
{
    XmlRpcValue value;
    value["dhcp"] = int(params.DHCP);
    value["ip"] = TextOf(params.IPAddress);
    value["mask"] = TextOf(params.SubnetMask);
    value["gateway"] = TextOf(params.Gateway);
    value["xmlRpcPort"] = int(params.XMLRPCPort);
    value["videoPort"] = int(params.VideoPort);
    value["mac"] = TextOf(params.MACAddress);
    return value;
}

T_NetworkParams ToNetwork(const XmlRpcValue& value)
{
    T_NetworkParams params{};
    params.DHCP = AsInt(Member(value, "dhcp")) ? 1 : 0;
    CopyText(params.IPAddress, sizeof params.IPAddress, AsString(Member(value, "ip")));
    CopyText(params.SubnetMask, sizeof params.SubnetMask, AsString(Member(value, "mask")));
    CopyText(params.Gateway, sizeof params.Gateway, AsString(Member(value, "gateway")));
    params.XMLRPCPort = AsInt(Member(value, "xmlRpcPort"));
    params.VideoPort = AsInt(Member(value, "videoPort"));
    CopyText(params.MACAddress, sizeof params.MACAddress, AsString(Member(value, "mac")));
    return params;
}

XmlRpcValue FromSwitchPoints(const T_SwitchPoints& points)
{
    XmlRpcValue value;
    value["point1"] = points.Point1;
    value["unit1"] = int(points.Unit1);
    value["point2"] = points.Point2;
    value["unit2"] = int(points.Unit2);
    return value;
}

T_SwitchPoints ToSwitchPoints(const XmlRpcValue& value)
{
    T_SwitchPoints points{};
    points.Point1 = AsDouble(Member(value, "point1"));
    points.Unit1 = AsInt(Member(value, "unit1")) ? 1 : 0;
    points.Point2 = AsDouble(Member(value, "point2"));
    points.Unit2 = AsInt(Member(value, "unit2")) ? 1 : 0;
    return points;
}

XmlRpcValue FromRois(const T_SensorROI* rois, int count)
{
    XmlRpcValue array;
    // Setting the size to 0 makes the value an array even when count is 0, so an empty region list
    // still travels as an empty array.
    array.setSize(0);
    for (int i = 0; i < count; ++i) {
        // Each region is four ints in the order first column, first row, last column, last row;
        // ToRois reads them back by the same positions.
        const std::int32_t words[4] = {rois[i].FirstColumn, rois[i].FirstRow, rois[i].LastColumn, rois[i].LastRow};
        array[i] = IntArray(words, 4);
    }
    return array;
}

std::vector<T_SensorROI> ToRois(const XmlRpcValue& value, int maxCount)
{
    const int count = ArraySize(value);
    // The count is checked before any element is read, so an oversized list is refused without
    // building part of the vector.
    if (count > maxCount)
        Bad("too many regions");
    std::vector<T_SensorROI> rois;
    for (int i = 0; i < count; ++i) {
        std::int32_t words[4];
        ReadIntArray(Element(value, i), words, 4);
        rois.push_back(T_SensorROI{words[0], words[1], words[2], words[3]});
    }
    return rois;
}

XmlRpcValue FromTexts(const std::vector<std::string>& texts)
{
    XmlRpcValue array;
    array.setSize(int(texts.size()));
    for (std::size_t i = 0; i < texts.size(); ++i)
        array[int(i)] = texts[i];
    return array;
}

std::vector<std::string> ToTexts(const XmlRpcValue& value, int maxCount)
{
    const int count = ArraySize(value);
    if (count > maxCount)
        Bad("too many texts");
    std::vector<std::string> texts;
    for (int i = 0; i < count; ++i)
        texts.push_back(AsString(Element(value, i)));
    return texts;
}

XmlRpcValue FromBytes(const std::vector<char>& bytes)
{
    return XmlRpcValue(const_cast<char*>(bytes.data()), int(bytes.size()));
}

std::vector<char> ToBytes(const XmlRpcValue& value)
{
    // Only a base64 value is accepted; a string holding the same bytes is refused.
    if (value.getType() != XmlRpcValue::TypeBase64)
        Bad("bytes");
    const auto& binary = static_cast<const XmlRpcValue::BinaryData&>(const_cast<XmlRpcValue&>(value));
    return std::vector<char>(binary.begin(), binary.end());
}

} // namespace sensorwire
