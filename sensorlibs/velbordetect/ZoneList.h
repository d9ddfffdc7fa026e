#pragma once
// Address arithmetic of scan zones: dotted texts to numbers and back, the
// network address of an address, the hosts of a zone as a range.

#include <cstdint>
#include <optional>
#include <string>

namespace velbordetect {

std::optional<std::uint32_t> ParseIPv4(const std::string& dotted);
std::string FormatIPv4(std::uint32_t address);
// A netmask whose ones are contiguous from the left.
bool IsContiguousMask(std::uint32_t mask);

// A zone is a range of addresses: its hosts are never listed one by one, so
// that a wide zone costs no more to set up than a narrow one.
struct Zone {
    std::uint32_t network = 0;
    std::uint32_t mask = 0;
    // The first and the last host address: without the network and the
    // broadcast address for masks shorter than /31.
    std::uint32_t FirstHost() const;
    std::uint32_t LastHost() const;
    std::uint64_t HostCount() const;
};

// The hosts of a zone in order, one at a time.
class HostWalk {
public:
    explicit HostWalk(const Zone& zone);
    // The next host; none once the last host was handed out.
    std::optional<std::uint32_t> Next();
    bool Done() const { return m_next > m_last; }
    // Whether Next has handed out this address.
    bool Walked(std::uint32_t address) const { return address >= m_first && address < m_next; }

private:
    std::uint64_t m_first;
    std::uint64_t m_next;
    std::uint64_t m_last;
};

} // namespace velbordetect
