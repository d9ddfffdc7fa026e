// The detection library reads an answer datagram to its probe.

#include "Prober.h"
#include "VqsWire.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto record = velbordetect::ReadProbeAnswer(reinterpret_cast<const char*>(data), size);
    if (record) {
        // What the program shows of a found sensor.
        (void)sensorwire::TextOf(record->Name);
        (void)sensorwire::TextOf(record->Location);
        (void)sensorwire::TextOf(record->IPAddress);
        (void)sensorwire::TextOf(record->MACAddress);
    }
    return 0;
}
