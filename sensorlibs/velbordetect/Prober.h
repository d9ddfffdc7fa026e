#pragma once
// Sends the detection probe to a list of hosts and collects the answers.

#include "FoundSensorRecord.h"

#include <atomic>
#include <cstdint>
#include <vector>

namespace velbordetect {

struct ProbeResult {
    int code = 0; // 0, or kNetworkError when no socket could be opened
    std::vector<T_FoundSensor> sensors; // one per answering host, in the order of their answers
};

// Waits answerWindowMs after the last probe for answers; stop ends early.
ProbeResult Probe(const std::vector<std::uint32_t>& hosts, int answerWindowMs, int port,
                  const std::atomic<bool>* stop = nullptr);

} // namespace velbordetect
