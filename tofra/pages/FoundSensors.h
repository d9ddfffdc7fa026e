#pragma once
// The sensors one network scan found, as the scan dialog lists them: read
// from the found-sensor records that the detection library delivers.

#include "T_Bookmark.h"
#include "WmUserEvent.h"

#include <QString>

#include <array>
#include <optional>
#include <vector>

// The dialog lists at most this many sensors of one scan.
constexpr int kMaxFoundSensors = 64;

// The sensor of a record as a connection: DHCP "ON" or "OFF", the ports in
// decimal. Every text is read within its own field, so a text that fills its
// field without a terminator ends with the field. Nothing, when the record is
// not listed: its type text is not exactly "VQS", or its address is not a
// dotted IPv4 address. A netmask that is not a dotted IPv4 address is left empty.
std::optional<T_Bookmark> ReadFoundSensor(const platform::FoundSensorRecord& record);

// True when listed holds the sensor already: one with the same MAC address
// (letter case aside). A sensor without a MAC address is never the same.
bool IsListedAlready(const std::vector<T_Bookmark>& listed, const T_Bookmark& sensor);

// The eight grid columns of a found sensor: name, location, "DHCP" or the
// address, MAC address, XML-RPC port, video port, address, netmask.
constexpr int kFoundSensorColumns = 8;
std::array<QString, kFoundSensorColumns> FoundSensorColumns(const T_Bookmark& sensor);
