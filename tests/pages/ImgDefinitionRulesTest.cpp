// Where a region's copy goes, which region a teach uses and the order of
// the two levels, without a window.

#include "ImgDefinitionRules.h"

#include <gtest/gtest.h>

namespace {

std::string Describe(const RoiRect& r)
{
    return "rows " + std::to_string(r.Left) + "-" + std::to_string(r.Right) + " columns " + std::to_string(r.Top) + "-"
        + std::to_string(r.Bottom);
}

} // namespace

TEST(ImgDefinitionRules, ACopyTakesTheFirstShiftThatFits)
{
    // Left and Right are rows, Top and Bottom columns.
    const struct {
        int left, right, top, bottom;
        bool fits;
        int copyLeft, copyRight, copyTop, copyBottom;
    } table[] = {
        {44, 46, 10, 20, true, 46, 48, 12, 22}, // down and right
        {47, 48, 10, 20, true, 46, 47, 11, 21}, // no room below: up one, right one
        {2, 4, 60, 62, true, 4, 6, 58, 60},     // no room right: down two, left two
        {47, 48, 60, 62, true, 46, 47, 59, 61}, // neither: up one, left one
        {1, 3, 1, 62, false, 0, 0, 0, 0},       // nowhere
        {5, 46, 0, 61, true, 7, 48, 2, 63},     // the limits themselves fit
        {4, 47, 5, 62, false, 0, 0, 0, 0},      // one past every limit
    };
    for (const auto& c : table) {
        const RoiRect region{c.left, c.top, c.right, c.bottom};
        RoiRect copy;
        ASSERT_EQ(DuplicateOf(region, &copy), c.fits) << Describe(region);
        if (c.fits) {
            const RoiRect expected{c.copyLeft, c.copyTop, c.copyRight, c.copyBottom};
            EXPECT_EQ(Describe(copy), Describe(expected)) << Describe(region);
        }
    }
}

TEST(ImgDefinitionRules, TeachingTheReferenceObjectNeedsAChoiceAmongSeveralRegions)
{
    const struct {
        int regions;
        int selected;
        bool refused;
        int reference;     // the selection a reference or distance teach leaves
        bool fullRefused;
        int full;          // the selection a full-level teach leaves
    } cases[] = {
        {0, -1, false, -1, false, 0},
        {1, -1, false, 0, false, 0},
        {1, 0, false, 0, false, 0},
        {3, -1, true, -1, true, -1},
        {3, 2, false, 2, false, 2},
        {1, 5, false, 0, false, 5},
    };
    for (const auto& c : cases) {
        const TeachChoice reference = ReferenceTeachChoice(c.regions, c.selected);
        EXPECT_EQ(reference.refused, c.refused) << c.regions << " " << c.selected;
        EXPECT_EQ(reference.selection, c.reference) << c.regions << " " << c.selected;
        const TeachChoice full = FullTeachChoice(c.regions, c.selected);
        EXPECT_EQ(full.refused, c.fullRefused) << c.regions << " " << c.selected;
        EXPECT_EQ(full.selection, c.full) << c.regions << " " << c.selected;
    }
}

TEST(ImgDefinitionRules, TheEmptyLevelLiesFartherThanTheFullLevel)
{
    const struct {
        float empty;
        float full;
        LevelOrder settingEmpty;
        LevelOrder settingFull;      // with an empty level that is set
        LevelOrder settingFullNotSet; // with an empty level that is not set
    } cases[] = {
        {300.0f, 500.0f, LevelOrder::Swapped, LevelOrder::Swapped, LevelOrder::Accepted},
        {500.005f, 500.0f, LevelOrder::Equal, LevelOrder::Equal, LevelOrder::Equal},
        {500.0f, 500.0f, LevelOrder::Equal, LevelOrder::Equal, LevelOrder::Equal},
        {800.0f, 500.0f, LevelOrder::Accepted, LevelOrder::Accepted, LevelOrder::Accepted},
        {500.02f, 500.0f, LevelOrder::Accepted, LevelOrder::Accepted, LevelOrder::Accepted},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CheckEmptyLevel(c.empty, c.full), c.settingEmpty) << c.empty << " " << c.full;
        EXPECT_EQ(CheckFullLevel(c.full, c.empty, false), c.settingFull) << c.empty << " " << c.full;
        EXPECT_EQ(CheckFullLevel(c.full, c.empty, true), c.settingFullNotSet) << c.empty << " " << c.full;
    }
}
