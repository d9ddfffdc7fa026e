/*
 * Maps command and message codes to the names written to the log, and tells which wParam codes
 * report the end of a command-thread command. CommandName is a plain switch over the constants of
 * CommandCodes.h. IsCommandCompletion tests the range from kFirstCommandCode to kLastCommandCode
 * and leaves out the picture message.
 */
#include "CommandCodes.h"

// Each named constant has a case. A code without one, such as 10003 or the connection-lost code
// 5000, falls to the default and is logged as "NewCommand : 10003".
QString CommandName(int code)
{
    switch (code) {
    case MSG_CONNECT: return QStringLiteral("MSG_CONNECT");
    case MSG_DISCONNECT: return QStringLiteral("MSG_DISCONNECT");
    case MSG_GET_CONNECT_DATA: return QStringLiteral("MSG_GET_CONNECT_DATA");
    case MSG_GETCONFIGLIST: return QStringLiteral("MSG_GETCONFIGLIST");
    case MSG_ACTIVATECONFIG: return QStringLiteral(" MSG_ACTIVATECONFIG");
    case MSG_RENAMECONFIG: return QStringLiteral("MSG_RENAMECONFIG");
    case MSG_DUPLICATECONFIG: return QStringLiteral("MSG_DUPLICATECONFIG");
    case MSG_DELETECONFIG: return QStringLiteral("MSG_DELETECONFIG");
    case MSG_UPLOADCONFIG: return QStringLiteral("MSG_UPLOADCONFIG");
    case MSG_DOWNLOADCONFIG: return QStringLiteral("MSG_DOWNLOADCONFIG");
    case MSG_GETCOMMONINFO: return QStringLiteral("MSG_GETCOMMONINFO");
    case MSG_SETCOMMONINFO: return QStringLiteral("MSG_SETCOMMONINFO");
    case MSG_GETNETWORKPARAM: return QStringLiteral("MSG_GETNETWORKPARAM");
    case MSG_SETNETWORKPARAM: return QStringLiteral("MSG_SETNETWORKPARAM");
    case MSG_SET_LASERMODE: return QStringLiteral("MSG_SET_LASERMODE");
    case MSG_SET_EXTPARAMSWITCHING: return QStringLiteral("MSG_SET_EXTPARAMSWITCHING");
    case MSG_SET_TRIGGERDEBOUNCE: return QStringLiteral("MSG_SET_TRIGGERDEBOUNCE");
    case MSG_GETGLOBALSETTINGS: return QStringLiteral("MSG_GETGLOBALSETTINGS");
    case MSG_SETGLOBALSETTINGS: return QStringLiteral("MSG_SETGLOBALSETTINGS");
    case MSG_GET_NETWORK_IP: return QStringLiteral("MSG_GET_NETWORK_IP");
    case MSG_GET_PROGRAM: return QStringLiteral("MSG_GET_PROGRAM");
    case MSG_GET_FRONTENDPARAM: return QStringLiteral("MSG_GET_FRONTENDPARAM");
    case MSG_SET_FRONTENDPARAM: return QStringLiteral("MSG_SET_FRONTENDPARAM");
    case MSG_RESET_FRONTEND: return QStringLiteral("MSG_RESET_FRONTEND");
    case MSG_GET_TRIGGER: return QStringLiteral("MSG_GET_TRIGGER");
    case MSG_SET_TRIGGER: return QStringLiteral("MSG_SET_TRIGGER");
    case MSG_SET_MEDIAN: return QStringLiteral("MSG_SET_MEDIAN");
    case MSG_SET_MEAN: return QStringLiteral("MSG_SET_MEAN");
    case MSG_SET_AVERAGE_DETERMINATION: return QStringLiteral("MSG_SET_AVERAGE_DETERMINATION");
    case MSG_AUTOEXPOSURE: return QStringLiteral("MSG_AUTOEXPOSURE");
    case MSG_GET_IMGPARAMS: return QStringLiteral("MSG_GET_IMGPARAMS");
    case MSG_SET_REFERENCE_OBJECT: return QStringLiteral("MSG_SET_REFERENCE_OBJECT");
    case MSG_SET_REFERENCE_PLANE: return QStringLiteral("MSG_SET_REFERENCE_PLANE");
    case MSG_TEACH_REFERENCE_OBJECT: return QStringLiteral("MSG_TEACH_REFERENCE_OBJECT");
    case MSG_TEACH_REFERENCE_PLANE: return QStringLiteral("MSG_TEACH_REFERENCE_PLANE");
    case MSG_SET_SEGMENTS: return QStringLiteral("MSG_SET_SEGMENTS");
    case MSG_GET_ROIS: return QStringLiteral("MSG_GET_ROIS");
    case MSG_START_UPDATE: return QStringLiteral("MSG_START_UPDATE");
    case MSG_GET_IOCONFIGS: return QStringLiteral("MSG_GET_IOCONFIGS");
    case MSG_SET_ANALOG_SWITCHPOINT: return QStringLiteral("MSG_SET_ANALOG_SWITCHPOINT");
    case MSG_SET_OUT1_SWITCHPOINT: return QStringLiteral("MSG_SET_OUT1_SWITCHPOINT");
    case MSG_SET_OUT2_SWITCHPOINT: return QStringLiteral("MSG_SET_OUT2_SWITCHPOINT");
    case MSG_GET_ANALOG_SWITCHPOINT: return QStringLiteral("MSG_GET_ANALOG_SWITCHPOINT");
    case MSG_GET_OUT1_SWITCHPOINT: return QStringLiteral("MSG_GET_OUT1_SWITCHPOINT");
    case MSG_GET_OUT2_SWITCHPOINT: return QStringLiteral("MSG_GET_OUT2_SWITCHPOINT");
    case MSG_SET_IOCONFIG_CONTROLMODE: return QStringLiteral("MSG_SET_IOCONFIG_CONTROLMODE");
    case MSG_SET_DELAY: return QStringLiteral("MSG_SET_DELAY");
    case MSG_GETMONITORDATA: return QStringLiteral("MSG_GETMONITORDATA");
    case MSG_GET_EXT_MONITORDATA: return QStringLiteral("MSG_GET_EXT_MONITORDATA");
    case MSG_DISPLAYIMAGE: return QStringLiteral("MSG_DISPLAYIMAGE");
    case MSG_IMAGEMODE_FILE: return QStringLiteral("MSG_IMAGEMODE_FILE");
    case MSG_IMAGEMODE_SENSOR: return QStringLiteral("MSG_IMAGEMODE_SENSOR");
    // The detection codes 4900 and 4901 are named here but lie below kFirstCommandCode, so
    // IsCommandCompletion is false for them.
    case MSG_SENSORDETECTED: return QStringLiteral("MSG_SENSORDETECTED");
    case MSG_ENDOFDETECTION: return QStringLiteral("MSG_ENDOFDETECTION");
    // arg(code) writes the code in decimal, so unknown codes can still be told apart in the log.
    default: return QStringLiteral("NewCommand : %1").arg(code);
    }
}

// The test works by range, not by the table: 10303, which has neither a constant nor a case, still
// counts as a completion, while 4900 and 5000 do not.
bool IsCommandCompletion(int wParam)
{
    // 10400, the picture message, is cut out of the range. Its neighbours 10401 and 10402 still
    // count, as does 10000 at the range's start.
    return wParam >= kFirstCommandCode && wParam <= kLastCommandCode && wParam != MSG_DISPLAYIMAGE;
}
