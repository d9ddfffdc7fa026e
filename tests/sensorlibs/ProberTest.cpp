// The probes of one zone, watched from the hosts they go to: UDP sockets on
// the test's own loopback addresses stand in for the hosts, and answer as a
// sensor does where a case needs it.

#include "DetectionProtocol.h"
#include "LoopbackAddress.h"
#include "Prober.h"
#include "VqsWire.h"
#include "ZoneList.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <chrono>
#include <cstring>
#include <future>
#include <map>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace velbordetect;

namespace {

std::string Host(int host)
{
    return testsupport::TestLoopbackNet().toStdString() + std::to_string(host);
}

std::uint32_t HostNumber(int host)
{
    return *ParseIPv4(Host(host));
}

Zone MakeZone(int network, const char* mask)
{
    Zone zone;
    zone.mask = *ParseIPv4(mask);
    zone.network = HostNumber(network) & zone.mask;
    return zone;
}

// A host of the zone: a UDP socket on its address.
class FakeHost {
public:
    FakeHost(int host, int port) : m_fd(::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0))
    {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(port));
        address.sin_addr.s_addr = htonl(HostNumber(host));
        m_bound = m_fd >= 0 && ::bind(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    }
    ~FakeHost()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FakeHost(const FakeHost&) = delete;
    FakeHost& operator=(const FakeHost&) = delete;

    bool Bound() const { return m_bound; }
    int Port() const
    {
        sockaddr_in address{};
        socklen_t size = sizeof address;
        ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&address), &size);
        return ntohs(address.sin_port);
    }

    // A probe arrived within waitMs; from says whence.
    bool Probed(int waitMs, sockaddr_in* from = nullptr)
    {
        pollfd p{m_fd, POLLIN, 0};
        if (::poll(&p, 1, waitMs) <= 0)
            return false;
        char datagram[64];
        sockaddr_in sender{};
        socklen_t size = sizeof sender;
        const ssize_t got = ::recvfrom(m_fd, datagram, sizeof datagram, 0, reinterpret_cast<sockaddr*>(&sender), &size);
        if (from)
            *from = sender;
        return got == sizeof sensorwire::kProbe && std::memcmp(datagram, sensorwire::kProbe, got) == 0;
    }

    // Sends a sensor's answer that names the given address as its own.
    void Answer(const sockaddr_in& to, const std::string& ownAddress)
    {
        char datagram[sensorwire::kProbeAnswerSize] = {};
        std::memcpy(datagram, sensorwire::kProbeAnswerTag, sizeof sensorwire::kProbeAnswerTag);
        T_FoundSensor record{};
        std::strcpy(record.SensorType, "VQS");
        std::strcpy(record.IPAddress, ownAddress.c_str());
        std::memcpy(datagram + sizeof sensorwire::kProbeAnswerTag, &record, sizeof record);
        ::sendto(m_fd, datagram, sizeof datagram, 0, reinterpret_cast<const sockaddr*>(&to), sizeof to);
    }

private:
    int m_fd;
    bool m_bound = false;
};

std::vector<std::string> FoundAddresses(const ProbeResult& result)
{
    std::vector<std::string> found;
    for (const T_FoundSensor& sensor : result.sensors)
        found.push_back(sensorwire::TextOf(sensor.IPAddress));
    return found;
}

constexpr auto kProbeEnds = std::chrono::seconds(20);

} // namespace

// A stop set while a zone's probes go out ends them there, and the wait for
// answers as well: the zone's last host is never probed.
TEST(Prober, AStopEndsTheProbesOfAZoneWhereTheyAre)
{
    FakeHost first(1, 0);
    ASSERT_TRUE(first.Bound());
    const int port = first.Port();
    FakeHost last(254, port);
    ASSERT_TRUE(last.Bound());
    std::atomic<bool> stop{false};
    // One probe each 20 ms: the whole zone would take five seconds.
    const ProbePace slow{.burst = 1, .pauseMs = 20};
    auto probing = std::async(std::launch::async, [&] {
        return Probe(MakeZone(0, "255.255.255.0"), 60000, port, &stop, slow);
    });
    ASSERT_TRUE(first.Probed(10000)) << "the first host is probed";
    stop = true;
    ASSERT_EQ(probing.wait_for(kProbeEnds), std::future_status::ready) << "the stop did not end the probes";
    EXPECT_EQ(probing.get().code, 0);
    EXPECT_FALSE(last.Probed(0)) << "the probes went on after the stop";
}

// A datagram that looks like an answer, from a host that was not probed
// (outside the zone), is no answer: it lists no sensor.
TEST(Prober, OnlyAnAnswerFromAProbedHostCounts)
{
    FakeHost sensor(9, 0);
    ASSERT_TRUE(sensor.Bound());
    const int port = sensor.Port();
    FakeHost stray(20, port);
    ASSERT_TRUE(stray.Bound());
    // Hosts 9 and 10; host 10 never answers, so the probe waits its window.
    auto probing = std::async(std::launch::async, [&] { return Probe(MakeZone(8, "255.255.255.252"), 500, port); });
    sockaddr_in prober{};
    ASSERT_TRUE(sensor.Probed(10000, &prober));
    stray.Answer(prober, Host(20));
    sensor.Answer(prober, Host(9));
    ASSERT_EQ(probing.wait_for(kProbeEnds), std::future_status::ready);
    const ProbeResult result = probing.get();
    EXPECT_EQ(result.code, 0);
    EXPECT_EQ(FoundAddresses(result), std::vector<std::string>{Host(9)});
}

// Each probe is checked against the guard as it is sent: a host that the
// guard refuses gets none, its neighbours do.
TEST(Prober, NoProbeGoesToAHostThatTheGuardRefuses)
{
    FakeHost probeTarget(9, 0);
    ASSERT_TRUE(probeTarget.Bound());
    const int port = probeTarget.Port();
    std::map<int, std::unique_ptr<FakeHost>> others;
    for (int host = 10; host <= 14; ++host) {
        others[host] = std::make_unique<FakeHost>(host, port);
        ASSERT_TRUE(others[host]->Bound()) << Host(host);
    }
    const std::uint32_t refused = HostNumber(11);
    const ProbeResult result = Probe(MakeZone(8, "255.255.255.248"), 100, port, nullptr, ProbePace(),
                                     [refused](std::uint32_t host) { return host != refused; });
    EXPECT_EQ(result.code, 0);
    // A datagram on loopback is queued by the time its send returns.
    EXPECT_TRUE(probeTarget.Probed(0)) << Host(9);
    for (const auto& [host, fake] : others)
        EXPECT_EQ(fake->Probed(0), host != 11) << Host(host);
}
