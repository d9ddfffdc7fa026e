#pragma once
// The detection library: finds sensors on address zones, tells what device
// sits at an address and looks a sensor's address up by its MAC address.
// Addresses are dotted IPv4 texts.

#include "FoundSensorRecord.h"
#include "WmUserEvent.h"

namespace velbordetect {
constexpr int kZoneAccepted = 0;
constexpr int kAddressRefused = -20001;
constexpr int kNetmaskRefused = -20002;
constexpr int kZoneTooLarge = -20003;      // more hosts than a scan covers
constexpr int kScanRunning = -20004;
constexpr int kNoZones = -20005;
constexpr int kNoAnswer = -20006;          // no device answered at the address
constexpr int kNetworkError = -20007;
constexpr int kInvalidArgument = -20008;
constexpr int kNotFound = -20009;          // no sensor with that MAC address
constexpr int kOutOfMemory = -20010;       // the scan or lookup ran out of memory and ended
constexpr int kMaxZoneHosts = 4096;
} // namespace velbordetect

// 0 when the zone is kept for the next scan; -20001 address refused, -20002
// netmask refused; other codes refuse it too.
int VelborDetect_AddSubnet(const char* address, const char* netmask);
// Forgets all zones.
int VelborDetect_CleanSubnetList();
// Writes the network address of address under netmask into out (at most 16
// bytes, NUL included; the buffer must hold 16).
int VelborDetect_GetNetworkIP(const char* address, const char* netmask, char* out);
// Scans every zone on a thread of its own: posts WM_USER (foundMessage, one
// T_FoundSensor record) to window per sensor that answers and WM_USER
// (endMessage, 0) once when the scan has ended, (endMessage, kOutOfMemory)
// when it ran out of memory and ended there. 0 when the scan runs.
int VelborDetect_StartScanning(platform::WindowHandle window, int foundMessage, int endMessage);
// 0 when no scan runs any more (a running scan sees the stop within a pause
// of its probes); a stopped scan posts no end message.
int VelborDetect_StopScanning();
// Asks the device at address who it is; record is filled when it answers.
int VelborDetect_GetSensorInfo(const char* address, T_FoundSensor* record);
// Finds the sensor with this MAC address in the zone of ip under mask: its
// address goes to foundIp, its netmask to foundMask (256 bytes each).
int VelborDetect_MAC2IP(const char* mac, const char* ip, const char* mask, char* foundIp, char* foundMask);
