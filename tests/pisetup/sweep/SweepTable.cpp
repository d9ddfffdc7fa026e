#include "SweepTable.h"

#include <map>

namespace pisweep {

const char* ActionName(Action action)
{
    switch (action) {
    case Action::Connect: return "Connect";
    case Action::Heartbeat: return "Heartbeat";
    case Action::PiReset: return "PiReset";
    case Action::PiApply: return "PiApply";
    case Action::PiSwitch: return "PiSwitch";
    case Action::EthIpApply: return "EthIpApply";
    case Action::FormatReset: return "FormatReset";
    case Action::FormatApply: return "FormatApply";
    case Action::Reboot: return "Reboot";
    case Action::Disconnect: return "Disconnect";
    }
    return "?";
}

const char* FaultName(Fault fault)
{
    switch (fault) {
    case Fault::None: return "none";
    case Fault::Refused: return "refused";
    case Fault::Hung: return "hung";
    case Fault::Dropped: return "dropped";
    }
    return "?";
}

const std::vector<Row>& Rows()
{
    using A = Action;
    // Every method an action calls, in the order it calls them; a test
    // holds this against the calls each action makes and against the README.
    static const std::vector<Row> rows{
        {"3d", A::Connect, "QRVXMLConnectSD"},
        {"3d", A::Connect, "QRVXMLHeartbeat"},
        {"3d", A::Connect, "QRVXMLgetKLPXSettings"},
        {"3d", A::Connect, "QRVXMLgetKLPXFormatString"},
        {"3d", A::Heartbeat, "QRVXMLHeartbeat"},
        {"3d", A::PiReset, "QRVXMLgetKLPXSettings"},
        {"3d", A::PiReset, "QRVXMLgetKLPXFormatString"},
        {"3d", A::PiApply, "QRVXMLsetKLPXSettings"},
        {"3d", A::PiApply, "QRVXMLgetKLPXFormatString"},
        {"3d", A::PiSwitch, "QRVXMLsetKLPXSettings"},
        {"3d", A::PiSwitch, "QRVXMLgetKLPXFormatString"},
        {"3d", A::PiSwitch, "QRVXMLsetKLPXFormatString"},
        {"3d", A::EthIpApply, "QRVXMLsetKLPXSettings"},
        {"3d", A::EthIpApply, "QRVXMLgetKLPXFormatString"},
        {"3d", A::FormatReset, "QRVXMLgetKLPXFormatString"},
        {"3d", A::FormatApply, "QRVXMLsetKLPXFormatString"},
        {"3d", A::Reboot, "QRVXMLSensorReset"},
        {"3d", A::Disconnect, "QRVXMLDisconnectSD"},

        {"2d", A::Connect, "xmlConnect"},
        {"2d", A::Connect, "xmlHeartbeat"},
        {"2d", A::Connect, "xmlGetConfigList"},
        {"2d", A::Connect, "xmlGetKlpxConfig"},
        {"2d", A::Connect, "xmlGetKlpxTcpConfig"},
        {"2d", A::Connect, "xmlGetKlpxEthIPConfig"},
        {"2d", A::Heartbeat, "xmlHeartbeat"},
        {"2d", A::PiReset, "xmlGetConfigList"},
        {"2d", A::PiReset, "xmlGetKlpxConfig"},
        {"2d", A::PiReset, "xmlGetKlpxTcpConfig"},
        {"2d", A::PiReset, "xmlGetKlpxEthIPConfig"},
        {"2d", A::PiApply, "xmlGetConfigList"},
        {"2d", A::PiApply, "xmlSetKlpxConfig"},
        {"2d", A::PiApply, "xmlSetKlpxTcpConfig"},
        {"2d", A::PiSwitch, "xmlGetConfigList"},
        {"2d", A::PiSwitch, "xmlSetKlpxConfig"},
        {"2d", A::PiSwitch, "xmlSetKlpxEthIPConfig"},
        {"2d", A::EthIpApply, "xmlGetConfigList"},
        {"2d", A::EthIpApply, "xmlSetKlpxConfig"},
        {"2d", A::EthIpApply, "xmlSetKlpxEthIPConfig"},
        {"2d", A::Reboot, "xmlAfterSWU"},
        {"2d", A::Disconnect, "xmlDisconnect"},
    };
    return rows;
}

std::set<std::string> TableMethods(const std::string& family)
{
    std::set<std::string> methods;
    for (const Row& row : Rows())
        if (row.family == family)
            methods.insert(row.method);
    return methods;
}

namespace {

bool IsLogOn(const std::string& method)
{
    return method == "QRVXMLConnectSD" || method == "xmlConnect";
}

bool IsHeartbeat(const std::string& method)
{
    return method == "QRVXMLHeartbeat" || method == "xmlHeartbeat";
}

bool IsFormatRead(const std::string& method)
{
    return method == "QRVXMLgetKLPXFormatString";
}

bool Writes(Action action)
{
    return action == Action::PiApply || action == Action::PiSwitch || action == Action::EthIpApply
        || action == Action::FormatApply;
}

// What the action ends in when the sensor answers everything.
Expected Untroubled(Action action)
{
    if (action == Action::Reboot || action == Action::Disconnect)
        return {{}, "OFFLINE", Connection::Ended, SensorAfter::AsApplied};
    return {{}, "ONLINE", Connection::Held, SensorAfter::AsApplied};
}

// The numbered message that tells the failure of the row's call.
std::string MessageOf(const Row& row)
{
    const std::string method = row.method;
    switch (row.action) {
    case Action::Connect:
        if (IsLogOn(method))
            return "[100]";
        return IsFormatRead(method) ? "[700]" : "[500]";
    case Action::Heartbeat: return "[300]";
    case Action::PiReset: return IsFormatRead(method) ? "[700]" : "[500]";
    case Action::PiApply:
    case Action::PiSwitch:
    case Action::EthIpApply:
        if (method == "QRVXMLsetKLPXFormatString")
            return "[900]"; // the definition re-encoded for the new interface
        return IsFormatRead(method) ? "[700]" : "[401]";
    case Action::FormatReset: return "[700]";
    case Action::FormatApply: return "[900]";
    case Action::Reboot: return "[800]";
    case Action::Disconnect: return {};
    }
    return {};
}

} // namespace

Expected ExpectedAfter(const Row& row, Fault fault)
{
    const std::string method = row.method;
    const std::string message = MessageOf(row);
    // The format is read after the settings were written: those are taken,
    // unless the format has to follow them to a new interface, which makes
    // the write whole or nothing.
    SensorAfter written = Writes(row.action) && !IsFormatRead(method) ? SensorAfter::AsBefore
                                                                     : SensorAfter::AsApplied;
    if (row.action == Action::PiSwitch && IsFormatRead(method))
        written = SensorAfter::Either;
    switch (fault) {
    case Fault::None:
        return Untroubled(row.action);
    case Fault::Dropped:
        // The client sends the call once more on a fresh connection, and
        // the sensor answers it: as if nothing had happened.
        return Untroubled(row.action);
    case Fault::Refused:
        if (row.action == Action::Disconnect)
            return {{}, "OFFLINE", Connection::Ended, SensorAfter::AsApplied};
        if (row.action == Action::Connect && IsHeartbeat(method))
            return Untroubled(row.action); // the log-on's first heartbeat is not judged
        // A 2D sensor on TCP/IP that will not tell its EtherNet/IP part is
        // given that part's defaults, as if it had none, and no message:
        // they are never written unless the user changes them.
        if (method == "xmlGetKlpxEthIPConfig")
            return Untroubled(row.action);
        if (message == "[100]" || message == "[300]")
            return {{message}, "ERROR", Connection::Ended, SensorAfter::AsApplied};
        if (message == "[401]")
            return {{message}, "ONLINE", Connection::Held, SensorAfter::AsBefore};
        // Named cells: a refused reboot ("[800]") or format write ("[900]")
        // shows ERROR while the connection and its heartbeat go on; a
        // refused read ("[500]", "[700]") shows ERROR and stops the
        // heartbeat but keeps the connection until the next Connect.
        if (message == "[800]" || message == "[900]")
            return {{message}, "ERROR", Connection::BehindError, written};
        return {{message}, "ERROR", Connection::KeptSilent, written};
    case Fault::Hung:
        // A silent sensor: told once, and the connection ends. What the
        // sensor does with a write once it answers again is its own affair.
        if (row.action == Action::Disconnect)
            return {{}, "OFFLINE", Connection::Ended, SensorAfter::PartlyApplied};
        if (row.action == Action::Connect && IsHeartbeat(method))
            return {{"[100]", "[300]"}, "ERROR", Connection::Ended, SensorAfter::PartlyApplied};
        return {{message}, "ERROR", Connection::Ended, SensorAfter::PartlyApplied};
    }
    return Untroubled(row.action);
}

std::string CellId(const Row& row, Fault fault)
{
    return std::string(row.family) + "/" + ActionName(row.action) + "/" + row.method + "/" + FaultName(fault);
}

const char* KnownOpenReason(const std::string& cellId)
{
    // Cells that fail today, each with why. One that passes is printed
    // OPEN-NOW-PASSES: take it off this list.
    static const std::map<std::string, const char*> open{};
    const auto it = open.find(cellId);
    return it == open.end() ? nullptr : it->second;
}

} // namespace pisweep
