/*
 * Compares every field of the record, with the text buffer compared byte by byte.
 */
#include "KLPXSettings.h"

#include <cstring>

bool KLPXSettings::operator==(const KLPXSettings& other) const
{
    return active == other.active && auxFlag == other.auxFlag && auxValue == other.auxValue
        && protocolVersion == other.protocolVersion && tcpPort == other.tcpPort
        && interfaceType == other.interfaceType && ethIpFlag == other.ethIpFlag
        && consumingAssemblySize == other.consumingAssemblySize
        && segmentationActive == other.segmentationActive && segmentCount == other.segmentCount
        && std::memcmp(textBuffer, other.textBuffer, TextBufferSize) == 0
        && replyControlByte == other.replyControlByte && decodingControlByte == other.decodingControlByte
        && statusControlByte == other.statusControlByte && fourthControlByte == other.fourthControlByte
        && segmentList == other.segmentList;
}
