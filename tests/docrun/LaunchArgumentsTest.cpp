/*
 * Checks how two launcher arguments are parsed: the language index and the chapter number. Each is
 * an optional that is empty when the argument does not parse.
 */
#include "LaunchArguments.h"

#include <gtest/gtest.h>

using namespace launcharguments;

TEST(LaunchArguments, LanguageDigitsAreCharactersSevenAndEightInHexadecimal)
{
    struct Case {
        const char* argument;
        std::optional<int> index;
    };
    // Only characters seven and eight count, as 'abcdef07' giving 7 shows. Longer arguments are
    // cut, so '0A99' gives 10. A lone seventh character is read alone, so a seven-character
    // argument ending in 7 gives 7. A sign, a space or a non-hex digit there gives no index.
    const Case cases[] = {
        {"VOZuzo09", 9},  {"VOZuzo0A", 10}, {"VOZuzo0a", 10}, {"VOZuzo1F", 31},
        {"VOZuzo20", 32}, {"VOZuzoFF", 255}, {"abcdef07", 7},  {"VOZuzo0A99", 10},
        {"VOZuzo7", 7},   {"VOZuzo", std::nullopt}, {"VOZuzoG1", std::nullopt},
        {"VOZuzo-1", std::nullopt}, {"VOZuzo 9", std::nullopt}, {"", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LanguageIndex(QString::fromLatin1(c.argument)), c.index) << c.argument;
}

TEST(LaunchArguments, ChapterIdIsADecimalNumber)
{
    struct Case {
        const char* argument;
        std::optional<int> chapter;
    };
    // Unlike the language digits, a chapter may carry a leading minus and go above 255. Trailing
    // text or a hex prefix makes it no number.
    const Case cases[] = {
        {"12", 12}, {"0", 0}, {"254", 254}, {"255", 255}, {"-1", -1}, {"9999", 9999},
        {"abc", std::nullopt}, {"12a", std::nullopt}, {"0x1F", std::nullopt}, {"", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ChapterId(QString::fromLatin1(c.argument)), c.chapter) << c.argument;
}
