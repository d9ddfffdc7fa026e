/*
 * Tests how result codes are classified. ClassifyResult maps a signed code to a severity, a
 * message-box icon, a log level, a prefix text id and two action flags. The table probes both
 * sides of each range boundary, so an off-by-one in any range shows up. A second table checks
 * three yes/no predicates on codes, and a third test checks that CodeTextId places negative codes
 * above 65535 while positive ids stay unchanged.
 */
#include "ResultCodes.h"

#include <gtest/gtest.h>

using platform::BoxIcon;

TEST(ClassifyResult, RangeBoundaries)
{
    // Each row holds one probed code and what it must classify to. level is the expected log
    // level, and end is compared against both endProgram and fatalLine.
    const struct {
        int code;
        ResultSeverity severity;
        BoxIcon icon;
        int level;
        int prefix;
        bool reset;
        bool end;
    } cases[] = {
        {0, ResultSeverity::Success, BoxIcon::None, -1, 0, false, false},
        {1, ResultSeverity::InvalidCode, BoxIcon::Error, 4, 0, true, false},
        {-19000, ResultSeverity::Information, BoxIcon::Information, 2, 0, false, false},
        {-18999, ResultSeverity::Warning, BoxIcon::Warning, 3, 0, false, false},
        {-14000, ResultSeverity::Warning, BoxIcon::Warning, 3, 0, false, false},
        {-13999, ResultSeverity::Error, BoxIcon::Error, 4, 3600, true, false},
        {-11000, ResultSeverity::Error, BoxIcon::Error, 4, 3600, true, false},
        {-10999, ResultSeverity::Error, BoxIcon::Error, 4, 3600, true, true},
        {-10000, ResultSeverity::Error, BoxIcon::Error, 4, 3600, true, true},
        {-9999, ResultSeverity::Information, BoxIcon::Information, 2, 0, false, false},
        {-7012, ResultSeverity::Information, BoxIcon::Information, 2, 0, true, false},
        {-7013, ResultSeverity::Information, BoxIcon::Information, 2, 0, false, false},
        {-7000, ResultSeverity::Information, BoxIcon::Information, 2, 0, false, false},
        {-6999, ResultSeverity::Warning, BoxIcon::Warning, 3, 0, false, false},
        {-4000, ResultSeverity::Warning, BoxIcon::Warning, 3, 0, false, false},
        {-3999, ResultSeverity::Error, BoxIcon::Error, 4, 3601, true, false},
        {-100, ResultSeverity::Error, BoxIcon::Error, 4, 3601, true, false},
        {-99, ResultSeverity::Error, BoxIcon::Error, 4, 3601, true, false},
        {-98, ResultSeverity::Error, BoxIcon::Error, 4, 3601, false, false},
        {-1, ResultSeverity::Error, BoxIcon::Error, 4, 3601, false, false},
    };
    // Every expectation streams the code, so a failing row names the code that broke.
    for (const auto& c : cases) {
        const ResultClass r = ClassifyResult(c.code);
        EXPECT_EQ(r.severity, c.severity) << c.code;
        EXPECT_EQ(r.icon, c.icon) << c.code;
        EXPECT_EQ(r.logLevel, c.level) << c.code;
        EXPECT_EQ(r.prefixTextId, c.prefix) << c.code;
        EXPECT_EQ(r.resetToDisconnected, c.reset) << c.code;
        EXPECT_EQ(r.endProgram, c.end) << c.code;
        // fatalLine must equal endProgram. In this table both are true only from -10999 through
        // -10000.
        EXPECT_EQ(r.fatalLine, c.end) << c.code;
    }
}

TEST(ResultCodes, HardErrorsAndSensorStates)
{
    // hard, state and connected are the expected results of IsHardError, IsSensorState and
    // IsConnectedResult for the code. -4005 and -4007 are both hard errors and sensor states, so
    // the predicates do not exclude each other.
    const struct { int code; bool hard; bool state; bool connected; } cases[] = {
        {0, false, false, true},
        {-7001, true, false, false},
        {-7002, false, true, true},
        {-7003, false, true, true},
        {-7004, false, true, true},
        {-7005, true, false, false},
        {-3999, true, false, false},
        {-4000, false, true, false},
        {-4004, false, true, false},
        {-4005, true, true, false},
        {-4007, true, true, false},
        {-4008, true, false, false},
        {-602, true, false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsHardError(c.code), c.hard) << c.code;
        EXPECT_EQ(IsSensorState(c.code), c.state) << c.code;
        EXPECT_EQ(IsConnectedResult(c.code), c.connected) << c.code;
    }
}

TEST(ResultCodes, NegativeCodeTextsLieAbove65535)
{
    // A negative code maps to 65536 plus the code, so -7002 gives 58534 and -1 gives 65535. A
    // positive id such as 3600 stays as it is.
    EXPECT_EQ(CodeTextId(-7002), 65536 - 7002);
    EXPECT_EQ(CodeTextId(-1), 65535);
    EXPECT_EQ(CodeTextId(3600), 3600);
}
