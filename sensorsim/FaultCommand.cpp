/*
 * Parses fault lines and start options into a FaultCommand, or into the reason one is refused. A
 * table pairs each verb word with the arguments it takes. Both entry points turn their input into
 * a word list that starts with the verb and hand it to ParseWords. ParseWords checks the word
 * count, asks the caller's check whether a method exists, and reads codes as strict decimal
 * integers. Start options are limited to the names FaultOptions lists, and the help text for both
 * forms is kept here as fixed strings.
 */
#include "FaultCommand.h"

#include "VqsResultCodes.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <climits>
#include <sstream>

namespace sensorsim {

namespace {

// The shape of a verb's arguments; WordCount counts the verb itself as one of the words.
enum class Arguments { None, Method, MethodCode, Code };

struct VerbRow {
    const char* word;
    FaultVerb verb;
    Arguments arguments;
};

// Verbs are looked up by exact, case-sensitive match of the first word.
const VerbRow kVerbs[] = {
    {"refuse", FaultVerb::Refuse, Arguments::MethodCode},
    {"refuse-always", FaultVerb::RefuseAlways, Arguments::MethodCode},
    {"hang", FaultVerb::Hang, Arguments::Method},
    {"release", FaultVerb::Release, Arguments::None},
    {"drop", FaultVerb::Drop, Arguments::Method},
    {"drop-now", FaultVerb::DropNow, Arguments::None},
    {"stall-pictures", FaultVerb::StallPictures, Arguments::None},
    {"resume-pictures", FaultVerb::ResumePictures, Arguments::None},
    {"sensor-state", FaultVerb::SensorState, Arguments::Code},
    {"calls", FaultVerb::Calls, Arguments::None},
};

const char* Usage(Arguments arguments)
{
    switch (arguments) {
    case Arguments::None: return "takes nothing";
    case Arguments::Method: return "takes METHOD";
    case Arguments::MethodCode: return "takes METHOD CODE";
    case Arguments::Code: return "takes CODE";
    }
    return "";
}

std::size_t WordCount(Arguments arguments)
{
    switch (arguments) {
    case Arguments::None: return 1;
    case Arguments::Method: return 2;
    case Arguments::MethodCode: return 3;
    case Arguments::Code: return 2;
    }
    return 0;
}

FaultParse Refused(std::string why)
{
    return FaultParse{std::nullopt, std::move(why)};
}

// A decimal integer that fits an int, nothing else ("12x", "0x1f", "1e3" and "" are none).
std::optional<int> DecimalCode(const std::string& text)
{
    // A leading sign is skipped before the digit check: "-5007" passes, while "+" or "-" alone has
    // no digits and fails.
    std::size_t digits = (text.size() > 0 && (text[0] == '-' || text[0] == '+')) ? 1 : 0;
    if (digits == text.size())
        return std::nullopt;
    for (std::size_t i = digits; i < text.size(); ++i)
        if (text[i] < '0' || text[i] > '9')
            return std::nullopt;
    // errno is cleared so that a leftover ERANGE is not read as overflow. For example,
    // "2147483648" fits a long long but exceeds INT_MAX and is refused, and a thirty-digit string
    // makes strtoll set ERANGE.
    errno = 0;
    const long long value = std::strtoll(text.c_str(), nullptr, 10);
    if (errno == ERANGE || value < INT_MIN || value > INT_MAX)
        return std::nullopt;
    return static_cast<int>(value);
}

// Needs at least one word; both callers return before calling it with none.
FaultParse ParseWords(const std::vector<std::string>& words, const MethodCheck& isMethod)
{
    const VerbRow* row = nullptr;
    for (const VerbRow& candidate : kVerbs)
        if (words[0] == candidate.word)
            row = &candidate;
    if (!row)
        return Refused("unknown command \"" + words[0] + "\"");
    // For example, "hang" alone has one word where two are needed, so it is refused with "\"hang\"
    // takes METHOD".
    if (words.size() != WordCount(row->arguments))
        return Refused(std::string("\"") + row->word + "\" " + Usage(row->arguments));
    FaultCommand command;
    command.verb = row->verb;
    if (row->arguments == Arguments::Method || row->arguments == Arguments::MethodCode) {
        command.method = words[1];
        if (!isMethod(command.method))
            return Refused("unknown method \"" + command.method + "\"");
    }
    if (row->arguments == Arguments::MethodCode || row->arguments == Arguments::Code) {
        // The code is always the last word: the third for METHOD CODE, the second for CODE.
        const std::string& text = words.back();
        const std::optional<int> code = DecimalCode(text);
        if (!code)
            return Refused("code \"" + text + "\" is no decimal integer");
        command.code = *code;
        // Only sensor-state limits its code to 0 or a sensor state code; refuse and refuse-always
        // take any int.
        if (command.verb == FaultVerb::SensorState && command.code != 0 && !vqs::IsSensorStateCode(command.code))
            return Refused(text + " is no sensor state (-7004 to -7002, -4007 to -4000, or 0 for none)");
    }
    return FaultParse{command, {}};
}

} // namespace

FaultParse ParseFaultLine(const std::string& line, const MethodCheck& isMethod)
{
    std::istringstream stream(line);
    std::vector<std::string> words;
    // Splitting on runs of whitespace allows extra spaces and tabs. A line with no words returns a
    // FaultParse with no command and an empty error, which means nothing to do.
    for (std::string word; stream >> word;)
        words.push_back(word);
    if (words.empty())
        return {};
    return ParseWords(words, isMethod);
}

FaultParse ParseFaultOption(const std::string& option, const std::string& value, const MethodCheck& isMethod)
{
    const std::vector<FaultOption>& options = FaultOptions();
    // Only the names in FaultOptions are accepted, so verbs such as release or calls are no start
    // options.
    if (std::none_of(options.begin(), options.end(), [&](const FaultOption& known) { return option == known.name; }))
        return Refused("unknown option \"--" + option + "\"");
    if (option == "refuse" || option == "refuse-always") {
        // Splits at the first '=': "SetNetworkParams=-5007" gives method "SetNetworkParams" and
        // code "-5007", while "M=1=2" gives code "1=2", refused as no decimal integer.
        const std::size_t equals = value.find('=');
        if (equals == std::string::npos)
            return Refused("\"--" + option + "\" takes METHOD=CODE");
        return ParseWords({option, value.substr(0, equals), value.substr(equals + 1)}, isMethod);
    }
    // The whole value becomes the second word; it is not split on spaces.
    return ParseWords({option, value}, isMethod);
}

const std::vector<FaultOption>& FaultOptions()
{
    // The list is a function-local static built on the first call, so the reference returned stays
    // valid for the rest of the program.
    static const std::vector<FaultOption> options = {
        {"refuse", "METHOD=CODE", "The next call of METHOD answers CODE."},
        {"refuse-always", "METHOD=CODE", "Every call of METHOD answers CODE."},
        {"hang", "METHOD", "The next call of METHOD hangs (until release on the control pipe)."},
        {"drop", "METHOD", "The next call of METHOD drops every connection."},
        {"sensor-state", "CODE", "The sensor state every picture carries: -7004 to -7002, -4007 to -4000."},
    };
    return options;
}

const char* FaultLineHelp()
{
    return "Lines of the control pipe (--control), each answered on standard output:\n"
           "  refuse METHOD CODE         the next call of METHOD answers CODE\n"
           "  refuse-always METHOD CODE  every call of METHOD answers CODE (CODE 0 ends it)\n"
           "  hang METHOD                the next call of METHOD hangs until release\n"
           "  release                    lets the hanging calls go on\n"
           "  drop METHOD                the next call of METHOD drops every connection\n"
           "  drop-now                   drops every session and live stream now\n"
           "  stall-pictures             live streams stay open but send no picture\n"
           "  resume-pictures            pictures flow again\n"
           "  sensor-state CODE          every picture carries sensor state CODE (0 none)\n"
           "  calls                      prints the log of the calls received\n"
           "A CODE is a decimal integer, negative allowed. A sensor state code (-7004 to -7002,\n"
           "-4007 to -4000) lets the call run and comes with its answer; any other code but 0\n"
           "answers a fault and the call is not done.";
}

} // namespace sensorsim
