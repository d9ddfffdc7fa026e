/*
 * Checks the network tab's edit texts, moves dotted addresses to and from octet texts, and stores
 * the edits into a cData record. CheckNetworkEdits only lists faults; the caller decides what to
 * mark and report. StoreNetworkEdits parses without checking, so it relies on the texts having
 * passed.
 */
#include "SensorNetworkEdits.h"

#include "ResultCodes.h"
#include "cData.h"
#include "cMisc.h"

namespace {

bool IsMaskOctet(const QString& text)
{
    // An exact match, so " 255" or "00" is refused.
    return text == QLatin1String("255") || text == QLatin1String("0");
}

} // namespace

std::vector<NetworkFieldFault> CheckNetworkEdits(const T_NetworkEdits& edits, cLogFile* log)
{
    std::vector<NetworkFieldFault> faults;
    // With DHCP on, no address row is checked, matching StoreNetworkEdits, which then stores no
    // address.
    if (!edits.dhcp) {
        for (int i = 0; i < 4; ++i)
            if (CheckIpOctet(edits.ip[i], log) == 0)
                faults.push_back({NetworkField::IP, i, kResultBadIpOctet});
        for (int i = 0; i < 4; ++i)
            if (CheckIpOctet(edits.gateway[i], log) == 0)
                faults.push_back({NetworkField::Gateway, i, kResultBadGatewayOctet});
        for (int i = 0; i < 4; ++i)
            if (!IsMaskOctet(edits.subnet[i]))
                faults.push_back({NetworkField::Subnet, i, kResultBadSubnetOctet});
    }
    // A nonzero result from IsValidPort means valid.
    const bool xmlRpcValid = IsValidPort(edits.xmlRpcPort) != 0;
    const bool videoValid = IsValidPort(edits.videoPort) != 0;
    if (!xmlRpcValid)
        faults.push_back({NetworkField::XMLRPCPort, 0, kResultBadPort});
    if (!videoValid)
        faults.push_back({NetworkField::VideoPort, 0, kResultBadPort});
    // Equality is tested only when both ports pass, so a bad port never also gets the equal-ports
    // fault. Example: " 8080" and "8080" are equal after trimming, so each port gets one
    // kResultEqualPorts fault.
    if (xmlRpcValid && videoValid && edits.xmlRpcPort.trimmed().toInt() == edits.videoPort.trimmed().toInt()) {
        faults.push_back({NetworkField::XMLRPCPort, 0, kResultEqualPorts});
        faults.push_back({NetworkField::VideoPort, 0, kResultEqualPorts});
    }
    return faults;
}

bool SplitDottedAddress(const QString& text, T_OctetTexts& octets)
{
    const QStringList parts = text.split(QLatin1Char('.'));
    bool valid = parts.size() == 4;
    // Stops at the first bad part; without exactly four parts nothing is checked. Example:
    // "192.168.1" gives false and four empty texts.
    for (int i = 0; valid && i < 4; ++i)
        valid = CheckIpOctet(parts[i]) != 0;
    for (int i = 0; i < 4; ++i)
        octets[i] = valid ? parts[i] : QString();
    return valid;
}

QString JoinOctets(const T_OctetTexts& octets)
{
    return JoinDotted(octets[0], octets[1], octets[2], octets[3]);
}

void StoreNetworkEdits(const T_NetworkEdits& edits, cData& data)
{
    // toInt gives 0 for a text that is no number, so such a text would be stored as port 0.
    data.SetVideoPort(edits.videoPort.trimmed().toInt());
    data.SetXMLRPCPort(edits.xmlRpcPort.trimmed().toInt());
    data.SetDHCP(edits.dhcp ? 1 : 0);
    if (edits.dhcp)
        return;
    data.SetIPAddress(JoinOctets(edits.ip));
    data.SetSubnetMask(JoinOctets(edits.subnet));
    data.SetGateway(JoinOctets(edits.gateway));
}
