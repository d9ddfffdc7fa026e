#pragma once
// The command codes that the main window hands to the command thread, and the
// wParam codes of the other window messages that reach the main window.

#include <QString>

using T_CommandCode = int;

constexpr T_CommandCode MSG_NONE = 0;
constexpr T_CommandCode MSG_CONNECT = 10000;
constexpr T_CommandCode MSG_DISCONNECT = 10001;
constexpr T_CommandCode MSG_GET_CONNECT_DATA = 10002;
constexpr T_CommandCode MSG_GETCONFIGLIST = 10050;
constexpr T_CommandCode MSG_ACTIVATECONFIG = 10051;
constexpr T_CommandCode MSG_RENAMECONFIG = 10052;
constexpr T_CommandCode MSG_DUPLICATECONFIG = 10053;
constexpr T_CommandCode MSG_DELETECONFIG = 10054;
constexpr T_CommandCode MSG_UPLOADCONFIG = 10055;
constexpr T_CommandCode MSG_DOWNLOADCONFIG = 10056;
constexpr T_CommandCode MSG_GETCOMMONINFO = 10100;
constexpr T_CommandCode MSG_SETCOMMONINFO = 10101;
constexpr T_CommandCode MSG_GETNETWORKPARAM = 10102;
constexpr T_CommandCode MSG_SETNETWORKPARAM = 10103;
constexpr T_CommandCode MSG_SET_LASERMODE = 10104;
constexpr T_CommandCode MSG_SET_EXTPARAMSWITCHING = 10105;
constexpr T_CommandCode MSG_SET_TRIGGERDEBOUNCE = 10106;
constexpr T_CommandCode MSG_GETGLOBALSETTINGS = 10107;
constexpr T_CommandCode MSG_SETGLOBALSETTINGS = 10108;
constexpr T_CommandCode MSG_GET_NETWORK_IP = 10109;
constexpr T_CommandCode MSG_GET_PROGRAM = 10150;
constexpr T_CommandCode MSG_GET_FRONTENDPARAM = 10200;
constexpr T_CommandCode MSG_SET_FRONTENDPARAM = 10201;
constexpr T_CommandCode MSG_RESET_FRONTEND = 10202;
constexpr T_CommandCode MSG_GET_TRIGGER = 10203;
constexpr T_CommandCode MSG_SET_TRIGGER = 10204;
constexpr T_CommandCode MSG_SET_MEDIAN = 10205;
constexpr T_CommandCode MSG_SET_MEAN = 10206;
constexpr T_CommandCode MSG_SET_AVERAGE_DETERMINATION = 10207;
constexpr T_CommandCode MSG_AUTOEXPOSURE = 10208;
constexpr T_CommandCode MSG_GET_IMGPARAMS = 10250;
constexpr T_CommandCode MSG_SET_REFERENCE_OBJECT = 10251;
constexpr T_CommandCode MSG_SET_REFERENCE_PLANE = 10252;
constexpr T_CommandCode MSG_TEACH_REFERENCE_OBJECT = 10253;
constexpr T_CommandCode MSG_TEACH_REFERENCE_PLANE = 10254;
constexpr T_CommandCode MSG_SET_SEGMENTS = 10255;
constexpr T_CommandCode MSG_GET_ROIS = 10256;
constexpr T_CommandCode MSG_START_UPDATE = 10260;
constexpr T_CommandCode MSG_GET_IOCONFIGS = 10300;
constexpr T_CommandCode MSG_SET_ANALOG_SWITCHPOINT = 10301;
constexpr T_CommandCode MSG_SET_OUT1_SWITCHPOINT = 10302;
constexpr T_CommandCode MSG_SET_OUT2_SWITCHPOINT = 10304;
constexpr T_CommandCode MSG_GET_ANALOG_SWITCHPOINT = 10306;
constexpr T_CommandCode MSG_GET_OUT1_SWITCHPOINT = 10307;
constexpr T_CommandCode MSG_GET_OUT2_SWITCHPOINT = 10308;
constexpr T_CommandCode MSG_SET_IOCONFIG_CONTROLMODE = 10311;
constexpr T_CommandCode MSG_SET_DELAY = 10312;
constexpr T_CommandCode MSG_GETMONITORDATA = 10350;
constexpr T_CommandCode MSG_GET_EXT_MONITORDATA = 10351;
constexpr T_CommandCode MSG_DISPLAYIMAGE = 10400;
constexpr T_CommandCode MSG_IMAGEMODE_FILE = 10401;
constexpr T_CommandCode MSG_IMAGEMODE_SENSOR = 10402;
constexpr T_CommandCode MSG_SENSORDETECTED = 4900;
constexpr T_CommandCode MSG_ENDOFDETECTION = 4901;

// Posted by the sensor communication library when the connection is lost.
constexpr int MSG_CONNECTION_LOST = 5000;

constexpr T_CommandCode kFirstCommandCode = 10000;
constexpr T_CommandCode kLastCommandCode = 10402;

// The log name of a code: its name in the command table, or
// "NewCommand : " and the code for any other.
QString CommandName(int code);

// A completion of the command thread (not the picture message).
bool IsCommandCompletion(int wParam);
