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
    return (inverted & (inverted + 1)) == 0;
}

std::uint64_t Zone::HostCount() const
{
    const std::uint64_t size = std::uint64_t(~mask) + 1;
    return size > 2 ? size - 2 : size;
}

std::vector<std::uint32_t> Zone::Hosts() const
{
    std::vector<std::uint32_t> hosts;
    const std::uint64_t size = std::uint64_t(~mask) + 1;
    const std::uint64_t first = size > 2 ? 1 : 0;
    const std::uint64_t last = size > 2 ? size - 2 : size - 1;
    for (std::uint64_t i = first; i <= last; ++i)
        hosts.push_back(network + std::uint32_t(i));
    return hosts;
}

} // namespace velbordetect
