/*
 * Converts between dotted IPv4 text and host-order numbers, and derives a zone's host range from
 * its network and mask. HostWalk then hands those hosts out one by one, counting in 64 bits so the
 * walk can pass 0xFFFFFFFF.
 */
#include "ZoneList.h"

#include <arpa/inet.h>

namespace velbordetect {

std::optional<std::uint32_t> ParseIPv4(const std::string& dotted)
{
    in_addr address{};
    if (inet_pton(AF_INET, dotted.c_str(), &address) != 1)
        return std::nullopt;
    return ntohl(address.s_addr);
}

std::string FormatIPv4(std::uint32_t address)
{
    in_addr value{};
    value.s_addr = htonl(address);
    char text[INET_ADDRSTRLEN] = {};
    inet_ntop(AF_INET, &value, text, sizeof text);
    return text;
}

bool IsContiguousMask(std::uint32_t mask)
{
    const std::uint32_t inverted = ~mask;
    // A contiguous mask inverts to ones only at the bottom, and adding 1 to those clears every
    // shared bit: for /24, 0xFF & 0x100 is 0.
    return (inverted & (inverted + 1)) == 0;
}

namespace {

// The size of the zone's block, network and broadcast address included.
std::uint64_t BlockSize(std::uint32_t mask)
{
    return std::uint64_t(~mask) + 1;
}

} // namespace

std::uint32_t Zone::FirstHost() const
{
    return BlockSize(mask) > 2 ? network + 1 : network;
}

std::uint32_t Zone::LastHost() const
{
    const std::uint64_t size = BlockSize(mask);
    // For /24 the size is 256 and the last host is network + 254; for /31 it is network + 1; for
    // /32 it is the network itself.
    return network + std::uint32_t(size > 2 ? size - 2 : size - 1);
}

std::uint64_t Zone::HostCount() const
{
    return std::uint64_t(LastHost()) - FirstHost() + 1;
}

HostWalk::HostWalk(const Zone& zone) : m_first(zone.FirstHost()), m_next(m_first), m_last(zone.LastHost()) {}

std::optional<std::uint32_t> HostWalk::Next()
{
    if (Done())
        return std::nullopt;
    return std::uint32_t(m_next++);
}

} // namespace velbordetect
