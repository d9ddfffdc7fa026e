/*
 * Tests cROI, the table of rectangular regions on the sensor picture. It is bound to a cData whose
 * ranges word at kRangeMaxROICount sets how many slots are usable, at most 128. A sensor record
 * holds first column, first row, last column and last row. Loading turns each record into left,
 * top, right and bottom, with left and right taken from the rows; it drops invalid and duplicate
 * records and packs the rest in order. Storing writes the regions back the same way, and the tests
 * also cover edits, edge moves, hit tests and the inside mask.
 */
#include "cData.h"
#include "cROI.h"

#include <gtest/gtest.h>

namespace {
struct ROIFixture : ::testing::Test {
    cData sensor;
    std::unique_ptr<cROI> roi;
    void SetUp() override
    {
        // The usable count is set before construction, so it is in place before any load or add.
        sensor.Ranges[kRangeMaxROICount] = 8;
        roi = std::make_unique<cROI>(sensor);
    }
};
} // namespace

TEST_F(ROIFixture, LoadFromSensorConvertsKeepsOrderAndDropsInvalidRecords)
{
    // All-zero records are free slots.
    T_SensorROI records[128] = {};
    records[0] = {10, 5, 20, 15};  // columns 10-20, rows 5-15
    records[1] = {0, 0, 0, 0};     // free
    records[2] = {30, 40, 64, 50}; // last row 50 and last column 64 pass
    records[3] = {1, 1, 3, 20};    // width 2 in columns: dropped
    records[4] = {10, 5, 20, 15};  // duplicate: dropped
    records[5] = {2, 2, 9, 9};
    records[9] = {2, 2, 40, 40};   // beyond the usable count: ignored
    // LoadFromSensor returns the usable count, 8, not the number kept. Count holds the 3
    // survivors, packed into slots 0 to 2 in record order.
    EXPECT_EQ(roi->LoadFromSensor(records), 8);
    EXPECT_EQ(roi->Count, 3);
    int l, t, r, b;
    ASSERT_EQ(roi->GetROI(0, &l, &t, &r, &b), 0);
    // GetROI returns left and right from the rows and top and bottom from the columns, so record
    // {10, 5, 20, 15} reads back as 5, 10, 15, 20.
    EXPECT_EQ((std::vector<int>{l, t, r, b}), (std::vector<int>{5, 10, 15, 20}));
    ASSERT_EQ(roi->GetROI(1, &l, &t, &r, &b), 0);
    EXPECT_EQ((std::vector<int>{l, t, r, b}), (std::vector<int>{40, 30, 50, 64}));
    ASSERT_EQ(roi->GetROI(2, &l, &t, &r, &b), 0);
    EXPECT_EQ(l, 2);
    // Slot 3 is free after packing, so GetROI returns -1.
    EXPECT_EQ(roi->GetROI(3, &l, &t, &r, &b), -1);

    T_SensorROI back[128];
    // The buffer is filled with a non-zero pattern, so the checks below prove the slots are
    // overwritten.
    std::memset(back, 0x7f, sizeof back);
    ASSERT_EQ(roi->StoreToSensor(back), 0);
    EXPECT_EQ(back[0].FirstColumn, 10);
    EXPECT_EQ(back[0].FirstRow, 5);
    EXPECT_EQ(back[0].LastColumn, 20);
    EXPECT_EQ(back[0].LastRow, 15);
    // Free usable slots are written as zeros too.
    EXPECT_EQ(back[3].LastRow, 0);
    EXPECT_EQ(back[127].FirstColumn, 0) << "slots beyond the usable ones go out as zeros";
    EXPECT_EQ(roi->StoreToSensor(nullptr), -1);
}

