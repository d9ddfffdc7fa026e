#pragma once
// The record of one sensor found by a network scan (384 bytes), as the
// detection library hands it to the program. Texts are NUL-terminated 8-bit.

#include <cstddef>
#include <cstdint>

struct T_FoundSensor {
    char Name[97];
    char Location[193];
    char SensorType[32];
    char IPAddress[16];
    char SubnetMask[16];
    char MACAddress[18];
    std::uint8_t DHCP;
    std::uint8_t Reserved[3];
    std::int32_t XMLRPCPort;
    std::int32_t VideoPort;
};

static_assert(sizeof(T_FoundSensor) == 384);
static_assert(offsetof(T_FoundSensor, Location) == 97);
static_assert(offsetof(T_FoundSensor, SensorType) == 290);
static_assert(offsetof(T_FoundSensor, IPAddress) == 322);
static_assert(offsetof(T_FoundSensor, SubnetMask) == 338);
static_assert(offsetof(T_FoundSensor, MACAddress) == 354);
static_assert(offsetof(T_FoundSensor, DHCP) == 372);
static_assert(offsetof(T_FoundSensor, XMLRPCPort) == 376);
static_assert(offsetof(T_FoundSensor, VideoPort) == 380);
