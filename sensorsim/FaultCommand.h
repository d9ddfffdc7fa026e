#pragma once
// One fault line for the simulated sensor program, as its control pipe takes
// it ("refuse SetNetworkParams -5007") or as a start option gives it
// ("--refuse SetNetworkParams=-5007"). Both go through one parser, which
// names what is wrong with a line and never guesses: a method must be one
// the sensor serves, a code a decimal integer.

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace sensorsim {

enum class FaultVerb {
    Refuse,         // METHOD CODE: the next call answers CODE
    RefuseAlways,   // METHOD CODE: every call answers CODE (0 ends it)
    Hang,           // METHOD: the next call hangs until Release
    Release,
    Drop,           // METHOD: the next call drops every connection
    DropNow,
    StallPictures,
    ResumePictures,
    SensorState,    // CODE: carried in every picture header (0 none)
    Calls,          // prints the call log
};

struct FaultCommand {
    FaultVerb verb = FaultVerb::Calls;
    std::string method;
    int code = 0;
};

// A parsed line: a command, or the reason it is refused. A blank line is neither.
struct FaultParse {
    std::optional<FaultCommand> command;
    std::string error;
};

using MethodCheck = std::function<bool(const std::string& method)>;

// A line of the control pipe.
FaultParse ParseFaultLine(const std::string& line, const MethodCheck& isMethod);
// A start option without its dashes ("refuse") and its value ("METHOD=CODE").
FaultParse ParseFaultOption(const std::string& option, const std::string& value, const MethodCheck& isMethod);

// The start options that take a fault, and the value each takes.
struct FaultOption {
    const char* name;
    const char* valueName;
    const char* description;
};
const std::vector<FaultOption>& FaultOptions();
// The lines of the control pipe, for the help text.
const char* FaultLineHelp();

} // namespace sensorsim
