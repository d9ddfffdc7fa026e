/*
 * Answers UDP detection probes with a found-sensor record built from the shared core state. Bind
 * opens and binds the socket, Start runs Serve on a thread of its own, and Stop joins that thread
 * and closes the socket. Serve ends only once the core's stop flag is set, so the flag must be set
 * before Stop, or the join waits. Each answer is the answer tag followed by the raw bytes of the
 * record, passed first through an optional edit hook.
 */
#include "DetectionResponder.h"

#include "DetectionProtocol.h"
#include "Loopback.h"
#include "TcpLink.h"
#include "VqsWire.h"

#include <arpa/inet.h>
#include <cstring>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>

namespace sensorsim {

bool DetectionResponder::Bind(const std::string& address, int port)
{
    m_fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    // Two sensors that share an address by mistake must not stop each other from starting.
    const int one = 1;
    if (m_fd >= 0)
        ::setsockopt(m_fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_port = htons(static_cast<uint16_t>(port));
    // Any failure here closes the socket and returns false: no socket, an address inet_pton cannot
    // read as dotted IPv4, or a refused bind.
    if (m_fd < 0 || inet_pton(AF_INET, address.c_str(), &local.sin_addr) != 1
        || ::bind(m_fd, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0) {
        sensorwire::CloseSocket(m_fd);
        return false;
    }
    return true;
}

void DetectionResponder::Start()
{
    m_thread = std::thread([this] { Serve(); });
}

void DetectionResponder::Stop()
{
    if (m_thread.joinable())
        m_thread.join(); // ends with the core's stop flag
    sensorwire::CloseSocket(m_fd);
}

T_FoundSensor DetectionResponder::RecordOf(const SimCore& core)
{
    // The core mutex is held for every copy, so the record shows one consistent state even while
    // other threads update it.
    std::lock_guard<std::mutex> guard(core.mutex);
    const SimState& state = core.state;
    T_FoundSensor record{};
    sensorwire::CopyText(record.Name, sizeof record.Name, state.name);
    sensorwire::CopyText(record.Location, sizeof record.Location, state.location);
    // Only the first three characters of the sensor type go into the record.
    sensorwire::CopyText(record.SensorType, sizeof record.SensorType, state.sensorType.substr(0, 3));
    sensorwire::CopyText(record.IPAddress, sizeof record.IPAddress, core.address);
    sensorwire::CopyText(record.SubnetMask, sizeof record.SubnetMask, sensorwire::TextOf(state.network.SubnetMask));
    sensorwire::CopyText(record.MACAddress, sizeof record.MACAddress, sensorwire::TextOf(state.network.MACAddress));
    record.DHCP = state.network.DHCP;
    record.XMLRPCPort = core.xmlRpcPort;
    record.VideoPort = core.videoPort;
    return record;
}

void DetectionResponder::SetAnswerEdit(std::function<void(std::string&)> edit)
{
    std::lock_guard<std::mutex> guard(m_editMutex);
    m_answerEdit = std::move(edit);
}

void DetectionResponder::Serve()
{
    while (!m_core.stop) {
        pollfd p{m_fd, POLLIN, 0};
        // The 50 ms timeout bounds how long Serve takes to notice the stop flag; a timeout and a
        // poll error both just go round again.
        if (::poll(&p, 1, 50) <= 0)
            continue;
        char datagram[64];
        sockaddr_in sender{};
        socklen_t senderSize = sizeof sender;
        const ssize_t size =
            ::recvfrom(m_fd, datagram, sizeof datagram, 0, reinterpret_cast<sockaddr*>(&sender), &senderSize);
        // Only a datagram of exactly the probe's size and bytes, from a loopback sender, gets an
        // answer; anything else is dropped without reply.
        if (size != sizeof sensorwire::kProbe || std::memcmp(datagram, sensorwire::kProbe, sizeof sensorwire::kProbe) != 0
            || !IsLoopback(sender.sin_addr))
            continue;
        const T_FoundSensor record = RecordOf(m_core);
        std::string answer(sensorwire::kProbeAnswerTag, sizeof sensorwire::kProbeAnswerTag);
        answer.append(reinterpret_cast<const char*>(&record), sizeof record);
        {
            // The edit runs under m_editMutex, so a SetAnswerEdit from another thread waits and
            // cannot replace the function while it runs.
            std::lock_guard<std::mutex> guard(m_editMutex);
            if (m_answerEdit)
                m_answerEdit(answer);
        }
        ::sendto(m_fd, answer.data(), answer.size(), 0, reinterpret_cast<sockaddr*>(&sender), senderSize);
    }
}

} // namespace sensorsim
