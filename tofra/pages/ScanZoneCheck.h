#pragma once
// The checks of a scan zone as the user types it into the scan dialog: four
// address octets and four netmask octets. They only judge; the dialog marks
// the edits, writes the log lines and shows the message.

#include <QString>
#include <QStringList>

#include <array>
#include <vector>

class cLogFile;

using ZoneOctets = std::array<QString, 4>;

struct ZoneVerdict {
    int code = 0;                // 0 accepted, else the result code to report
    std::vector<int> marked;     // edits (0..3) to show as refused
    int focus = -1;              // the edit that takes the focus, -1 none
    QStringList logLines;        // one line for each edit whose octet is not valid
    std::array<int, 4> values{}; // the numbers of an accepted zone part
};

// An empty edit, an octet that is not a number of 0 to 255, or an octet 255
// (which would make the address a broadcast address) is refused.
ZoneVerdict CheckZoneAddress(const ZoneOctets& octets, cLogFile* log = nullptr);
// An empty edit, 0.0.0.0, 255.255.255.255, an octet that is not a number of 0
// to 255, or octets that rise from left to right are refused.
ZoneVerdict CheckZoneNetmask(const ZoneOctets& octets, cLogFile* log = nullptr);
