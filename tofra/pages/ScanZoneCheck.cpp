/*
 * Judges the four address or netmask octets typed into the scan dialog and collects the outcome in
 * a ZoneVerdict: result code, edits to mark, focus, log lines and parsed values. Both checks first
 * require every edit to be non-empty and every trimmed text to be an octet. Only after that do the
 * address check for 255 and the netmask check for all-zero, all-255 and rising octets run on the
 * parsed values.
 */
#include "ScanZoneCheck.h"

#include "ResultCodes.h"
#include "cMisc.h"

namespace {

// Runs before any parsing, so an empty edit gives the code with no marks, log lines or focus.
bool AnyEmpty(const ZoneOctets& octets)
{
    for (const QString& octet : octets)
        if (octet.isEmpty())
            return true;
    return false;
}

// Each edit whose trimmed text is no octet is marked, logged by its name and
// takes the focus in turn, so the last of them keeps it.
bool CheckOctets(const ZoneOctets& octets, const QString& editName, cLogFile* log, ZoneVerdict& verdict)
{
    for (int i = 0; i < 4; ++i) {
        const QString text = octets[static_cast<std::size_t>(i)].trimmed();
        // CheckIpOctet returns 0 for a refused text; a refused octet leaves its value at 0.
        if (CheckIpOctet(text, log) == 0) {
            verdict.logLines << editName + QString::number(i + 1);
            verdict.marked.push_back(i);
            verdict.focus = i;
        } else {
            verdict.values[static_cast<std::size_t>(i)] = text.toInt();
        }
    }
    return verdict.marked.empty();
}

// What both checks start with: every edit holds text, every text is an octet.
bool OctetsGiven(const ZoneOctets& octets, const QString& editName, int code, cLogFile* log, ZoneVerdict& verdict)
{
    if (AnyEmpty(octets) || !CheckOctets(octets, editName, log, verdict)) {
        verdict.code = code;
        return false;
    }
    return true;
}

} // namespace

ZoneVerdict CheckZoneAddress(const ZoneOctets& octets, cLogFile* log)
{
    ZoneVerdict verdict;
    if (!OctetsGiven(octets, QStringLiteral("IP"), kResultBadIpOctet, log, verdict))
        return verdict;
    for (int i = 0; i < 4; ++i) {
        if (verdict.values[static_cast<std::size_t>(i)] == 255) {
            verdict.marked.push_back(i);
            verdict.focus = i;
        }
    }
    if (!verdict.marked.empty())
        verdict.code = kResultAddressPart255;
    return verdict;
}

ZoneVerdict CheckZoneNetmask(const ZoneOctets& octets, cLogFile* log)
{
    ZoneVerdict verdict;
    if (!OctetsGiven(octets, QStringLiteral("Net"), kResultBadSubnetOctet, log, verdict))
        return verdict;
    const std::array<int, 4>& v = verdict.values;
    const bool none = v[0] == 0 && v[1] == 0 && v[2] == 0 && v[3] == 0;
    const bool all = v[0] == 255 && v[1] == 255 && v[2] == 255 && v[3] == 255;
    // Both cases mark all four edits but set no focus.
    if (none || all) {
        verdict.marked = {0, 1, 2, 3};
        verdict.code = kResultBadSubnetOctet;
        return verdict;
    }
    for (int i = 1; i < 4; ++i) {
        if (v[static_cast<std::size_t>(i - 1)] < v[static_cast<std::size_t>(i)]) {
            verdict.marked.push_back(i);
            verdict.code = kResultBadSubnetOctet;
            break;
        }
    }
    return verdict;
}
