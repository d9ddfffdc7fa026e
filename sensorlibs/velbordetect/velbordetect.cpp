/*
 * Implements the exported detection calls on one process-wide Detector that holds the zone list
 * under a mutex and owns the scan thread. Zones are checked against the network guard before they
 * are kept, and a zone with the same network and mask is kept once. A scan copies the zone list
 * and, on its own thread, probes each zone and posts each sensor and a final code to the window.
 * Stopping sets a flag that the probes and RunScan watch, then joins the thread. The info and MAC
 * lookups probe on the caller's thread and wait for the answers.
 */
#include "velbordetect.h"

#include "DetectionProtocol.h"
#include "NetworkGuard.h"
#include "Prober.h"
#include "ScanRun.h"
#include "VqsWire.h"
#include "ZoneList.h"

#include <QPointer>
#include <QString>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstring>
#include <mutex>
#include <new>
#include <thread>

using namespace velbordetect;

namespace {

// How long a probe waits for answers after its last packet; the single-address info request waits
// longer.
constexpr int kScanAnswerWindowMs = 400;
constexpr int kInfoAnswerWindowMs = 1000;

struct Detector {
    std::mutex mutex;
    std::vector<Zone> zones;
    std::thread scan;
    std::atomic<bool> scanRunning{false};
    std::atomic<bool> stopScan{false};

    ~Detector() { StopScan(); }
    void StopScan()
    {
        // The flag is set before the join so that the probe and RunScan return early and the join
        // does not wait out the whole scan.
        stopScan = true;
        if (scan.joinable())
            scan.join();
        scanRunning = false;
    }
};

Detector& TheDetector()
{
    static Detector detector;
    return detector;
}

bool Allowed(const std::string& address)
{
    return platform::IsAddressAllowed(QString::fromStdString(address));
}

std::string Text(const char* text)
{
    return sensorwire::TextOf(text, 256);
}

// A zone from address and mask texts; the code says why it is refused.
int MakeZone(const std::string& address, const std::string& netmask, Zone& zone)
{
    const auto ip = ParseIPv4(address);
    if (!ip || !Allowed(address))
        return kAddressRefused;
    const auto mask = ParseIPv4(netmask);
    // A zero mask would make the whole address space one zone and is refused as a netmask.
    if (!mask || *mask == 0 || !IsContiguousMask(*mask))
        return kNetmaskRefused;
    zone.network = *ip & *mask;
    zone.mask = *mask;
    if (!Allowed(FormatIPv4(zone.network)) || !Allowed(FormatIPv4(zone.network | ~zone.mask)))
        return kAddressRefused;
    // With 4096 as the limit, a /20 (4094 hosts) is accepted and a /19 (8190 hosts) is refused.
    if (zone.HostCount() > kMaxZoneHosts)
        return kZoneTooLarge;
    return kZoneAccepted;
}

std::string NormalizedMac(const std::string& mac)
{
    // Only hex digits are kept, upper-cased, so "00:1a-2B" and "001A2B" compare equal.
    std::string digits;
    for (unsigned char c : mac)
        if (std::isxdigit(c))
            digits += char(std::toupper(c));
    return digits;
}

} // namespace

int VelborDetect_AddSubnet(const char* address, const char* netmask)
{
    if (!address)
        return kAddressRefused;
    if (!netmask)
        return kNetmaskRefused;
    Zone zone;
    const int code = MakeZone(Text(address), Text(netmask), zone);
    if (code != kZoneAccepted)
        return code;
    Detector& detector = TheDetector();
    std::lock_guard<std::mutex> guard(detector.mutex);
    // An identical zone is accepted again without being stored twice.
    const bool known = std::any_of(detector.zones.begin(), detector.zones.end(), [&](const Zone& z) {
        return z.network == zone.network && z.mask == zone.mask;
    });
    if (!known)
        detector.zones.push_back(zone);
    return kZoneAccepted;
}

int VelborDetect_CleanSubnetList()
{
    Detector& detector = TheDetector();
    std::lock_guard<std::mutex> guard(detector.mutex);
    detector.zones.clear();
    return 0;
}

int VelborDetect_GetNetworkIP(const char* address, const char* netmask, char* out)
{
    if (!out)
        return kInvalidArgument;
    sensorwire::CopyText(out, 16, "");
    const auto ip = address ? ParseIPv4(Text(address)) : std::nullopt;
    const auto mask = netmask ? ParseIPv4(Text(netmask)) : std::nullopt;
    if (!ip || !mask)
        return kInvalidArgument;
    sensorwire::CopyText(out, 16, FormatIPv4(*ip & *mask));
    return 0;
}

