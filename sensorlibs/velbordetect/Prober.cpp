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
#include <new>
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

namespace {

// The socket of one probe run, closed however the run ends.
class ProbeSocket {
public:
    ProbeSocket() : m_fd(::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0)) {}
    ~ProbeSocket()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    ProbeSocket(const ProbeSocket&) = delete;
    ProbeSocket& operator=(const ProbeSocket&) = delete;
    int fd() const { return m_fd; }

private:
    int m_fd;
};

bool AllowedByTheNetworkGuard(std::uint32_t host)
{
    return platform::IsAddressAllowed(QString::fromStdString(FormatIPv4(host)));
}

void SendProbe(int fd, std::uint32_t host, int port)
{
    sockaddr_in target{};
    target.sin_family = AF_INET;
    target.sin_port = htons(static_cast<uint16_t>(port));
    target.sin_addr.s_addr = htonl(host);
    ::sendto(fd, sensorwire::kProbe, sizeof sensorwire::kProbe, 0, reinterpret_cast<sockaddr*>(&target),
             sizeof target);
}

// One probe run: the hosts walked so far are what was probed.
struct ProbeRun {
    const int fd;
    const HostGuard& allowed;
    HostWalk walk;
    std::uint64_t probed = 0;
    std::set<std::uint32_t> answered;
    ProbeResult& result;

    bool AllAnswered() const { return answered.size() >= probed; }

    // Reads every answer that has come, waiting at most waitMs for the first.
    void ReadAnswers(int waitMs)
    {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, waitMs) <= 0)
            return;
        for (;;) {
            char datagram[sensorwire::kProbeAnswerSize + 16];
            sockaddr_in sender{};
            socklen_t senderSize = sizeof sender;
            const ssize_t size = ::recvfrom(fd, datagram, sizeof datagram, 0, reinterpret_cast<sockaddr*>(&sender),
                                            &senderSize);
            if (size < 0)
                return;
            // Only an answer counts its sender as answered, even one whose record is refused.
            if (!IsProbeAnswer(datagram, static_cast<std::size_t>(size)))
                continue;
            const std::uint32_t from = ntohl(sender.sin_addr.s_addr);
            if (!walk.Walked(from) || !allowed(from) || !answered.insert(from).second)
                continue;
            if (const std::optional<T_FoundSensor> record = ReadProbeAnswer(datagram, static_cast<std::size_t>(size)))
                result.sensors.push_back(*record);
        }
    }
};

} // namespace

ProbeResult Probe(const Zone& zone, int answerWindowMs, int port, const std::atomic<bool>* stop, ProbePace pace,
                  const HostGuard& guard)
{
    using Clock = std::chrono::steady_clock;
    ProbeResult result;
    const ProbeSocket socket;
    if (socket.fd() < 0) {
        result.code = kNetworkError;
        return result;
    }
    const auto stopped = [stop] { return stop && stop->load(); };
    try {
        // A guard given narrows the network guard; nothing widens it.
        const HostGuard allowed = [&guard](std::uint32_t host) {
            return AllowedByTheNetworkGuard(host) && (!guard || guard(host));
        };
        ProbeRun run{socket.fd(), allowed, HostWalk(zone), 0, {}, result};
        while (!stopped() && !run.walk.Done()) {
            const auto nextBurst = Clock::now() + std::chrono::milliseconds(pace.pauseMs);
            for (int sent = 0; sent < pace.burst && !run.walk.Done(); ++sent) {
                const std::uint32_t host = *run.walk.Next();
                if (!run.allowed(host))
                    continue;
                SendProbe(socket.fd(), host, port);
                ++run.probed;
            }
            // The pause is kept however many answers come in it.
            while (!run.walk.Done() && !stopped()) {
                const auto left = std::chrono::duration_cast<std::chrono::microseconds>(nextBurst - Clock::now());
                if (left.count() <= 0)
                    break;
                run.ReadAnswers(int((left.count() + 999) / 1000));
            }
        }
        const auto deadline = Clock::now() + std::chrono::milliseconds(answerWindowMs);
        while (!stopped() && !run.AllAnswered()) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
            if (left <= 0)
                break;
            run.ReadAnswers(int(std::min<long long>(left, 50)));
        }
    } catch (const std::bad_alloc&) {
        // A run that ran out of memory ends with its code (what it found so
        // far is kept), never the program.
        result.code = kOutOfMemory;
    }
    return result;
}

} // namespace velbordetect
