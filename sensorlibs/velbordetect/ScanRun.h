#pragma once
// One scan over the zones of the library's list, apart from the thread that
// runs it and the window that hears of it.

#include "FoundSensorRecord.h"
#include "Prober.h"
#include "ZoneList.h"

#include <atomic>
#include <functional>
#include <vector>

namespace velbordetect {

using ZoneProber = std::function<ProbeResult(const Zone&)>;
using SensorFound = std::function<void(const T_FoundSensor&)>;

// Probes the zones in turn and hands on every sensor found, until the zones
// are done or stop is set. 0, or kOutOfMemory when the scan ran out of memory
// (in the probe or in handing on): the scan ends there with that code.
int RunScan(const std::vector<Zone>& zones, const ZoneProber& probe, const SensorFound& found,
            const std::atomic<bool>& stop);

} // namespace velbordetect
