#pragma once
// Sends the detection probe to a list of hosts and collects the answers.

#include "FoundSensorRecord.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace velbordetect {

struct ProbeResult {
    int code = 0; // 0, or kNetworkError when no socket could be opened
    std::vector<T_FoundSensor> sensors; // one per answering host, in the order of their answers
};

// Whether a datagram is an answer to the probe: its size and its tag.
bool IsProbeAnswer(const char* datagram, std::size_t size);
// The record of one answer datagram; none when it is no answer of a sensor or
// its address is no dotted IPv4 address. Every text ends within its field.
std::optional<T_FoundSensor> ReadProbeAnswer(const char* datagram, std::size_t size);

// Waits answerWindowMs after the last probe for answers; stop ends early.
ProbeResult Probe(const std::vector<std::uint32_t>& hosts, int answerWindowMs, int port,
                  const std::atomic<bool>* stop = nullptr);

} // namespace velbordetect
