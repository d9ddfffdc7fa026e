#pragma once
// What a result code means: 0 success, negative codes name errors, warnings,
// informations and sensor states by their range.

#include "DialogService.h"

enum class ResultSeverity { Success, InvalidCode, Information, Warning, Error };

struct ResultClass {
    ResultSeverity severity = ResultSeverity::Success;
    platform::BoxIcon icon = platform::BoxIcon::None;
    int logLevel = -1;          // cLogFile level, -1 for no log line
    int prefixTextId = 0;       // language text put before the code's text, 0 for none
    bool fatalLine = false;     // language text 3602 follows on a line of its own
    bool resetToDisconnected = false;
    bool endProgram = false;
};

constexpr int kTextErrorPrefixFatal = 3600;
constexpr int kTextErrorPrefix = 3601;
constexpr int kTextFatalTrailer = 3602;
constexpr int kTextNoCodeText = 4201;

// The application-data folder cannot be found or made.
constexpr int kResultNoAppDataFolder = -10001;

// The connection to the sensor was cut off.
constexpr int kResultConnectionLost = -11061;

// Entries the pages refuse.
constexpr int kResultNameTooLong = -19010;
constexpr int kResultNameEmpty = -19011;
constexpr int kResultNameBadCharacter = -19012;
constexpr int kResultNameLeadingBlank = -19013;
constexpr int kResultNameReserved = -19014; // a reserved device name
constexpr int kResultBadIpOctet = -19015;
constexpr int kResultBadSubnetOctet = -19016;
constexpr int kResultBadGatewayOctet = -19017;
constexpr int kResultBadPort = -19018;
constexpr int kResultEqualPorts = -19019;
constexpr int kResultAddressPart255 = -14186;
constexpr int kResultNoScanZone = -19040;
constexpr int kResultNoZoneSelected = -19041;
constexpr int kResultNoLocalAddress = -19042;
constexpr int kResultNotNetworkAddress = -19043;

// The product page's refusals of a name, a slot or a file.
constexpr int kResultNameInUse = -19020;
constexpr int kResultSlotInUse = -19021;
constexpr int kResultNoFreeSlot = -19022;
constexpr int kResultNoFreeSwitchedSlot = -19023; // none among the four of external switching
constexpr int kResultBadSlot = -19024;
constexpr int kResultProductFileTooBig = -19053;

// A picture or value file the user chose could not be written.
constexpr int kResultFileNotWritten = -19054;

// The class of a code by the range table.
ResultClass ClassifyResult(int code);

// A hard error stops a multi-step command: every code except 0, -7004 to
// -7002 and -4004 to -4000.
bool IsHardError(int code);

// Sensor states are conditions of the sensor, not failures of a command; the
// command thread posts them as 0.
bool IsSensorState(int code);

// The results of Connect that mean connected.
bool IsConnectedResult(int code);

// The identifier under which the text of a negative code is stored.
constexpr int CodeTextId(int code) { return code < 0 ? 65536 + code : code; }

// The program's own codes of the range checks (cMisc) and of a picture whose
// first value is not a number (nothing is drawn).
constexpr int kResultBelowRange = -19050;
constexpr int kResultAboveRange = -19051;
constexpr int kResultNoNumber = -19052;
constexpr int kResultPictureNoNumber = -19100;