TEST_F(ROIFixture, AddSetAndDeleteWithinTheUsableSlots)
{
    EXPECT_EQ(roi->AddROI(5, 5, 10, 10), 0);
    // -1 covers both a duplicate and a full table.
    EXPECT_EQ(roi->AddROI(5, 5, 10, 10), -1) << "equal rectangle";
    for (int i = 1; i < 8; ++i)
        EXPECT_EQ(roi->AddROI(1, i, 20, 30 + i), i);
    EXPECT_EQ(roi->AddROI(2, 2, 20, 20), -1) << "no usable slot free";
    EXPECT_EQ(roi->Count, 8);
    EXPECT_EQ(roi->SetROI(0, 0, 5, 10, 10), -1) << "left below 1";
    EXPECT_EQ(roi->SetROI(0, 1, 5, 49, 10), -1) << "right above 48";
    // Left must lie from 1 to 48; top 0 and bottom 63 are accepted.
    EXPECT_EQ(roi->SetROI(0, 1, 0, 48, 63), 0);
    EXPECT_EQ(roi->SetROI(8, 1, 0, 48, 63), -1) << "unusable slot";
    EXPECT_TRUE(roi->DeleteROI(3));
    // Deleting an already free slot still returns true but leaves Count at 7.
    EXPECT_TRUE(roi->DeleteROI(3));
    EXPECT_EQ(roi->Count, 7) << "deleting a free slot again does not count twice";
    EXPECT_TRUE(roi->IsFree(3));
    // A slot beyond the usable count is not reported free.
    EXPECT_FALSE(roi->IsFree(8));
    EXPECT_FALSE(roi->DeleteROI(-1));
    EXPECT_EQ(roi->AddROI(2, 2, 20, 20), 3) << "the first free slot is reused";
}

TEST_F(ROIFixture, MoveEdgeKeepsTheMinimumSizeAndThePicture)
{
    ASSERT_EQ(roi->AddROI(10, 10, 20, 20), 0);
    // Each row acts on the result of the rows before, so their order matters. A move that leaves
    // opposite edges fewer than 3 apart, or crosses a bound, returns -1 and changes nothing.
    const struct { int edge; int value; int result; int left, top, right, bottom; } cases[] = {
        {1, 18, -1, 10, 10, 20, 20}, // width would be 2
        {1, 17, 0, 17, 10, 20, 20},
        {1, 0, -1, 17, 10, 20, 20},
        {2, 49, -1, 17, 10, 20, 20},
        {2, 48, 0, 17, 10, 48, 20},
        {3, 18, -1, 17, 10, 48, 20},
        {3, 0, 0, 17, 0, 48, 20},
        {4, 64, -1, 17, 0, 48, 20},
        {4, 2, -1, 17, 0, 48, 20},
        {4, 63, 0, 17, 0, 48, 63},
        {7, 5, 0, 17, 0, 48, 63}, // unknown edge: accepted, nothing changes
    };
    for (const auto& c : cases) {
        EXPECT_EQ(roi->MoveEdge(0, c.edge, c.value), c.result) << c.edge << " " << c.value;
        int l, t, r, b;
        roi->GetROI(0, &l, &t, &r, &b);
        EXPECT_EQ((std::vector<int>{l, t, r, b}), (std::vector<int>{c.left, c.top, c.right, c.bottom}));
    }
    EXPECT_EQ(roi->MoveEdge(1, 1, 5), -1) << "unused slot";
}

