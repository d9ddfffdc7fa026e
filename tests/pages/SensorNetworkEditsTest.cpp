// The network tab's edits without a window: which fields are refused with
// which code, how a sensor's address is split, and what goes into cData.

#include "ResultCodes.h"
#include "SensorNetworkEdits.h"
#include "cData.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Builds the four octet texts of one address field, in edit order.
T_OctetTexts Octets(const char* a, const char* b, const char* c, const char* d)
{
    return {QString::fromLatin1(a), QString::fromLatin1(b), QString::fromLatin1(c), QString::fromLatin1(d)};
}

// A fixed-address set that passes every check; each case changes a copy of it.
T_NetworkEdits ValidStatic()
{
    T_NetworkEdits edits;
    edits.ip = Octets("192", "168", "0", "10");
    edits.subnet = Octets("255", "255", "255", "0");
    edits.gateway = Octets("192", "168", "0", "1");
    edits.xmlRpcPort = QStringLiteral("50000");
    edits.videoPort = QStringLiteral("50002");
    return edits;
}

struct Fault {
    NetworkField field;
    // Octet index for the address fields, 0 for the ports.
    int octet;
    int code;
};

struct CheckCase {
    const char* what;
    // A captureless lambda, converted to a plain function pointer, that turns the valid set into
    // the case.
    void (*change)(T_NetworkEdits&);
    std::vector<Fault> faults;
};

} // namespace

TEST(NetworkEditsCheck, RefusesTheFieldsInCheckingOrder)
{
    using F = NetworkField;
    const CheckCase cases[] = {
        {"a valid fixed address", [](T_NetworkEdits&) {}, {}},
        {"mask 255.0.255.0 passes", [](T_NetworkEdits& e) { e.subnet = Octets("255", "0", "255", "0"); }, {}},
        {"mask 255.255.254.0", [](T_NetworkEdits& e) { e.subnet = Octets("255", "255", "254", "0"); },
         {{F::Subnet, 2, kResultBadSubnetOctet}}},
        {"mask octet 00 is not exactly 0", [](T_NetworkEdits& e) { e.subnet[3] = QStringLiteral("00"); },
         {{F::Subnet, 3, kResultBadSubnetOctet}}},
        {"IP octets empty, too big, not digits",
         [](T_NetworkEdits& e) { e.ip = Octets("", "256", "1a", "7"); },
         {{F::IP, 0, kResultBadIpOctet}, {F::IP, 1, kResultBadIpOctet}, {F::IP, 2, kResultBadIpOctet}}},
        {"IP, gateway and mask bad: the mask's code comes last",
         [](T_NetworkEdits& e) {
             // One bad octet in each address field, each reported with its own field's code.
             e.ip[3] = QStringLiteral("x");
             e.subnet[0] = QStringLiteral("128");
             e.gateway[1] = QStringLiteral("999");
         },
         {{F::IP, 3, kResultBadIpOctet}, {F::Gateway, 1, kResultBadGatewayOctet},
          {F::Subnet, 0, kResultBadSubnetOctet}}},
        {"both ports 8080", [](T_NetworkEdits& e) { e.xmlRpcPort = e.videoPort = QStringLiteral("8080"); },
         {{F::XMLRPCPort, 0, kResultEqualPorts}, {F::VideoPort, 0, kResultEqualPorts}}},
        {"both ports 80 are bad ports, not equal ones",
         [](T_NetworkEdits& e) { e.xmlRpcPort = e.videoPort = QStringLiteral("80"); },
         {{F::XMLRPCPort, 0, kResultBadPort}, {F::VideoPort, 0, kResultBadPort}}},
        {"video port 65536", [](T_NetworkEdits& e) { e.videoPort = QStringLiteral("65536"); },
         {{F::VideoPort, 0, kResultBadPort}}},
        {"XML-RPC port 1023 after a bad mask", [](T_NetworkEdits& e) {
             // A mask fault does not stop the port checks, and 1023 is below the accepted port
             // range.
             e.subnet[1] = QStringLiteral("1");
             e.xmlRpcPort = QStringLiteral("1023");
         },
         {{F::Subnet, 1, kResultBadSubnetOctet}, {F::XMLRPCPort, 0, kResultBadPort}}},
        {"with DHCP the empty address edits pass", [](T_NetworkEdits& e) {
             // Replacing the whole set leaves every address octet empty, which DHCP allows.
             e = T_NetworkEdits{};
             e.dhcp = true;
             e.xmlRpcPort = QStringLiteral("50000");
             e.videoPort = QStringLiteral("50002");
         },
         {}},
        {"with DHCP only the ports are checked", [](T_NetworkEdits& e) {
             e.dhcp = true;
             e.ip = Octets("", "", "", "");
             // With DHCP on, a port that is not a number is still refused.
             e.xmlRpcPort = QStringLiteral("port");
         },
         {{F::XMLRPCPort, 0, kResultBadPort}}},
    };
    for (const CheckCase& c : cases) {
        T_NetworkEdits edits = ValidStatic();
        c.change(edits);
        const std::vector<NetworkFieldFault> faults = CheckNetworkEdits(edits);
        // Asserted first so the loop below never indexes past either vector.
        ASSERT_EQ(faults.size(), c.faults.size()) << c.what;
        for (std::size_t i = 0; i < faults.size(); ++i) {
            EXPECT_EQ(faults[i].field, c.faults[i].field) << c.what << " #" << i;
            EXPECT_EQ(faults[i].octet, c.faults[i].octet) << c.what << " #" << i;
            EXPECT_EQ(faults[i].code, c.faults[i].code) << c.what << " #" << i;
        }
    }
}

