#pragma once
// What the network tab of the sensor page holds, apart from its widgets: the
// checks that decide whether the edits can be sent, and how they go into the
// sensor record.
//
// Refusal rules, in checking order (the message shows the code of the last
// refused field):
//   with DHCP off: an IP octet that is no octet (-19015), a gateway octet
//   that is no octet (-19017), a subnet octet other than exactly "255" or
//   "0" (-19016);
//   always: the XML-RPC port, then the video port outside 1024..65535
//   (-19018 each); when both are valid and equal, both (-19019).

#include <QString>

#include <array>
#include <vector>

class cData;
class cLogFile;

using T_OctetTexts = std::array<QString, 4>;

struct T_NetworkEdits {
    bool dhcp = false;
    T_OctetTexts ip;
    T_OctetTexts subnet;
    T_OctetTexts gateway;
    QString xmlRpcPort;
    QString videoPort;
};

enum class NetworkField { IP, Subnet, Gateway, XMLRPCPort, VideoPort };

struct NetworkFieldFault {
    NetworkField field = NetworkField::IP;
    int octet = 0; // 0..3 for the three address rows
    int code = 0;
};

// Every refused field in checking order; empty when the edits can be sent.
// Octet failures are logged with their reason when a log is given.
std::vector<NetworkFieldFault> CheckNetworkEdits(const T_NetworkEdits& edits, cLogFile* log = nullptr);

// The four octets of a dotted address. An address that is not four octets of
// 0 to 255 (too few or too many parts, empty, not a number) gives four empty
// texts and false: what a sensor reports is shown only when it is an address.
bool SplitDottedAddress(const QString& text, T_OctetTexts& octets);
QString JoinOctets(const T_OctetTexts& octets);

// The ports always; with DHCP on the DHCP flag only (the addresses stay as
// they are), with it off the flag and the three joined addresses.
void StoreNetworkEdits(const T_NetworkEdits& edits, cData& data);
