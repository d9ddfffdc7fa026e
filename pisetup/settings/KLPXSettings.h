#pragma once
// Everything the configurator knows about the sensor's process interface:
// TCP/IP port and framing, or the EtherNet/IP assemblies with their segments.
// A plain value: every tab keeps its own copy and every receiver of a signal
// that carries it copies it at once.

#include <QMetaType>

#include <utility>
#include <vector>

struct KLPXSettings {
    // One segment of the producing assembly.
    using Segment = std::pair<int, int>; // (length, offset) in bytes

    static constexpr int TextBufferSize = 255;

    bool active = false;
    bool auxFlag = false;
    int auxValue = 0;
    int protocolVersion = 0; // 0..3 for V1..V4
    int tcpPort = 0;
    int interfaceType = 0; // 0 TCP/IP, 2 EtherNet/IP
    bool ethIpFlag = false;
    int consumingAssemblySize = 0;
    bool segmentationActive = false;
    int segmentCount = 0;
    char textBuffer[TextBufferSize] = {};
    bool replyControlByte = false;
    bool decodingControlByte = false;
    bool statusControlByte = false;
    bool fourthControlByte = false;
    std::vector<Segment> segmentList;

    bool operator==(const KLPXSettings& other) const;
    bool operator!=(const KLPXSettings& other) const { return !(*this == other); }
};

Q_DECLARE_METATYPE(KLPXSettings)