TEST(NetworkEditsSplit, OnlyAnAddressOfFourOctetsIsSplit)
{
    struct Case {
        const char* text;
        T_OctetTexts octets;
    };
    const T_OctetTexts none = Octets("", "", "", "");
    // Anything other than four dot-separated octets of digits up to 255 is refused, including a
    // trailing blank or an empty part.
    const Case cases[] = {
        {"192.168.0.10", Octets("192", "168", "0", "10")},
        {"255.255.255.0", Octets("255", "255", "255", "0")},
        {"1.2.3", none},
        {"1.2.3.4.5", none},
        {"", none},
        {"1..3.4", none},
        {"1.2.3.256", none},
        {"a.b.c.d", none},
        {"1.2.3.4 ", none},
    };
    for (const Case& c : cases) {
        // The octets start as "x" so the test can see that a refused split clears them all to
        // empty rather than leaving them as they were.
        T_OctetTexts octets = Octets("x", "x", "x", "x");
        const bool split = SplitDottedAddress(QString::fromLatin1(c.text), octets);
        EXPECT_EQ(octets, c.octets) << c.text;
        // The split reports success exactly when it filled the octets.
        EXPECT_EQ(split, c.octets != none) << c.text;
    }
}

TEST(NetworkEditsStore, DhcpKeepsTheAddressesAFixedAddressReplacesThem)
{
    auto data = std::make_unique<cData>();
    data->SetIPAddress(QStringLiteral("10.0.0.5"));
    data->SetSubnetMask(QStringLiteral("255.0.0.0"));
    data->SetGateway(QStringLiteral("10.0.0.1"));

    T_NetworkEdits dhcp;
    dhcp.dhcp = true;
    dhcp.xmlRpcPort = QStringLiteral("8080");
    dhcp.videoPort = QStringLiteral("50010");
    // With DHCP on, the flag and both ports are stored, while the stored address, mask and gateway
    // stay as they were.
    StoreNetworkEdits(dhcp, *data);
    EXPECT_EQ(data->Network.DHCP, 1);
    EXPECT_EQ(data->Network.XMLRPCPort, 8080);
    EXPECT_EQ(data->Network.VideoPort, 50010);
    EXPECT_EQ(data->GetIPAddress(), QStringLiteral("10.0.0.5"));
    EXPECT_EQ(data->GetGateway(), QStringLiteral("10.0.0.1"));

    // A fixed set stores DHCP off and writes the octets joined with dots.
    StoreNetworkEdits(ValidStatic(), *data);
    EXPECT_EQ(data->Network.DHCP, 0);
    EXPECT_EQ(data->GetIPAddress(), QStringLiteral("192.168.0.10"));
    EXPECT_EQ(data->GetSubnetMask(), QStringLiteral("255.255.255.0"));
    EXPECT_EQ(data->GetGateway(), QStringLiteral("192.168.0.1"));
    EXPECT_EQ(data->Network.XMLRPCPort, 50000);
    EXPECT_EQ(data->Network.VideoPort, 50002);
}
