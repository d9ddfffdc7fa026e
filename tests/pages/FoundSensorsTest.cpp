// Reading the found-sensor records of the detection library, without a window.

#include "FoundSensorRecord.h"
#include "FoundSensors.h"
#include "VqsWire.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Builds a found-sensor record in which only the type and the address vary; every other text and
// both ports get fixed values, so a row of the table below differs from its neighbours in just
// those two fields.
T_FoundSensor Record(const char* type, const char* address)
{
    // Value-initialised, so every field not written below, such as DHCP, starts at zero.
    T_FoundSensor record{};
    // Each text goes through CopyText with its field's own size as the limit.
    sensorwire::CopyText(record.Name, sizeof record.Name, "Line A");
    sensorwire::CopyText(record.Location, sizeof record.Location, "Hall 2");
    sensorwire::CopyText(record.SensorType, sizeof record.SensorType, type);
    sensorwire::CopyText(record.IPAddress, sizeof record.IPAddress, address);
    sensorwire::CopyText(record.SubnetMask, sizeof record.SubnetMask, "255.255.255.0");
    sensorwire::CopyText(record.MACAddress, sizeof record.MACAddress, "00:50:C2:00:00:02");
    record.XMLRPCPort = 8080;
    record.VideoPort = 50002;
    return record;
}

// Turns the typed record into the raw byte record that ReadFoundSensor takes, as the detection
// library would hand it over; it copies raw.size() bytes from the start of the record, so it
// relies on the record's layout filling that many bytes.
platform::FoundSensorRecord Raw(const T_FoundSensor& record)
{
    platform::FoundSensorRecord raw;
    std::memcpy(raw.data(), &record, raw.size());
    return raw;
}

} // namespace

// Only the exact type "VQS" counts: a suffix, lower case, a trailing space or an empty type all
// drop the record. The address must be a full dotted quad of octets up to 255, so three parts, an
// octet of 999, an empty text or a host name are refused.
TEST(FoundSensors, OnlyTheLinesTypeWithADottedAddressIsListed)
{
    const struct {
        const char* type;
        const char* address;
        bool listed;
    } cases[] = {
        {"VQS", "127.0.0.2", true},    {"VQS510", "127.0.0.2", false}, {"vqs", "127.0.0.2", false},
        {"VQS ", "127.0.0.2", false},  {"", "127.0.0.2", false},       {"VQS", "127.0.0", false},
        {"VQS", "999.0.0.1", false},   {"VQS", "", false},             {"VQS", "sensor.local", false},
    };
    // The type and address are streamed with a failing row so the row can be found.
    for (const auto& c : cases)
        EXPECT_EQ(ReadFoundSensor(Raw(Record(c.type, c.address))).has_value(), c.listed) << c.type << " " << c.address;
}

// Each text field is filled to its last byte with no terminator; the reader must stop at the
// field's end, so the expected lengths 97, 193 and 18 are the whole sizes of the Name, Location
// and MACAddress fields.
TEST(FoundSensors, ATextThatFillsItsFieldEndsWithTheField)
{
    T_FoundSensor record = Record("VQS", "127.0.0.2");
    std::memset(record.Name, 'N', sizeof record.Name);
    std::memset(record.Location, 'L', sizeof record.Location);
    std::memset(record.MACAddress, 'M', sizeof record.MACAddress);
    const auto sensor = ReadFoundSensor(Raw(record));
    ASSERT_TRUE(sensor);
    EXPECT_EQ(sensor->Name, QString(97, QLatin1Char('N')));
    EXPECT_EQ(sensor->Location, QString(193, QLatin1Char('L')));
    EXPECT_EQ(sensor->MACAddress, QString(18, QLatin1Char('M')));
    // The address is still read as written, although the text fields filled above have no
    // terminator.
    EXPECT_EQ(sensor->IPAddress, QStringLiteral("127.0.0.2"));
}

// DHCP reads as "ON" or "OFF", a netmask that does not parse as an address is dropped, and
// FoundSensorColumns lays a sensor out as eight table columns.
TEST(FoundSensors, AConnectionWithItsEightColumns)
{
    T_FoundSensor fixed = Record("VQS", "127.0.0.2");
    T_FoundSensor dhcp = Record("VQS", "127.0.0.3");
    // Any flag value other than the zero that Record leaves reads as "ON" here.
    dhcp.DHCP = 1;
    sensorwire::CopyText(dhcp.SubnetMask, sizeof dhcp.SubnetMask, "255.255.x.0");
    const auto a = ReadFoundSensor(Raw(fixed));
    const auto b = ReadFoundSensor(Raw(dhcp));
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->DHCP, QStringLiteral("OFF"));
    EXPECT_EQ(b->DHCP, QStringLiteral("ON"));
    EXPECT_TRUE(b->SubnetMask.isEmpty()) << "a netmask that is no address is not kept";
    // Column order: name, location, shown address, MAC, XML-RPC port, video port, the address
    // itself and the netmask.
    EXPECT_EQ(FoundSensorColumns(*a),
              (std::array<QString, 8>{"Line A", "Hall 2", "127.0.0.2", "00:50:C2:00:00:02", "8080", "50002",
                                      "127.0.0.2", "255.255.255.0"}));
    // With DHCP on, column 2 shows the word "DHCP" in place of the address, while column 6 still
    // carries the real address.
    EXPECT_EQ(FoundSensorColumns(*b)[2], QStringLiteral("DHCP"));
    EXPECT_EQ(FoundSensorColumns(*b)[6], QStringLiteral("127.0.0.3"));
}
