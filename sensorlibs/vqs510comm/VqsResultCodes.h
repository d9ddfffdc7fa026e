#pragma once
// Result codes of the sensor communication library and of the sensor itself.

namespace vqs {

constexpr int kOk = 0;

// Raised by the library.
constexpr int kConnectFailed = -101;     // the sensor does not answer at that address
constexpr int kNotConnected = -102;      // no connection, or the connection was lost
constexpr int kCallTimedOut = -103;      // the sensor did not answer in time
constexpr int kMalformedReply = -104;    // the sensor's answer cannot be read
constexpr int kAddressRefused = -105;    // the address may not be reached
constexpr int kInvalidArgument = -106;   // a missing buffer or an argument out of range
// A product file on the PC cannot be read or written: in the warning range,
// since nothing is wrong with the connection and the user only has to
// choose another file.
constexpr int kFileError = -6001;
constexpr int kLiveStreamFailed = -108;  // the live picture stream cannot be opened
constexpr int kNoImageServer = -602;     // no live picture server runs
constexpr int kNoPicture = -603;         // no picture has arrived yet
constexpr int kNothingNew = -7001;       // no picture newer than the last one
constexpr int kConnectionReset = -7012;  // the program returns to not connected

// Answered by the sensor.
constexpr int kSlotOutOfRange = -5001;
constexpr int kSlotEmpty = -5002;
constexpr int kNameMismatch = -5003;     // the slot holds another product
constexpr int kNameInUse = -5004;
constexpr int kInvalidName = -5005;
constexpr int kInvalidProductFile = -5006;
constexpr int kValueOutOfRange = -5007;
constexpr int kUnknownSelector = -5008;  // no such output, region or source
constexpr int kNoActiveProduct = -5009;
constexpr int kSlotInUse = -5010;

// Sensor states: the operation was done, the sensor reports a condition.
// The first three also mean connected when Connect answers them.
constexpr int kStateCritical = -7002;
constexpr int kStateCriticalBox = -7003;     // shown in a task-modal warning box
constexpr int kStateMonitorMessage = -7004;  // shown by the monitor's message label
constexpr int kStateFault = -4000;
// -4001 to -4007 share one text; from -4005 on they stop a multi-step command.
constexpr int kStateFaultFirst = -4001;
constexpr int kStateFaultSoftLast = -4004;
constexpr int kStateFaultLast = -4007;

constexpr bool IsSensorStateCode(int code)
{
    return (code >= kStateMonitorMessage && code <= kStateCritical) || (code >= kStateFaultLast && code <= kStateFault);
}

} // namespace vqs
