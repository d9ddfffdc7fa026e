/*
 * Checks the address arithmetic of the detection zones and the scan loop that runs over them. A
 * zone is a masked network; its first and last host, host count and a walk that hands out each
 * host once are checked at the edges of the address space. RunScan is driven with probe and
 * hand-on callbacks to show how a memory failure and a stop end the scan. Both callbacks record
 * what reached them, so the tests can see which zones were probed and which sensors were handed
 * on.
 */
#include "ScanRun.h"
#include "ZoneList.h"
#include "velbordetect.h"

#include <gtest/gtest.h>

#include <new>
#include <vector>

using namespace velbordetect;

namespace {

Zone MakeZone(const char* network, const char* mask)
{
    Zone zone;
    zone.mask = *ParseIPv4(mask);
    zone.network = *ParseIPv4(network) & zone.mask;
    return zone;
}

} // namespace

TEST(ZoneRange, TheHostsOfAZoneAreARange)
{
    struct Case {
        const char* network;
        const char* mask;
        const char* first;
        const char* last;
        std::uint64_t count;
    };
    // Host counts follow the mask: a /24 gives 256 - 2 = 254, a /8 gives 2^24 - 2 = 16777214, and
    // a /1 gives 2^31 - 2 = 2147483646.
    const Case cases[] = {
        {.network = "127.0.3.0", .mask = "255.255.255.0", .first = "127.0.3.1", .last = "127.0.3.254", .count = 254},
        {.network = "127.0.3.8", .mask = "255.255.255.252", .first = "127.0.3.9", .last = "127.0.3.10", .count = 2},
        // Without room for a network and a broadcast address, both are hosts.
        {.network = "127.0.3.8", .mask = "255.255.255.254", .first = "127.0.3.8", .last = "127.0.3.9", .count = 2},
        {.network = "127.0.3.9", .mask = "255.255.255.255", .first = "127.0.3.9", .last = "127.0.3.9", .count = 1},
        {.network = "127.0.0.0", .mask = "255.0.0.0", .first = "127.0.0.1", .last = "127.255.255.254", .count = 16777214},
        // The last block of the address space does not wrap round.
        {.network = "255.255.255.0", .mask = "255.255.255.0", .first = "255.255.255.1", .last = "255.255.255.254",
         .count = 254},
        {.network = "128.0.0.0", .mask = "128.0.0.0", .first = "128.0.0.1", .last = "255.255.255.254",
         .count = 2147483646},
    };
    for (const Case& c : cases) {
        const Zone zone = MakeZone(c.network, c.mask);
        const std::string name = std::string(c.network) + "/" + c.mask;
        EXPECT_EQ(FormatIPv4(zone.FirstHost()), c.first) << name;
        EXPECT_EQ(FormatIPv4(zone.LastHost()), c.last) << name;
        EXPECT_EQ(zone.HostCount(), c.count) << name;
    }
}

TEST(ZoneRange, AWalkHandsOutEveryHostOnceAndKnowsWhatItWalked)
{
    const Zone zone = MakeZone("127.0.3.0", "255.255.255.248");
    HostWalk walk(zone);
    std::vector<std::string> walked;
    EXPECT_FALSE(walk.Walked(*ParseIPv4("127.0.3.1"))) << "nothing is walked before the first host";
    while (const auto host = walk.Next()) {
        EXPECT_TRUE(walk.Walked(*host));
        // Walked reports only addresses handed out so far, never the next one ahead.
        EXPECT_FALSE(walk.Walked(*host + 1)) << "not yet";
        walked.push_back(FormatIPv4(*host));
    }
    EXPECT_EQ(walked, (std::vector<std::string>{"127.0.3.1", "127.0.3.2", "127.0.3.3", "127.0.3.4", "127.0.3.5",
                                                "127.0.3.6"}));
    EXPECT_TRUE(walk.Done());
    // Once done, the walk returns no further host.
    EXPECT_FALSE(walk.Next());
    EXPECT_FALSE(walk.Walked(*ParseIPv4("127.0.3.0"))) << "the network address is no host";
    EXPECT_FALSE(walk.Walked(*ParseIPv4("127.0.3.7"))) << "nor is the broadcast address";

    // The very last address of the space ends a walk as well.
    HostWalk top(MakeZone("255.255.255.255", "255.255.255.255"));
    // A single-address zone at the top of the space yields that address and then ends rather than
    // wrapping to zero.
    EXPECT_EQ(top.Next(), 0xFFFFFFFFu);
    EXPECT_FALSE(top.Next());
    EXPECT_TRUE(top.Walked(0xFFFFFFFFu));
}

