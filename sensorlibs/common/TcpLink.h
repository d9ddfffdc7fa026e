#pragma once
// Blocking TCP helpers with deadlines, shared by the sensor libraries, the
// simulated sensor and the benchmarks. Every wait is bounded.

#include <chrono>
#include <cstddef>
#include <string>

namespace sensorwire {

using Clock = std::chrono::steady_clock;

// Milliseconds left until deadline, at least 0.
int MillisecondsLeft(Clock::time_point deadline);

// A connected socket to host:port, or -1 when it cannot be reached within
// timeoutMs. Refuses (returns -1, *refused = true) an address that the
// network guard does not allow.
int ConnectTcp(const std::string& host, int port, int timeoutMs, bool* refused = nullptr);
// A listening socket bound to host:port (0 ephemeral), or -1.
int ListenTcp(const std::string& host, int port, int backlog = 16);
// The local port of a bound socket, or -1.
int LocalPort(int fd);

constexpr long kTimedOut = -2;

// False when the peer is gone or the deadline passes first (then *timedOut is set).
bool SendAll(int fd, const void* data, std::size_t size, Clock::time_point deadline, bool* timedOut = nullptr);
// False when the peer closes, an error occurs or the deadline passes first.
bool ReceiveAll(int fd, void* data, std::size_t size, Clock::time_point deadline);
// Reads what is there (up to size) within the deadline: bytes read, 0 when
// the peer closed, -1 on error, kTimedOut when the deadline passed.
long ReceiveSome(int fd, void* data, std::size_t size, Clock::time_point deadline);

void CloseSocket(int& fd);

} // namespace sensorwire