int VelborDetect_StartScanning(platform::WindowHandle window, int foundMessage, int endMessage)
{
    if (!window)
        return kInvalidArgument;
    Detector& detector = TheDetector();
    // A scan whose thread has already cleared scanRunning is still joinable; assigning a new
    // thread to a joinable std::thread would terminate the program, so it is joined here first.
    if (detector.scanRunning)
        return kScanRunning;
    if (detector.scan.joinable())
        detector.scan.join(); // the previous scan has ended
    std::vector<Zone> zones;
    {
        std::lock_guard<std::mutex> guard(detector.mutex);
        // The thread works on a copy, so AddSubnet and CleanSubnetList may change the list while a
        // scan runs.
        zones = detector.zones;
    }
    if (zones.empty())
        return kNoZones;
    // QPointer turns null once the window object is destroyed, so posts to a vanished window are
    // skipped.
    QPointer<QObject> receiver(window);
    // Both flags are set before the thread starts, so a second StartScanning sees kScanRunning at
    // once.
    detector.stopScan = false;
    detector.scanRunning = true;
    detector.scan = std::thread([&detector, zones, receiver, foundMessage, endMessage] {
        int code = 0;
        try {
            code = RunScan(
                zones,
                [&detector](const Zone& zone) {
                    return Probe(zone, kScanAnswerWindowMs, sensorwire::kDetectionPort, &detector.stopScan);
                },
                [&receiver, foundMessage](const T_FoundSensor& sensor) {
                    if (!receiver)
                        return;
                    platform::FoundSensorRecord record;
                    std::memcpy(record.data(), &sensor, record.size());
                    platform::PostWmUser(receiver.data(), foundMessage, record);
                },
                detector.stopScan);
        } catch (const std::bad_alloc&) {
            code = kOutOfMemory;
        }
        // A stopped scan posts no end message. A scan that ran to its end posts its code, 0 or
        // kOutOfMemory.
        if (!detector.stopScan && receiver) {
            try {
                platform::PostWmUser(receiver.data(), endMessage, code);
            } catch (const std::bad_alloc&) {
                // Not even the end could be told; the scan has ended all the same.
            }
        }
        // This is cleared only after any end message has been posted.
        detector.scanRunning = false;
    });
    return 0;
}

int VelborDetect_StopScanning()
{
    TheDetector().StopScan();
    return 0;
}

int VelborDetect_GetSensorInfo(const char* address, T_FoundSensor* record)
{
    if (!address || !record)
        return kInvalidArgument;
    const std::string text = Text(address);
    const auto ip = ParseIPv4(text);
    if (!ip || !Allowed(text))
        return kAddressRefused;
    // An all-ones mask makes FirstHost and LastHost both the address, so exactly one host is
    // probed.
    Zone single;
    single.network = *ip;
    single.mask = 0xFFFFFFFFu;
    const ProbeResult result = Probe(single, kInfoAnswerWindowMs, sensorwire::kDetectionPort);
    if (result.code != 0)
        return result.code;
    if (result.sensors.empty())
        return kNoAnswer;
    *record = result.sensors.front();
    return 0;
}

int VelborDetect_MAC2IP(const char* mac, const char* ip, const char* mask, char* foundIp, char* foundMask)
{
    // The out-buffers are emptied first, so every failure leaves empty texts in the ones that were
    // given.
    if (foundIp)
        sensorwire::CopyText(foundIp, 256, "");
    if (foundMask)
        sensorwire::CopyText(foundMask, 256, "");
    if (!mac || !ip || !mask || !foundIp || !foundMask)
        return kInvalidArgument;
    Zone zone;
    const int code = MakeZone(Text(ip), Text(mask), zone);
    if (code != kZoneAccepted)
        return code;
    const std::string wanted = NormalizedMac(Text(mac));
    // A MAC text without any hex digit can match nothing and is refused.
    if (wanted.empty())
        return kInvalidArgument;
    const ProbeResult result = Probe(zone, kScanAnswerWindowMs, sensorwire::kDetectionPort);
    if (result.code != 0)
        return result.code;
    for (const T_FoundSensor& sensor : result.sensors) {
        // The sensor's MAC text is normalized the same way, so separators and case do not matter.
        if (NormalizedMac(sensorwire::TextOf(sensor.MACAddress)) == wanted) {
            sensorwire::CopyText(foundIp, 256, sensorwire::TextOf(sensor.IPAddress));
            sensorwire::CopyText(foundMask, 256, sensorwire::TextOf(sensor.SubnetMask));
            return 0;
        }
    }
    return kNotFound;
}
