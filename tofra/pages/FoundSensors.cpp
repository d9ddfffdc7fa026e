/*
 * Turns a raw found-sensor record into a connection entry, decides whether it is listed, and lays
 * it out as grid columns. ReadFoundSensor copies the record's bytes into a T_FoundSensor, refuses
 * it by type or address and fills the T_Bookmark texts. IsListedAlready and FoundSensorColumns
 * then work only on that result.
 */
#include "FoundSensors.h"

#include "FoundSensorRecord.h"
#include "cData.h"
#include "cMisc.h"

#include <algorithm>
#include <cstring>

namespace {

const QString kListedType = QStringLiteral("VQS");

template <std::size_t N>
QString Text(const char (&field)[N])
{
    // The whole array size goes to FieldToString, so a text without a terminator stops at the
    // field's end.
    return FieldToString(field, static_cast<int>(N));
}

} // namespace

std::optional<T_Bookmark> ReadFoundSensor(const platform::FoundSensorRecord& record)
{
    // The build fails if the struct and the record size ever differ, so the copy below reads
    // exactly one record.
    static_assert(sizeof(T_FoundSensor) == platform::kFoundSensorRecordSize);
    T_FoundSensor found;
    // Copying instead of casting means the struct's alignment asks nothing of the record's buffer.
    std::memcpy(&found, record.data(), sizeof found);
    if (Text(found.SensorType) != kListedType)
        return std::nullopt;
    T_Bookmark sensor;
    sensor.IPAddress = Text(found.IPAddress);
    if (!IsDottedIPv4(sensor.IPAddress))
        return std::nullopt;
    sensor.Name = Text(found.Name);
    sensor.Location = Text(found.Location);
    sensor.MACAddress = Text(found.MACAddress);
    sensor.SubnetMask = Text(found.SubnetMask);
    // A bad netmask does not refuse the sensor; only that field is emptied.
    if (!IsDottedIPv4(sensor.SubnetMask))
        sensor.SubnetMask.clear();
    sensor.DHCP = found.DHCP != 0 ? QStringLiteral("ON") : QStringLiteral("OFF");
    sensor.XMLRPCPort = QString::number(found.XMLRPCPort);
    sensor.VideoPort = QString::number(found.VideoPort);
    return sensor;
}

bool IsListedAlready(const std::vector<T_Bookmark>& listed, const T_Bookmark& sensor)
{
    if (sensor.MACAddress.isEmpty())
        return false;
    return std::any_of(listed.begin(), listed.end(), [&sensor](const T_Bookmark& other) {
        // Example: "aa-01" and "AA-01" count as the same sensor.
        return other.MACAddress.compare(sensor.MACAddress, Qt::CaseInsensitive) == 0;
    });
}

std::array<QString, kFoundSensorColumns> FoundSensorColumns(const T_Bookmark& sensor)
{
    // A DHCP sensor shows "DHCP" in the third column, while the seventh column still carries its
    // address.
    const QString shownAddress = sensor.DHCP == QLatin1String("ON") ? QStringLiteral("DHCP") : sensor.IPAddress;
    return {sensor.Name,       sensor.Location,  shownAddress,     sensor.MACAddress,
            sensor.XMLRPCPort, sensor.VideoPort, sensor.IPAddress, sensor.SubnetMask};
}
