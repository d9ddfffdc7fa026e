/*
 * Carries out parsed fault commands on one SimSensor and words each result as lines that begin
 * "sensorsim: ". The constructor takes the sensor's served method names once and keeps a parallel
 * list of readable names. Parsing and IsMethod use the readable names, and ServedName maps them
 * back by position before a command reaches the sensor. Methods the sensor gains after
 * construction are unknown here. ApplyLine parses a control line and then either applies it or
 * words why it was refused.
 */
#include "FaultControl.h"

#include "VqsResultCodes.h"

#include <algorithm>

namespace sensorsim {

namespace {

const std::string kPrefix = "sensorsim: ";

std::string Code(int code)
{
    return std::to_string(code);
}

// What a scripted code does to a call, in words.
std::string Answering(const std::string& method, int code)
{
    // Code 0 is worded apart, since it is neither a fault nor a sensor state.
    if (code == 0)
        return "answering " + method + " with 0";
    if (vqs::IsSensorStateCode(code))
        return "answering " + method + " with sensor state " + Code(code);
    return "refusing " + method + " with " + Code(code);
}

} // namespace

// Both lists are filled in the same order, so index i of one names the same method as index i of
// the other.
FaultControl::FaultControl(SimSensor& sensor) : m_sensor(sensor), m_served(sensor.MethodNames())
{
    for (const std::string& served : m_served)
        m_methods.push_back(ReadableName(served));
}

std::string FaultControl::ReadableName(const std::string& served)
{
    const std::string operations = VqsMethod("");
    // The prefix is what VqsMethod gives for an empty name. rfind at position 0 tests whether a
    // name starts with it: a name that does loses the prefix, and any other is kept whole.
    return served.rfind(operations, 0) == 0 ? served.substr(operations.size()) : served;
}

std::string FaultControl::ServedName(const std::string& readable) const
{
    const auto found = std::find(m_methods.begin(), m_methods.end(), readable);
    // A readable name not in the list passes through unchanged; commands reach Apply through
    // ParseFaultLine already checked with IsMethod.
    return found == m_methods.end() ? readable : m_served[std::size_t(found - m_methods.begin())];
}

bool FaultControl::IsMethod(const std::string& name) const
{
    return std::find(m_methods.begin(), m_methods.end(), name) != m_methods.end();
}

std::vector<std::string> FaultControl::Apply(const FaultCommand& command)
{
    const std::string& method = command.method;
    switch (command.verb) {
    case FaultVerb::Refuse:
        m_sensor.ScriptResult(ServedName(method), command.code);
        return {kPrefix + Answering(method, command.code) + " once"};
    case FaultVerb::RefuseAlways:
        m_sensor.ScriptResultAlways(ServedName(method), command.code);
        if (command.code == 0)
            return {kPrefix + "answering " + method + " as usual again"};
        return {kPrefix + Answering(method, command.code) + " on every call"};
    case FaultVerb::Hang:
        m_sensor.ScriptHang(ServedName(method));
        return {kPrefix + "the next call of " + method + " hangs until release"};
    case FaultVerb::Release: {
        // A person's release with nothing hanging releases nothing: kept, it
        // would let a hang scripted later through unseen.
        const int hanging = m_sensor.HangingCalls();
        if (hanging == 0)
            return {kPrefix + "no call hangs: nothing released"};
        m_sensor.ReleaseHang();
        // The count was read before the release, so the wording names the calls that were waiting
        // at that moment.
        return {kPrefix + "releasing " + Code(hanging) + (hanging == 1 ? " hanging call" : " hanging calls")};
    }
    case FaultVerb::Drop:
        m_sensor.ScriptDrop(ServedName(method));
        return {kPrefix + "dropping every connection at the next call of " + method};
    case FaultVerb::DropNow:
        m_sensor.DropConnections();
        return {kPrefix + "dropping every session and live stream now"};
    case FaultVerb::StallPictures:
        m_sensor.StallPictures(true);
        return {kPrefix + "pictures stalled: live streams stay open and send nothing"};
    case FaultVerb::ResumePictures:
        m_sensor.StallPictures(false);
        return {kPrefix + "pictures resumed"};
    case FaultVerb::SensorState:
        // A code set through UpdateState applies to every picture from then on, and 0 clears it.
        m_sensor.UpdateState([&](SimState& state) { state.sensorStateCode = command.code; });
        if (command.code == 0)
            return {kPrefix + "reporting no sensor state"};
        return {kPrefix + "reporting sensor state " + Code(command.code) + " in every picture"};
    case FaultVerb::Calls: {
        const std::vector<SimCall> calls = m_sensor.CallLog();
        // The first line counts the calls, then one line per call follows, numbered from 1; two
        // calls give "2 calls", "  1 …" and "  2 …".
        std::vector<std::string> lines{kPrefix + Code(int(calls.size())) + (calls.size() == 1 ? " call" : " calls")};
        for (std::size_t i = 0; i < calls.size(); ++i)
            lines.push_back(kPrefix + "  " + Code(int(i + 1)) + " " + ReadableName(calls[i].method));
        return lines;
    }
    }
    return {};
}

std::vector<std::string> FaultControl::ApplyLine(const std::string& line)
{
    const FaultParse parsed = ParseFaultLine(line, [this](const std::string& name) { return IsMethod(name); });
    if (parsed.command)
        return Apply(*parsed.command);
    if (!parsed.error.empty())
        return {kPrefix + "refused \"" + line + "\": " + parsed.error};
    // A blank line gets no answer lines at all.
    return {};
}

} // namespace sensorsim