TEST_F(ROIFixture, HitTestsFindCentreBeforeEdges)
{
    // In a 3 by 3 region every pixel gives HitCentre, so the centre wins over the edges.
    ASSERT_EQ(roi->AddROI(10, 10, 12, 12), 0); // 3 x 3: every pixel is near the centre
    for (int row = 10; row <= 12; ++row)
        for (int column = 10; column <= 12; ++column)
            EXPECT_EQ(roi->HitTestSlot(row, column, 0), cROI::HitCentre);
    ASSERT_EQ(roi->AddROI(20, 20, 40, 60), 1);
    // The region covers rows 20 to 40 and columns 20 to 60, with its centre at (30, 40). Codes 1
    // and 2 mark rows within one of 20 and 40, codes 3 and 4 mark columns within one of 20 and 60,
    // 5 marks the centre and 0 anything else. The corner (21, 61) gives 4.
    const struct { int row, column, code; } cases[] = {
        {30, 40, 5}, {21, 40, 1}, {19, 40, 1}, {39, 40, 2}, {41, 40, 2}, {30, 21, 3},
        {30, 59, 4}, {21, 61, 4}, {30, 30, 0}, {18, 40, 0}, {21, 62, 0}, {45, 45, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(roi->HitTestSlot(c.row, c.column, 1), c.code) << c.row << "," << c.column;
    // Slot 5 is free, so it yields 0.
    EXPECT_EQ(roi->HitTestSlot(30, 40, 5), 0) << "free slot";

    int slot = -1;
    // With no preferred slot, HitTest searches the slots, returns the code and puts the slot found
    // into the out parameter.
    EXPECT_EQ(roi->HitTest(30, 40, &slot, -1), 5);
    EXPECT_EQ(slot, 1);
    EXPECT_EQ(roi->FindROIAt(11, 12), 0);
    EXPECT_EQ(roi->FindROIAt(40, 60), 1);
    EXPECT_EQ(roi->FindROIAt(5, 5), -1);
}

TEST_F(ROIFixture, HitTestPrefersTheGivenSlot)
{
    ASSERT_EQ(roi->AddROI(10, 10, 30, 30), 0);
    ASSERT_EQ(roi->AddROI(10, 10, 30, 40), 1); // shares the left edge
    int slot = -1;
    // Row 10 is the left edge of both regions. With no preference slot 0 answers; with preference
    // 1, slot 1 is taken.
    EXPECT_EQ(roi->HitTest(10, 20, &slot, -1), 1);
    EXPECT_EQ(slot, 0);
    EXPECT_EQ(roi->HitTest(10, 20, &slot, 1), 1);
    EXPECT_EQ(slot, 1);
}

TEST_F(ROIFixture, NextROIWrapsAroundTheUsedSlots)
{
    // With no region used the result is -1. NextROI steps to the next used slot after the given
    // one and wraps to the lowest.
    EXPECT_EQ(roi->NextROI(-1), -1);
    roi->AddROI(1, 1, 10, 10);
    EXPECT_EQ(roi->NextROI(0), -1) << "no other slot used";
    roi->AddROI(1, 1, 20, 20);
    roi->AddROI(1, 1, 30, 30);
    roi->DeleteROI(1);
    EXPECT_EQ(roi->NextROI(-1), 0);
    EXPECT_EQ(roi->NextROI(0), 2);
    EXPECT_EQ(roi->NextROI(2), 0);
    EXPECT_EQ(roi->NextROI(1), -1) << "a free slot has no next";
}

TEST_F(ROIFixture, TheSensorsMaximumBoundsTheTable)
{
    // The count is raised after construction and UsableSlots follows it, capped at 128.
    sensor.Ranges[kRangeMaxROICount] = 100000;
    EXPECT_EQ(roi->UsableSlots(), 128);
    for (int i = 0; i < 128; ++i)
        ASSERT_EQ(roi->AddROI(1, 0, 10 + (i % 30), 10 + i / 30), i);
    EXPECT_EQ(roi->AddROI(2, 2, 20, 20), -1);
    // With a count of 0 no slot is usable.
    sensor.Ranges[kRangeMaxROICount] = 0;
    EXPECT_EQ(roi->AddROI(2, 2, 20, 20), -1);
}

TEST_F(ROIFixture, TheInsideMaskMarksExactlyThePixelsThatARegionHolds)
{
    T_SensorROI records[128] = {};
    records[0] = {10, 5, 20, 15};
    records[1] = {30, 40, 64, 50}; // reaches past the last row and column
    records[2] = {2, 2, 9, 9};
    records[3] = {12, 8, 40, 12};  // overlaps the first
    records[9] = {2, 2, 60, 40};   // beyond the usable count
    ASSERT_EQ(roi->LoadFromSensor(records), 8);
    // The deleted region must drop out of the mask as well.
    ASSERT_TRUE(roi->DeleteROI(2));
    std::uint8_t mask[kPicturePixels];
    roi->InsideMask(mask);
    int inside = 0;
    for (int row = 0; row < kSensorRows; ++row)
        for (int column = 0; column < kSensorColumns; ++column) {
            const bool held = roi->FindROIAt(row, column) != -1;
            // The mask is row-major, kSensorColumns bytes per row, and a non-zero byte means held.
            // Each pixel is compared with FindROIAt, including the region that reaches past the
            // picture's edge.
            ASSERT_EQ(mask[row * kSensorColumns + column] != 0, held) << "row " << row << ", column " << column;
            inside += held ? 1 : 0;
        }
    // A positive count keeps an empty mask and an empty table from agreeing trivially.
    EXPECT_GT(inside, 0);
}
