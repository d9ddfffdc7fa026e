#pragma once
// The records that the program and the sensor communication library exchange.
// They are interface formats: every size and offset is fixed (natural alignment
// gives exactly the layout, which the asserts below hold), integers are
// little-endian, texts 8-bit (Latin-1) and NUL-terminated within their field.

#include <cstddef>
#include <cstdint>


struct T_SensorIdentity {
    char Name[32];
    char Location[64];
    std::int32_t SoftwareVersion;
};

struct T_NetworkParams {
    std::uint8_t DHCP;
    char IPAddress[16];
    char SubnetMask[16];
    char Gateway[16];
    std::uint8_t Pad[3];
    std::int32_t XMLRPCPort;
    std::int32_t VideoPort;
    char MACAddress[20];
};

struct T_FrontendData {
    std::int32_t BackgroundMode; // 0 bordered, 3 open-ended
    std::int32_t Dynamics;       // 0 normal, 1 high
    std::int32_t Word2;          // passed through unchanged
    std::int32_t ExposureTime1;
    std::int32_t ExposureTime2;
    std::int32_t Word5;          // passed through unchanged
    std::int32_t IdleTime;       // ms
};

// The unit bytes are inputs of the library's Get functions too: the caller
// sets them to the unit in which it wants the points.
struct T_SwitchPoints {
    double Point1;        // analog output: start point
    std::uint8_t Unit1;   // 1 absolute, 0 percent
    std::uint8_t Pad1[7];
    double Point2;        // analog output: end point
    std::uint8_t Unit2;
    std::uint8_t Pad2[7];
};

struct T_Filters {
    std::uint8_t Median;
    std::uint8_t Mean;
    std::uint8_t ThirdSwitch;
    std::uint8_t Pad1;
    std::int32_t ThirdValue;
    std::uint8_t FourthSwitch;
    std::uint8_t Pad2[3];
    std::int32_t FourthValue;
};

constexpr int kRangeWordCount = 20;
constexpr int kRangeDistanceLimit = 1;
constexpr int kRangeMinAveraging = 6;
constexpr int kRangeMaxAveraging = 7;
constexpr int kRangeProductCount = 18;
constexpr int kRangeMaxROICount = 19;

struct T_Ranges {
    std::int32_t Words[kRangeWordCount];
};

constexpr int kSWVersionTextCount = 7;
constexpr int kSWVersionTextSize = 255;

// 1 CPLD, 2 MSP, 3 front-end serial number, 4 I/O controller software,
// 5 QRV controller software, 6 mainboard identifier, 7 not shown.
struct T_SWVersion {
    char Texts[kSWVersionTextCount][kSWVersionTextSize];
};

constexpr int kSensorColumns = 64;
constexpr int kSensorRows = 50;
constexpr int kPicturePixels = kSensorColumns * kSensorRows;
constexpr int kSensorROIArraySize = 128;

struct T_SensorROI {
    std::int32_t FirstColumn;
    std::int32_t FirstRow;
    std::int32_t LastColumn;
    std::int32_t LastRow;
};

struct T_ObjectHeight {
    float Height; // the segment offset; millimetres after reading
    std::int32_t Zero1;
    std::int32_t Zero2;
};

constexpr int kPictureHeaderWords = 94;

struct T_PictureHeader {
    float Words[kPictureHeaderWords];
};


static_assert(sizeof(T_SensorIdentity) == 100);
static_assert(offsetof(T_SensorIdentity, Location) == 32);
static_assert(offsetof(T_SensorIdentity, SoftwareVersion) == 96);

static_assert(sizeof(T_NetworkParams) == 80);
static_assert(offsetof(T_NetworkParams, IPAddress) == 1);
static_assert(offsetof(T_NetworkParams, SubnetMask) == 17);
static_assert(offsetof(T_NetworkParams, Gateway) == 33);
static_assert(offsetof(T_NetworkParams, XMLRPCPort) == 52);
static_assert(offsetof(T_NetworkParams, VideoPort) == 56);
static_assert(offsetof(T_NetworkParams, MACAddress) == 60);

static_assert(sizeof(T_FrontendData) == 28);
static_assert(offsetof(T_FrontendData, IdleTime) == 24);

static_assert(sizeof(T_SwitchPoints) == 32);
static_assert(offsetof(T_SwitchPoints, Unit1) == 8);
static_assert(offsetof(T_SwitchPoints, Point2) == 16);
static_assert(offsetof(T_SwitchPoints, Unit2) == 24);

static_assert(sizeof(T_Filters) == 16);
static_assert(offsetof(T_Filters, ThirdValue) == 4);
static_assert(offsetof(T_Filters, FourthSwitch) == 8);
static_assert(offsetof(T_Filters, FourthValue) == 12);

static_assert(sizeof(T_Ranges) == 80);
static_assert(sizeof(T_SWVersion) == 1785);
static_assert(sizeof(T_SensorROI) == 16);
static_assert(sizeof(T_ObjectHeight) == 12);
static_assert(sizeof(T_PictureHeader) == 94 * 4);
