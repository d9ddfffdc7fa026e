#pragma once
// The binary stream on the sensor's video port. A client opens the
// connection and sends a 4-byte hello:
//   "LIVE": the sensor sends live pictures, one frame after the other;
//   "SESS": the connection watch; the sensor answers "SESS" once, then sends
//           nothing and keeps it open while the connection to the library stands.
// A frame: magic "VQSF", sequence number (uint32), payload size (uint32), then
// the payload: the 94 header words, then the distance, intensity and
// segmentation pictures of 3200 floats each. All little-endian.

#include "VqsRecords.h"

#include <cstddef>
#include <cstdint>

namespace sensorwire {

constexpr char kLiveHello[4] = {'L', 'I', 'V', 'E'};
constexpr char kSessionHello[4] = {'S', 'E', 'S', 'S'};
constexpr std::uint32_t kFrameMagic = 0x46535156; // "VQSF" read little-endian

struct FramePrefix {
    std::uint32_t magic;
    std::uint32_t sequence;
    std::uint32_t payloadSize;
};

struct FramePayload {
    T_PictureHeader header;
    float distance[kPicturePixels];
    float intensity[kPicturePixels];
    float segmentation[kPicturePixels];
};

constexpr std::size_t kFramePayloadSize = sizeof(FramePayload);
static_assert(sizeof(FramePrefix) == 12);
static_assert(kFramePayloadSize == (kPictureHeaderWords + 3 * kPicturePixels) * 4);

} // namespace sensorwire
