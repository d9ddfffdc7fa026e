#pragma once
// Sends the detection probe to a list of hosts and collects the answers.

#include "FoundSensorRecord.h"
#include "ZoneList.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace velbordetect {

struct ProbeResult {
    int code = 0;
    std::vector<T_FoundSensor> sensors; // one per answering host, in the order of their answers
};

// Whether a datagram is an answer to the probe: its size and its tag.
bool IsProbeAnswer(const char* datagram, std::size_t size);
// The record of one answer datagram; none when it is no answer of a sensor or
// its address is no dotted IPv4 address. Every text ends within its field.
std::optional<T_FoundSensor> ReadProbeAnswer(const char* datagram, std::size_t size);

// How fast the probes go out: a burst, then a pause in which the answers
// that came are read, so that neither the network nor the socket's receive
// buffer is flooded and a stop is seen between two bursts.
struct ProbePace {
    int burst = 64;
    int pauseMs = 1;
};

// Whether a host may be probed and its answer counted, besides what the
// network guard allows (platform/NetworkGuard.h): tests narrow it.
using HostGuard = std::function<bool(std::uint32_t host)>;

// Probes every host of the zone, each checked against the guard as it is
// sent, and waits answerWindowMs after the last probe for answers; stop ends
// early, within a zone too. An answer counts only from a host that was
// probed. The code is 0, kNetworkError when no socket could be opened, or
// kOutOfMemory.
ProbeResult Probe(const Zone& zone, int answerWindowMs, int port, const std::atomic<bool>* stop = nullptr,
                  ProbePace pace = ProbePace(), const HostGuard& guard = HostGuard());

} // namespace velbordetect
