/*
 * Turns the process-interface settings into a JSON object for the sensor's state section and reads
 * them back, and turns the segment list into its "offset#length" text and back. ToJson writes
 * every field, with segments as two-element arrays and the format definition as Base64, so any
 * bytes survive JSON text. FromJson falls back to the struct's defaults field by field.
 * ParseSegmentText reads back what SegmentText writes, as long as every number lies in 0 to 65535.
 */
#include "ProcessInterfaceState.h"

#include <QJsonArray>

#include <cstdlib>

namespace sensorsim {

QJsonObject ProcessInterfaceState::ToJson() const
{
    QJsonArray segmentArray;
    // Each (offset, length) pair becomes a two-element array, so {(0,447)} is stored as [[0,447]].
    for (const auto& [offset, length] : segments)
        segmentArray.append(QJsonArray{offset, length});
    return QJsonObject{
        {QStringLiteral("active"), active},
        {QStringLiteral("auxFlag"), auxFlag},
        {QStringLiteral("auxValue"), auxValue},
        {QStringLiteral("tcpPort"), tcpPort},
        {QStringLiteral("protocolVersion"), protocolVersion},
        {QStringLiteral("interfaceType"), interfaceType},
        {QStringLiteral("ethIpFlag"), ethIpFlag},
        {QStringLiteral("consumingAssemblySize"), consumingAssemblySize},
        {QStringLiteral("segmentationActive"), segmentationActive},
        {QStringLiteral("segments"), segmentArray},
        {QStringLiteral("replyControlByte"), replyControlByte},
        {QStringLiteral("decodingControlByte"), decodingControlByte},
        {QStringLiteral("statusControlByte"), statusControlByte},
        {QStringLiteral("fourthControlByte"), fourthControlByte},
        {QStringLiteral("formatDefinition"),
         QString::fromLatin1(QByteArray::fromStdString(formatDefinition).toBase64())},
    };
}

void ProcessInterfaceState::FromJson(const QJsonObject& json)
{
    // A default-built struct supplies the fallback for each key, so a key that is missing or holds
    // the wrong JSON type takes the struct's default value.
    const ProcessInterfaceState defaults;
    active = json.value(QStringLiteral("active")).toBool(defaults.active);
    auxFlag = json.value(QStringLiteral("auxFlag")).toBool(defaults.auxFlag);
    auxValue = json.value(QStringLiteral("auxValue")).toInt(defaults.auxValue);
    tcpPort = json.value(QStringLiteral("tcpPort")).toInt(defaults.tcpPort);
    protocolVersion = json.value(QStringLiteral("protocolVersion")).toInt(defaults.protocolVersion);
    interfaceType = json.value(QStringLiteral("interfaceType")).toInt(defaults.interfaceType);
    ethIpFlag = json.value(QStringLiteral("ethIpFlag")).toBool(defaults.ethIpFlag);
    consumingAssemblySize = json.value(QStringLiteral("consumingAssemblySize")).toInt(defaults.consumingAssemblySize);
    segmentationActive = json.value(QStringLiteral("segmentationActive")).toBool(defaults.segmentationActive);
    // Segments are replaced only when the key is present; without it this object keeps the
    // segments it already held, which need not be the default {(0,447)}.
    if (json.contains(QStringLiteral("segments"))) {
        segments.clear();
        for (const auto& pair : json.value(QStringLiteral("segments")).toArray())
            segments.emplace_back(pair.toArray().at(0).toInt(), pair.toArray().at(1).toInt());
    }
    replyControlByte = json.value(QStringLiteral("replyControlByte")).toBool(defaults.replyControlByte);
    decodingControlByte = json.value(QStringLiteral("decodingControlByte")).toBool(defaults.decodingControlByte);
    statusControlByte = json.value(QStringLiteral("statusControlByte")).toBool(defaults.statusControlByte);
    fourthControlByte = json.value(QStringLiteral("fourthControlByte")).toBool(defaults.fourthControlByte);
    // A missing key gives an empty string, which decodes to no bytes, the same as the struct's
    // default.
    formatDefinition =
        QByteArray::fromBase64(json.value(QStringLiteral("formatDefinition")).toString().toLatin1()).toStdString();
}

std::string SegmentText(const std::vector<ProcessInterfaceState::Segment>& segments)
{
    std::string text;
    for (const auto& [offset, length] : segments) {
        // The same '#' separates pairs as separates offset from length, so {(0,447),(500,20)}
        // gives "0#447#500#20"; an empty list gives "".
        if (!text.empty())
            text += '#';
        text += std::to_string(offset) + '#' + std::to_string(length);
    }
    return text;
}

bool ParseSegmentText(const std::string& text, std::vector<ProcessInterfaceState::Segment>& segments)
{
    std::vector<int> numbers;
    size_t start = 0;
    // The bound includes text.size(), so the piece after the last '#' is still read; find returns
    // npos there, and min clamps it to the end.
    while (start <= text.size()) {
        const size_t end = std::min(text.find('#', start), text.size());
        // Empty pieces from a leading, trailing or doubled '#' are skipped, so "#1##2#" reads as
        // 1, 2.
        if (end > start) {
            const std::string piece = text.substr(start, end - start);
            char* rest = nullptr;
            const long value = std::strtol(piece.c_str(), &rest, 10);
            // Anything after the digits, as in "12a", or a value outside 0 to 65535 refuses the
            // whole text; segments is left untouched.
            if (*rest != '\0' || value < 0 || value > 0xFFFF)
                return false;
            numbers.push_back(static_cast<int>(value));
        }
        start = end + 1;
    }
    // An odd count, as in "1#2#3", is no list of pairs. Empty text gives no numbers and passes,
    // clearing segments.
    if (numbers.size() % 2 != 0)
        return false;
    segments.clear();
    for (size_t i = 0; i < numbers.size(); i += 2)
        segments.emplace_back(numbers[i], numbers[i + 1]);
    return true;
}

} // namespace sensorsim
