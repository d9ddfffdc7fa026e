// The one parser of fault lines and fault start options, alone.

#include "FaultCommand.h"

#include <gtest/gtest.h>

using sensorsim::FaultVerb;

namespace {

// The only method names the parser may accept here; the comparison is exact, so case or a prefix
// makes a name unknown.
bool Known(const std::string& method)
{
    return method == "SetNetworkParams" || method == "GetSensorName" || method == "xmlHeartbeat";
}

// The command a parse must yield: its verb, its method (empty for verbs without one) and its code
// (0 when the verb takes none).
struct Expected {
    FaultVerb verb;
    std::string method;
    int code;
};

void ExpectCommand(const sensorsim::FaultParse& parsed, const Expected& expected, const std::string& what)
{
    // An ASSERT inside this helper ends only the helper, so the calling loop goes on to the next
    // case.
    ASSERT_TRUE(parsed.command.has_value()) << what << ": " << parsed.error;
    EXPECT_EQ(parsed.command->verb, expected.verb) << what;
    EXPECT_EQ(parsed.command->method, expected.method) << what;
    EXPECT_EQ(parsed.command->code, expected.code) << what;
    EXPECT_TRUE(parsed.error.empty()) << what;
}

} // namespace

TEST(FaultLine, EveryCommandWithItsArguments)
{
    const struct {
        const char* line;
        Expected expected;
    } cases[] = {
        {"refuse SetNetworkParams -5007", {FaultVerb::Refuse, "SetNetworkParams", -5007}},
        {"  refuse\tGetSensorName   12  ", {FaultVerb::Refuse, "GetSensorName", 12}},
        {"refuse GetSensorName +3", {FaultVerb::Refuse, "GetSensorName", 3}},
        {"refuse-always xmlHeartbeat -2147483648", {FaultVerb::RefuseAlways, "xmlHeartbeat", -2147483647 - 1}},
        {"refuse-always GetSensorName 0", {FaultVerb::RefuseAlways, "GetSensorName", 0}},
        {"hang GetSensorName", {FaultVerb::Hang, "GetSensorName", 0}},
        {"release", {FaultVerb::Release, "", 0}},
        {"drop SetNetworkParams", {FaultVerb::Drop, "SetNetworkParams", 0}},
        {"drop-now", {FaultVerb::DropNow, "", 0}},
        {"stall-pictures", {FaultVerb::StallPictures, "", 0}},
        {"resume-pictures", {FaultVerb::ResumePictures, "", 0}},
        {"sensor-state -7004", {FaultVerb::SensorState, "", -7004}},
        {"sensor-state -7002", {FaultVerb::SensorState, "", -7002}},
        {"sensor-state -4007", {FaultVerb::SensorState, "", -4007}},
        {"sensor-state -4000", {FaultVerb::SensorState, "", -4000}},
        {"sensor-state 0", {FaultVerb::SensorState, "", 0}},
        {"calls", {FaultVerb::Calls, "", 0}},
    };
    for (const auto& c : cases)
        ExpectCommand(sensorsim::ParseFaultLine(c.line, Known), c.expected, c.line);
}

