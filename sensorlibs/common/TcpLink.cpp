/*
 * Provides non-blocking IPv4 TCP helpers. Every wait goes through WaitFor, which polls against an
 * absolute deadline. ConnectTcp accepts only addresses that platform::IsAddressAllowed allows, and
 * numeric IPv4 literals only. SendAll and ReceiveSome retry after EINTR and wait for readiness
 * after EAGAIN. ReceiveSome tells a timeout (kTimedOut) apart from other failures (-1).
 * CloseSocket resets the descriptor to -1, so closing twice does nothing.
 */
#include "TcpLink.h"

#include "NetworkGuard.h"

#include <QString>

#include <arpa/inet.h>
#include <cerrno>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace sensorwire {

namespace {

bool ToAddress(const std::string& host, int port, sockaddr_in& address)
{
    address = {};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    // inet_pton takes only a dotted IPv4 literal, so host names never resolve here.
    return port >= 0 && port <= 65535 && inet_pton(AF_INET, host.c_str(), &address.sin_addr) == 1;
}

enum class Wait { Ready, TimedOut, Failed };

Wait WaitFor(int fd, short events, Clock::time_point deadline)
{
    for (;;) {
        pollfd p{fd, events, 0};
        // Rounded up, so that a wait that ends has really reached the deadline.
        const auto left = std::chrono::duration_cast<std::chrono::microseconds>(deadline - Clock::now()).count();
        // For example, 1500 µs left becomes a 2 ms poll. With nothing left, the poll returns at
        // once and the wait ends as TimedOut.
        const int ready = ::poll(&p, 1, left > 0 ? int((left + 999) / 1000) : 0);
        if (ready > 0)
            return Wait::Ready;
        // A poll that returns empty before the deadline, or after EINTR, goes round again with the
        // time that remains.
        if (ready == 0 && Clock::now() >= deadline)
            return Wait::TimedOut;
        if (ready < 0 && errno != EINTR)
            return Wait::Failed;
    }
}

} // namespace

int MillisecondsLeft(Clock::time_point deadline)
{
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    // A deadline already passed gives 0, never a negative value.
    return left > 0 ? static_cast<int>(left) : 0;
}

int ConnectTcp(const std::string& host, int port, int timeoutMs, bool* refused)
{
    if (refused)
        *refused = false;
    // A disallowed address is the only case that sets refused.
    if (!platform::IsAddressAllowed(QString::fromStdString(host))) {
        if (refused)
            *refused = true;
        return -1;
    }
    sockaddr_in address;
    // Port 0 is refused here, although ToAddress accepts it for listening.
    if (port <= 0 || !ToAddress(host, port, address))
        return -1;
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return -1;
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    // A non-blocking connect normally answers EINPROGRESS. Writability then ends the wait, and
    // SO_ERROR tells whether the connection succeeded.
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        int error = 0;
        socklen_t length = sizeof error;
        if (errno != EINPROGRESS || WaitFor(fd, POLLOUT, deadline) != Wait::Ready
            || ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) != 0 || error != 0) {
            CloseSocket(fd);
            return -1;
        }
    }
    // TCP_NODELAY sends small requests without waiting to coalesce them; if it cannot be set, the
    // socket is still returned.
    const int one = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    return fd;
}

int ListenTcp(const std::string& host, int port, int backlog)
{
    sockaddr_in address;
    if (!ToAddress(host, port, address))
        return -1;
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    const int one = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    // On failure CloseSocket sets fd to -1, and that is what the function returns.
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(fd, backlog) != 0)
        CloseSocket(fd);
    return fd;
}

// After a bind to port 0, this gives the port the system chose.
int LocalPort(int fd)
{
    sockaddr_in address{};
    socklen_t length = sizeof address;
    if (::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        return -1;
    return ntohs(address.sin_port);
}

bool SendAll(int fd, const void* data, std::size_t size, Clock::time_point deadline, bool* timedOut)
{
    if (timedOut)
        *timedOut = false;
    auto bytes = static_cast<const char*>(data);
    while (size > 0) {
        // MSG_NOSIGNAL turns a write to a closed peer into an EPIPE error instead of SIGPIPE.
        const ssize_t sent = ::send(fd, bytes, size, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (sent > 0) {
            bytes += sent;
            size -= static_cast<std::size_t>(sent);
            continue;
        }
        if (sent < 0 && errno == EINTR)
            continue;
        if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            const Wait wait = WaitFor(fd, POLLOUT, deadline);
            if (wait == Wait::Ready)
                continue;
            if (timedOut)
                *timedOut = wait == Wait::TimedOut;
        }
        // Other errors, and a zero-byte send, return false with timedOut left false.
        return false;
    }
    return true;
}

long ReceiveSome(int fd, void* data, std::size_t size, Clock::time_point deadline)
{
    for (;;) {
        const ssize_t got = ::recv(fd, data, size, MSG_DONTWAIT);
        // 0 means the peer ended the stream, and is returned as it is.
        if (got >= 0)
            return got;
        if (errno == EINTR)
            continue;
        if (errno == EAGAIN || errno == EWOULDBLOCK) {
            const Wait wait = WaitFor(fd, POLLIN, deadline);
            if (wait == Wait::Ready)
                continue;
            return wait == Wait::TimedOut ? kTimedOut : -1;
        }
        return -1;
    }
}

bool ReceiveAll(int fd, void* data, std::size_t size, Clock::time_point deadline)
{
    auto bytes = static_cast<char*>(data);
    while (size > 0) {
        const long got = ReceiveSome(fd, bytes, size, deadline);
        // End of stream or any failure before size bytes have arrived returns false.
        if (got <= 0)
            return false;
        bytes += got;
        size -= static_cast<std::size_t>(got);
    }
    return true;
}

void CloseSocket(int& fd)
{
    if (fd >= 0)
        ::close(fd);
    fd = -1;
}

} // namespace sensorwire
