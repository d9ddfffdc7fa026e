#pragma once
// The simulated sensor's guard: it listens on loopback addresses only and
// answers nobody outside them.

#include <arpa/inet.h>
#include <netinet/in.h>

#include <string>

namespace sensorsim {

inline bool IsLoopback(const in_addr& address)
{
    return (ntohl(address.s_addr) >> 24) == 127;
}

// A dotted IPv4 address in 127.0.0.0/8.
inline bool IsLoopback(const std::string& dotted)
{
    in_addr value{};
    return inet_pton(AF_INET, dotted.c_str(), &value) == 1 && IsLoopback(value);
}

} // namespace sensorsim
