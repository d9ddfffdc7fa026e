// The checks of a typed scan zone, without a window.

#include "ResultCodes.h"
#include "ScanZoneCheck.h"

#include <gtest/gtest.h>

namespace {

// Builds the four octet texts the checks take, in edit order.
ZoneOctets Octets(const char* a, const char* b, const char* c, const char* d)
{
    return {QString::fromLatin1(a), QString::fromLatin1(b), QString::fromLatin1(c), QString::fromLatin1(d)};
}

// code 0 means accepted. marked holds 0-based octet indices, focus is -1 when no octet takes the
// focus, and logLines holds what the check reports for each unreadable octet.
struct Case {
    const char* what;
    ZoneOctets octets;
    int code;
    std::vector<int> marked;
    int focus;
    QStringList logLines;
};

void Expect(const ZoneVerdict& verdict, const Case& c)
{
    EXPECT_EQ(verdict.code, c.code) << c.what;
    EXPECT_EQ(verdict.marked, c.marked) << c.what;
    EXPECT_EQ(verdict.focus, c.focus) << c.what;
    EXPECT_EQ(verdict.logLines, c.logLines) << c.what;
}

} // namespace

TEST(ScanZoneCheck, AddressOctets)
{
    // An empty edit is refused without marks, focus or log lines. A non-numeric or too large octet
    // is marked, logged by its 1-based name and given the focus, and the last such octet keeps it.
    // Octet 255 gets its own code and marks, but no focus.
    const Case cases[] = {
        {"a network address", Octets("192", "168", "0", "0"), 0, {}, -1, {}},
        {"blanks around octets", Octets(" 10", "0", "0 ", "0"), 0, {}, -1, {}},
        {"an empty edit", Octets("192", "", "0", "0"), kResultBadIpOctet, {}, -1, {}},
        {"two bad octets, the last keeps the focus", Octets("192", "x", "300", "0"), kResultBadIpOctet, {1, 2},
         2, {"IP2", "IP3"}},
        {"octet 255", Octets("10", "255", "3", "255"), kResultAddressPart255, {1, 3}, 3, {}},
    };
    for (const Case& c : cases)
        Expect(CheckZoneAddress(c.octets), c);
    const ZoneVerdict accepted = CheckZoneAddress(Octets(" 10", "0", "007", "0"));
    // Blanks are dropped and leading zeros are read as decimal, so "007" gives 7.
    EXPECT_EQ(accepted.values, (std::array<int, 4>{10, 0, 7, 0}));
}

TEST(ScanZoneCheck, NetmaskOctets)
{
    // Ones that do not follow each other pass here. An all-zero or all-255 mask marks every octet,
    // and a mask that rises above the octet before marks only that octet. Only an unreadable octet
    // takes the focus and a log line.
    const Case cases[] = {
        {"a mask", Octets("255", "255", "255", "0"), 0, {}, -1, {}},
        {"ones that do not follow each other pass here", Octets("255", "253", "0", "0"), 0, {}, -1, {}},
        {"an empty edit", Octets("255", "255", "255", ""), kResultBadSubnetOctet, {}, -1, {}},
        {"no ones", Octets("0", "0", "00", "0"), kResultBadSubnetOctet, {0, 1, 2, 3}, -1, {}},
        {"all ones", Octets("255", "255", "255", "255"), kResultBadSubnetOctet, {0, 1, 2, 3}, -1, {}},
        {"rising at the third", Octets("255", "0", "255", "0"), kResultBadSubnetOctet, {2}, -1, {}},
        {"rising at the second", Octets("0", "255", "0", "0"), kResultBadSubnetOctet, {1}, -1, {}},
        {"rising at the fourth", Octets("255", "255", "0", "1"), kResultBadSubnetOctet, {3}, -1, {}},
        {"a bad octet", Octets("255", "abc", "0", "0"), kResultBadSubnetOctet, {1}, 1, {"Net2"}},
    };
    for (const Case& c : cases)
        Expect(CheckZoneNetmask(c.octets), c);
}
