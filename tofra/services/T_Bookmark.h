#pragma once
// One stored sensor connection, as the bookmark page, the network scan and
// the registry store exchange it: eight texts in this order.

#include <QString>

struct T_Bookmark {
    QString Name;
    QString Location;
    QString MACAddress;
    QString IPAddress;
    QString SubnetMask;
    QString DHCP;       // "ON" or "OFF"
    QString XMLRPCPort;
    QString VideoPort;

    bool operator==(const T_Bookmark& other) const
    {
        return Name == other.Name && Location == other.Location && MACAddress == other.MACAddress
            && IPAddress == other.IPAddress && SubnetMask == other.SubnetMask && DHCP == other.DHCP
            && XMLRPCPort == other.XMLRPCPort && VideoPort == other.VideoPort;
    }
    bool operator!=(const T_Bookmark& other) const { return !(*this == other); }
};