TEST(FaultLine, MalformedLinesAreNamedAndRefused)
{
    const struct {
        const char* line;
        const char* named; // the reason names this
    } cases[] = {
        {"refuse Setnetworkparams -5007", "unknown method \"Setnetworkparams\""},
        {"refuse vqs.SetNetworkParams -5007", "unknown method \"vqs.SetNetworkParams\""},
        {"hang Nothing", "unknown method \"Nothing\""},
        {"refuse SetNetworkParams", "\"refuse\" takes METHOD CODE"},
        {"refuse SetNetworkParams -5007 once", "\"refuse\" takes METHOD CODE"},
        {"refuse SetNetworkParams 0x10", "code \"0x10\" is no decimal integer"},
        {"refuse SetNetworkParams 1e3", "code \"1e3\" is no decimal integer"},
        {"refuse SetNetworkParams 12abc", "code \"12abc\" is no decimal integer"},
        {"refuse SetNetworkParams -", "code \"-\" is no decimal integer"},
        {"refuse SetNetworkParams 2147483648", "code \"2147483648\" is no decimal integer"},
        {"refuse SetNetworkParams -99999999999999999999", "is no decimal integer"},
        {"release GetSensorName", "\"release\" takes nothing"},
        {"drop-now now", "\"drop-now\" takes nothing"},
        {"sensor-state", "\"sensor-state\" takes CODE"},
        {"sensor-state -7001", "-7001 is no sensor state"},
        {"sensor-state -4008", "-4008 is no sensor state"},
        {"sensor-state 5", "5 is no sensor state"},
        {"Refuse SetNetworkParams 1", "unknown command \"Refuse\""},
        {"stall", "unknown command \"stall\""},
    };
    for (const auto& c : cases) {
        const sensorsim::FaultParse parsed = sensorsim::ParseFaultLine(c.line, Known);
        EXPECT_FALSE(parsed.command.has_value()) << c.line;
        EXPECT_NE(parsed.error.find(c.named), std::string::npos) << c.line << ": " << parsed.error;
    }
}

TEST(FaultLine, ABlankLineIsNeitherCommandNorError)
{
    // Empty or all-space lines yield no command and no error, so they can be skipped without being
    // reported.
    for (const char* line : {"", "   ", "\t"}) {
        const sensorsim::FaultParse parsed = sensorsim::ParseFaultLine(line, Known);
        EXPECT_FALSE(parsed.command.has_value()) << '"' << line << '"';
        EXPECT_TRUE(parsed.error.empty()) << '"' << line << '"';
    }
}

// The start options mean what the lines mean, checked by the same rules.
TEST(FaultOption, TakesWhatTheLinesTakeInItsOwnForm)
{
    const struct {
        const char* option;
        const char* value;
        Expected expected;
    } accepted[] = {
        {"refuse", "SetNetworkParams=-5007", {FaultVerb::Refuse, "SetNetworkParams", -5007}},
        {"refuse-always", "xmlHeartbeat=-3", {FaultVerb::RefuseAlways, "xmlHeartbeat", -3}},
        {"hang", "GetSensorName", {FaultVerb::Hang, "GetSensorName", 0}},
        {"drop", "GetSensorName", {FaultVerb::Drop, "GetSensorName", 0}},
        {"sensor-state", "-4003", {FaultVerb::SensorState, "", -4003}},
    };
    for (const auto& c : accepted)
        ExpectCommand(sensorsim::ParseFaultOption(c.option, c.value, Known), c.expected,
                      std::string(c.option) + " " + c.value);

    // An empty value is checked as a method name and refused as unknown. "release" has no option
    // form, and the error names it with its two leading dashes.
    const struct {
        const char* option;
        const char* value;
        const char* named;
    } refused[] = {
        {"refuse", "SetNetworkParams -5007", "\"--refuse\" takes METHOD=CODE"},
        {"refuse", "SetNetworkParams=", "code \"\" is no decimal integer"},
        {"refuse", "SetNetworkParams=1=2", "code \"1=2\" is no decimal integer"},
        {"refuse-always", "Unknown=1", "unknown method \"Unknown\""},
        {"hang", "Unknown", "unknown method \"Unknown\""},
        {"drop", "", "unknown method \"\""},
        {"sensor-state", "-7001", "-7001 is no sensor state"},
        {"release", "", "unknown option \"--release\""},
    };
    for (const auto& c : refused) {
        const sensorsim::FaultParse parsed = sensorsim::ParseFaultOption(c.option, c.value, Known);
        EXPECT_FALSE(parsed.command.has_value()) << c.option << " " << c.value;
        EXPECT_NE(parsed.error.find(c.named), std::string::npos) << c.option << " " << c.value << ": " << parsed.error;
    }
}
