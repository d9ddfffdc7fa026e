/*
 * Sorts a result code by its negative range into a severity, box icon, log level and flags for the
 * caller. It also tells which codes are hard errors and which mean the sensor is connected.
 */
#include "ResultCodes.h"
#include "VqsResultCodes.h"

using platform::BoxIcon;

namespace {

// The sensor states that Connect also answers when it has connected.
bool IsConnectedState(int code) { return code >= vqs::kStateMonitorMessage && code <= vqs::kStateCritical; }

} // namespace

ResultClass ClassifyResult(int code)
{
    ResultClass c;
    if (code == 0)
        return c;
    if (code > 0) {
        c.severity = ResultSeverity::InvalidCode;
        c.icon = BoxIcon::Error;
        c.logLevel = 4;
        c.resetToDisconnected = true;
        return c;
    }
    auto information = [&c] {
        c.severity = ResultSeverity::Information;
        c.icon = BoxIcon::Information;
        c.logLevel = 2;
    };
    auto warning = [&c] {
        c.severity = ResultSeverity::Warning;
        c.icon = BoxIcon::Warning;
        c.logLevel = 3;
    };
    auto error = [&c](int prefix) {
        c.severity = ResultSeverity::Error;
        c.icon = BoxIcon::Error;
        c.logLevel = 4;
        c.prefixTextId = prefix;
        c.resetToDisconnected = true;
    };
    // Ranges are tried from the most negative upward, and each branch takes what the earlier ones
    // left. For example, -19030 is information, -14185 a warning, -10500 a fatal error that ends
    // the program, and -500 an error that drops the connection.
    if (code <= -19000) {
        information();
    } else if (code <= -14000) {
        warning();
    } else if (code <= -11000) {
        error(kTextErrorPrefixFatal);
    } else if (code <= -10000) {
        error(kTextErrorPrefixFatal);
        c.fatalLine = true;
        c.endProgram = true;
    } else if (code <= -7000) {
        information();
        // In this range only the connection-reset code resets to disconnected; the other codes are
        // just shown.
        c.resetToDisconnected = code == vqs::kConnectionReset;
    } else if (code <= -4000) {
        warning();
    } else if (code <= -99) {
        error(kTextErrorPrefix);
    } else {
        // -98 to -1 lie in no range; only the sensor library could return one.
        // It is shown as the failure it is, but it does not drop the connection.
        error(kTextErrorPrefix);
        c.resetToDisconnected = false;
    }
    return c;
}

bool IsHardError(int code)
{
    if (code == 0)
        return false;
    if (IsConnectedState(code))
        return false;
    // Neither the connected states nor the codes from kStateFaultSoftLast to kStateFault count as
    // hard errors. Every other nonzero code does, positive ones included.
    if (code >= vqs::kStateFaultSoftLast && code <= vqs::kStateFault)
        return false;
    return true;
}

bool IsSensorState(int code)
{
    return vqs::IsSensorStateCode(code);
}

bool IsConnectedResult(int code)
{
    return code == 0 || IsConnectedState(code);
}
