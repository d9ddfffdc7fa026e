#pragma once
// The detection probe: a UDP datagram "VQSPROBE" to the detection port of an
// address; a sensor answers with "VQSHERE!" followed by its 384-byte
// found-sensor record.

#include "FoundSensorRecord.h"

#include <cstddef>

namespace sensorwire {

constexpr int kDetectionPort = 30718;
constexpr char kProbe[8] = {'V', 'Q', 'S', 'P', 'R', 'O', 'B', 'E'};
constexpr char kProbeAnswerTag[8] = {'V', 'Q', 'S', 'H', 'E', 'R', 'E', '!'};
constexpr std::size_t kProbeAnswerSize = sizeof kProbeAnswerTag + sizeof(T_FoundSensor);

} // namespace sensorwire
