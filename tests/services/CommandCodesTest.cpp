/*
 * Checks CommandName and IsCommandCompletion against fixed codes: codes from the table give their
 * names exactly as stored, character for character, and any other code, zero and negatives
 * included, gives "NewCommand : " followed by the number.
 */
#include "CommandCodes.h"

#include <gtest/gtest.h>

TEST(CommandName, NamesEveryCodeOfTheTableAndOnlyThose)
{
    const struct { int code; const char* name; } cases[] = {
        {10000, "MSG_CONNECT"},
        {10051, " MSG_ACTIVATECONFIG"},
        {10109, "MSG_GET_NETWORK_IP"},
        {10260, "MSG_START_UPDATE"},
        {10304, "MSG_SET_OUT2_SWITCHPOINT"},
        {10400, "MSG_DISPLAYIMAGE"},
        {10402, "MSG_IMAGEMODE_SENSOR"},
        {4900, "MSG_SENSORDETECTED"},
        {4901, "MSG_ENDOFDETECTION"},
        {0, "NewCommand : 0"},
        {10305, "NewCommand : 10305"},
        {5000, "NewCommand : 5000"},
        {-7001, "NewCommand : -7001"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CommandName(c.code).toStdString(), c.name) << c.code;
}

TEST(CommandName, CompletionsExcludeThePictureMessage)
{
    EXPECT_TRUE(IsCommandCompletion(10000));
    EXPECT_TRUE(IsCommandCompletion(10402));
    EXPECT_FALSE(IsCommandCompletion(10400));
    // 4900 has a name in the table yet is no completion, so being named is not enough.
    EXPECT_FALSE(IsCommandCompletion(4900));
    EXPECT_FALSE(IsCommandCompletion(5000));
    EXPECT_FALSE(IsCommandCompletion(10403));
}
