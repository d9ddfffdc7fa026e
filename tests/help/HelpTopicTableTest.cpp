// Which topic F1 asks for, and the launcher's arguments.

#include "HelpTopics.h"

#include <gtest/gtest.h>

// Each row fixes one context and the topic it must give, and the rows show the order of
// precedence. The first flag wins over everything: row one sets both flags and still gets 3. The
// second flag then gives 2. Only with both flags clear do the view number and the tab names pick
// the topic.
TEST(HelpTopicTable, TheVisibleFormThenTheViewThenTheTabDecide)
{
    // One row: a label printed with any failure, the context handed to F1HelpTopic, and the topic
    // with its form flag that must come back.
    struct Case {
        const char* what;
        T_F1Context context;
        T_F1Topic expected;
    } cases[] = {
        {"network scan first", {true, true, 6, {"ctrlTabImageZone"}}, {3, true}},
        {"then the bookmark frame", {false, true, 1, {"ctrlTabParameters"}}, {2, true}},
        {"monitor parameters", {false, false, 1, {"ctrlTabParameters"}}, {5, false}},
        {"monitor otherwise", {false, false, 1, {"ctrlTabExtInfo"}}, {4, false}},
        {"global settings", {false, false, 3, {"ctrlTabGlobalSettings"}}, {7, false}},
        {"network settings", {false, false, 3, {"ctrlTabNetwork"}}, {8, false}},
        {"overview otherwise", {false, false, 3, {"ctrlTabCommon"}}, {6, false}},
        {"program", {false, false, 4, {"ctrlTabProgram"}}, {9, false}},
        {"unit", {false, false, 4, {}}, {10, false}},
        {"front end parameters", {false, false, 5, {"ctrlTabParameters"}}, {12, false}},
        {"trigger", {false, false, 5, {"ctrlTabTrigger"}}, {13, false}},
        {"front end otherwise", {false, false, 5, {"ctrlTabFilter"}}, {14, false}},
        {"image zone", {false, false, 6, {"ctrlTabImageZone"}}, {16, false}},
        {"distance", {false, false, 6, {"ctrlTabParam_Dist"}}, {17, false}},
        {"volume", {false, false, 6, {"ctrlTabParam_Vol"}}, {18, false}},
        {"level", {false, false, 6, {"ctrlTabParam_Level"}}, {19, false}},
        {"the first sheet in the order decides", {false, false, 6, {"ctrlTabParam_Vol", "ctrlTabImageZone"}},
         {16, false}},
        {"image definition on another tab: nothing", {false, false, 6, {"ctrlTabOther"}}, {0, false}},
        {"output 1", {false, false, 8, {"ctrlTabOut1"}}, {21, false}},
        {"analog output", {false, false, 8, {"ctrlTabOut1A"}}, {22, false}},
        {"output 2", {false, false, 8, {"ctrlTabOut2"}}, {23, false}},
        {"delays", {false, false, 8, {"ctrlTabDelays"}}, {24, false}},
        {"outputs on another tab: nothing", {false, false, 8, {}}, {0, false}},
        {"not connected", {false, false, 0, {}}, {1, false}},
        {"view 7", {false, false, 7, {"ctrlTabParameters"}}, {1, false}},
        {"view 9 after the scan form closed", {false, false, 9, {}}, {1, false}},
    };
    // decidedByForm is expected true only in the two rows where a flag decides. Views 6 and 8 give
    // topic 0 when no listed tab matches, while views 0, 7 and 9 fall to topic 1 and view 4
    // without a tab gives 10.
    for (const Case& c : cases) {
        const T_F1Topic topic = F1HelpTopic(c.context);
        EXPECT_EQ(topic.topic, c.expected.topic) << c.what;
        EXPECT_EQ(topic.decidedByForm, c.expected.decidedByForm) << c.what;
    }
}

// The argument list has two entries: a fixed prefix followed by the language id in two upper-case
// hex digits, then the topic in decimal. For example, language 10 with topic 3 gives the prefix
// with "0A", then "3"; 255 gives "FF".
TEST(HelpTopicTable, TheLauncherGetsTheLanguageInTwoHexDigitsAndTheTopic)
{
    struct Case {
        int language;
        int topic;
        QStringList expected;
    } cases[] = {
        {9, 12, {"VOZuzo09", "12"}},
        {10, 3, {"VOZuzo0A", "3"}},
        {31, 9999, {"VOZuzo1F", "9999"}},
        {255, 1, {"VOZuzoFF", "1"}},
    };
    // QStringList equality checks both the number of arguments and their order.
    for (const Case& c : cases)
        EXPECT_EQ(HelpLauncherArguments(c.language, c.topic), c.expected) << c.language << " " << c.topic;
}