TEST(ScanRun, RunningOutOfMemoryEndsTheScanWithItsCode)
{
    const std::vector<Zone> zones = {MakeZone("127.0.3.0", "255.255.255.0"), MakeZone("127.0.4.0", "255.255.255.0"),
                                     MakeZone("127.0.5.0", "255.255.255.0")};
    struct Case {
        const char* name;
        // Each case makes the second zone fail in one of three ways; the first zone always
        // succeeds, and the third must never be probed.
        bool throwInProbe;   // the second zone's probe throws
        bool codeFromProbe;  // the second zone's probe reports the code
        bool throwInHandOn;  // handing on the second zone's sensor throws
    };
    const Case cases[] = {
        {.name = "thrown in the probe", .throwInProbe = true, .codeFromProbe = false, .throwInHandOn = false},
        {.name = "told by the probe", .throwInProbe = false, .codeFromProbe = true, .throwInHandOn = false},
        {.name = "thrown in handing on", .throwInProbe = false, .codeFromProbe = false, .throwInHandOn = true},
    };
    for (const Case& c : cases) {
        std::vector<std::uint32_t> probed;
        std::vector<std::uint32_t> handedOn;
        const std::atomic<bool> stop{false};
        const int code = RunScan(
            zones,
            [&](const Zone& zone) {
                probed.push_back(zone.network);
                ProbeResult result;
                T_FoundSensor sensor{};
                sensor.XMLRPCPort = int(zone.network & 0xFFFF);
                result.sensors.push_back(sensor);
                if (probed.size() == 2 && c.throwInProbe)
                    throw std::bad_alloc();
                if (probed.size() == 2 && c.codeFromProbe)
                    result.code = kOutOfMemory;
                return result;
            },
            [&](const T_FoundSensor& sensor) {
                if (probed.size() == 2 && c.throwInHandOn)
                    throw std::bad_alloc();
                handedOn.push_back(std::uint32_t(sensor.XMLRPCPort));
            },
            stop);
        // Every way of failing ends in kOutOfMemory. When the probe reports the code itself, its
        // found sensor is still handed on, giving two; otherwise one.
        EXPECT_EQ(code, kOutOfMemory) << c.name;
        EXPECT_EQ(probed.size(), 2u) << c.name << ": the third zone is not probed";
        ASSERT_FALSE(handedOn.empty()) << c.name;
        EXPECT_EQ(handedOn.front(), zones[0].network & 0xFFFF) << c.name << ": the first zone's sensor was told";
        EXPECT_EQ(handedOn.size(), c.codeFromProbe ? 2u : 1u) << c.name << ": what a probe found is kept";
    }
}

TEST(ScanRun, AStopEndsTheScanBetweenZonesWithoutACode)
{
    const std::vector<Zone> zones = {MakeZone("127.0.3.0", "255.255.255.0"), MakeZone("127.0.4.0", "255.255.255.0")};
    std::atomic<bool> stop{false};
    int probes = 0;
    const int code = RunScan(
        zones,
        [&](const Zone&) {
            ++probes;
            // The probe sets the stop flag, so the two sensors it returns are not handed on and no
            // further zone is probed.
            stop = true;
            ProbeResult result;
            result.sensors.resize(2);
            return result;
        },
        [&](const T_FoundSensor&) { ADD_FAILURE() << "nothing is handed on after the stop"; }, stop);
    // A stop is no error, so the scan returns 0.
    EXPECT_EQ(code, 0);
    EXPECT_EQ(probes, 1);
}
