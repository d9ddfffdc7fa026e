#pragma once
// The process interface of the simulated sensor as the sensor keeps it, in the
// numbers of the wire: interface 0 TCP/IP or 2 EtherNet/IP, protocol version
// 1 to 4, segments as (offset, length).

#include <QJsonObject>

#include <string>
#include <utility>
#include <vector>

namespace sensorsim {

struct ProcessInterfaceState {
    using Segment = std::pair<int, int>; // (offset, length)

    bool active = true;
    bool auxFlag = false;
    int auxValue = 5000;
    int tcpPort = 50010;
    int protocolVersion = 1;
    int interfaceType = 0;
    bool ethIpFlag = false;
    int consumingAssemblySize = 32;
    bool segmentationActive = false;
    std::vector<Segment> segments{{0, 447}};
    bool replyControlByte = false;
    bool decodingControlByte = false;
    bool statusControlByte = false;
    bool fourthControlByte = false;
    std::string formatDefinition; // bytes as the configurator wrote them

    QJsonObject ToJson() const;
    void FromJson(const QJsonObject& json);
};

// "offset#length#offset#length..."
std::string SegmentText(const std::vector<ProcessInterfaceState::Segment>& segments);
// False when the text is no list of number pairs.
bool ParseSegmentText(const std::string& text, std::vector<ProcessInterfaceState::Segment>& segments);

} // namespace sensorsim
