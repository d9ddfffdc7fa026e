#pragma once
// Address arithmetic of scan zones: dotted texts to numbers and back, the
// network address of an address, the hosts of a zone.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace velbordetect {

std::optional<std::uint32_t> ParseIPv4(const std::string& dotted);
std::string FormatIPv4(std::uint32_t address);
// A netmask whose ones are contiguous from the left.
bool IsContiguousMask(std::uint32_t mask);

struct Zone {
    std::uint32_t network = 0;
    std::uint32_t mask = 0;
    // The host addresses (without network and broadcast address for masks
    // shorter than /31).
    std::vector<std::uint32_t> Hosts() const;
    std::uint64_t HostCount() const;
};

} // namespace velbordetect
