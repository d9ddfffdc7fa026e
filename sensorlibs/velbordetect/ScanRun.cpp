/*
 * Runs one scan: each zone goes to the probe callback in list order and its sensors go to the
 * found callback. Stop is checked before each zone and each sensor.
 */
#include "ScanRun.h"

#include "velbordetect.h"

#include <new>

namespace velbordetect {

int RunScan(const std::vector<Zone>& zones, const ZoneProber& probe, const SensorFound& found,
            const std::atomic<bool>& stop)
{
    try {
        for (const Zone& zone : zones) {
            if (stop)
                break;
            const ProbeResult result = probe(zone);
            for (const T_FoundSensor& sensor : result.sensors) {
                if (stop)
                    break;
                found(sensor);
            }
            // Sensors already found in this zone are handed on before an out-of-memory probe ends
            // the scan.
            if (result.code == kOutOfMemory)
                return kOutOfMemory;
        }
    } catch (const std::bad_alloc&) {
        return kOutOfMemory;
    }
    return 0;
}

} // namespace velbordetect
