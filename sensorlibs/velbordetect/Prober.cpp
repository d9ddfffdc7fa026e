#include "Prober.h"

#include "DetectionProtocol.h"
#include "NetworkGuard.h"
#include "VqsWire.h"
#include "ZoneList.h"
#include "velbordetect.h"

#include <QString>

#include <arpa/inet.h>
#include <chrono>
#include <cstring>
#include <netinet/in.h>
#include <poll.h>
#include <set>
#include <sys/socket.h>
#include <unistd.h>

namespace velbordetect {

namespace {

// Every text of the record ends within its field; an answer whose address is
// no dotted IPv4 address is not used.
bool Sanitize(T_FoundSensor& record)
{
    record.Name[sizeof record.Name - 1] = 0;
    record.Location[sizeof record.Location - 1] = 0;
    record.SensorType[sizeof record.SensorType - 1] = 0;
    record.IPAddress[sizeof record.IPAddress - 1] = 0;
    record.SubnetMask[sizeof record.SubnetMask - 1] = 0;
    record.MACAddress[sizeof record.MACAddress - 1] = 0;
    return ParseIPv4(sensorwire::TextOf(record.IPAddress)).has_value();
}

} // namespace

bool IsProbeAnswer(const char* datagram, std::size_t size)
{
    return size == sensorwire::kProbeAnswerSize
        && std::memcmp(datagram, sensorwire::kProbeAnswerTag, sizeof sensorwire::kProbeAnswerTag) == 0;
}

std::optional<T_FoundSensor> ReadProbeAnswer(const char* datagram, std::size_t size)
{
    if (!IsProbeAnswer(datagram, size))
        return std::nullopt;
    T_FoundSensor record;
    std::memcpy(&record, datagram + sizeof sensorwire::kProbeAnswerTag, sizeof record);
    if (!Sanitize(record))
        return std::nullopt;
    return record;
}

ProbeResult Probe(const std::vector<std::uint32_t>& hosts, int answerWindowMs, int port,
                  const std::atomic<bool>* stop)
{
    using Clock = std::chrono::steady_clock;
    ProbeResult result;
    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) {
        result.code = kNetworkError;
        return result;
    }
    std::set<std::uint32_t> probed;
    for (std::uint32_t host : hosts) {
        if (stop && *stop)
            break;
        if (!platform::IsAddressAllowed(QString::fromStdString(FormatIPv4(host))))
            continue;
        sockaddr_in target{};
        target.sin_family = AF_INET;
        target.sin_port = htons(static_cast<uint16_t>(port));
        target.sin_addr.s_addr = htonl(host);
        ::sendto(fd, sensorwire::kProbe, sizeof sensorwire::kProbe, 0, reinterpret_cast<sockaddr*>(&target),
                 sizeof target);
        probed.insert(host);
    }
    std::set<std::uint32_t> answered;
    const auto deadline = Clock::now() + std::chrono::milliseconds(answerWindowMs);
    while (!(stop && *stop) && answered.size() < probed.size()) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0)
            break;
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, int(std::min<long long>(left, 50))) <= 0)
            continue;
        char datagram[sensorwire::kProbeAnswerSize + 16];
        sockaddr_in sender{};
        socklen_t senderSize = sizeof sender;
        const ssize_t size = ::recvfrom(fd, datagram, sizeof datagram, 0, reinterpret_cast<sockaddr*>(&sender),
                                        &senderSize);
        // Only an answer counts its sender as answered, even one whose record is refused.
        if (size < 0 || !IsProbeAnswer(datagram, static_cast<std::size_t>(size)))
            continue;
        const std::uint32_t from = ntohl(sender.sin_addr.s_addr);
        if (!probed.count(from) || !answered.insert(from).second)
            continue;
        if (const std::optional<T_FoundSensor> record = ReadProbeAnswer(datagram, static_cast<std::size_t>(size)))
            result.sensors.push_back(*record);
    }
    ::close(fd);
    return result;
}

} // namespace velbordetect
