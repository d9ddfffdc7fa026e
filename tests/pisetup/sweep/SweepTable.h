#pragma once
// The configurator's fault sweep as a table: every sensor method of both
// families, each reached by the user action that calls it, against three
// faults (refused with a code, hung until the call's limit, the connection
// dropped at the call), and what the user must see after each cell.

#include <set>
#include <string>
#include <vector>

namespace pisweep {

enum class Action {
    Connect,     // Connect in the tool bar
    Heartbeat,   // nothing: the window waits for its next heartbeat
    PiReset,     // Reset on the process-interface tab
    PiApply,     // Apply there, with a new TCP/IP port
    PiSwitch,    // Apply there, switching TCP/IP to EtherNet/IP
    EthIpApply,  // Apply on the EtherNet/IP tab, with a new consuming assembly size
    FormatReset, // Reset on the output format tab
    FormatApply, // Apply there, with one more element chosen
    Reboot,      // Reboot Sensor on the process-interface tab
    Disconnect,  // Disconnect in the tool bar
};

enum class Fault { None, Refused, Hung, Dropped };

const char* ActionName(Action action);
const char* FaultName(Fault fault);

struct Row {
    const char* family; // "3d" or "2d"
    Action action;
    const char* method;
};

const std::vector<Row>& Rows();
// The methods of one family that the table holds.
std::set<std::string> TableMethods(const std::string& family);

// What the connection is after a cell, as the window and the sensor see it.
enum class Connection {
    Held,          // ONLINE, the heartbeat goes on
    Ended,         // OFFLINE or ERROR, nothing reaches the sensor any more
    // A failed reboot or format write shows ERROR while the connection and
    // its heartbeat go on: the user connects again from there.
    BehindError,
    // A failed read shows ERROR and stops the heartbeat, yet keeps the
    // connection until the next Connect ends it.
    KeptSilent,
};

enum class SensorAfter {
    AsBefore,
    AsApplied,
    Either, // whole or nothing
    // Each setting as before or as applied: a sensor that was silent may
    // still take the calls that were on their way once it answers again.
    PartlyApplied,
};

struct Expected {
    // Each allowed text's start ("[500]"); empty: no box at all.
    std::vector<std::string> box;
    const char* state; // "ONLINE", "OFFLINE" or "ERROR"
    Connection connection;
    SensorAfter sensor;
};

Expected ExpectedAfter(const Row& row, Fault fault);

// The name of one cell, "3d/PiApply/QRVXMLsetKLPXSettings/hung".
std::string CellId(const Row& row, Fault fault);
// Why a cell is known to fail today; nullptr for every other cell.
const char* KnownOpenReason(const std::string& cellId);

} // namespace pisweep
