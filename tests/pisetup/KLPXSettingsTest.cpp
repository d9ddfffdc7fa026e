/*
 * Checks the settings record and the text form of its segment list. A freshly built record has
 * every number at zero, every flag false and an empty text. Copies carry every field and own their
 * own list. A list is written as offset then length, joined by '#'. Parsing a text appends its
 * pairs to a list, or leaves the list untouched when it refuses the text.
 */
#include "KLPXSettings.h"
#include "SegmentListText.h"

#include <gtest/gtest.h>

#include <cstring>

using pisetup::FormatSegmentListText;
using pisetup::ParseSegmentListText;
using pisetup::SegmentTextResult;
using Segments = std::vector<KLPXSettings::Segment>;

TEST(KLPXSettings, FreshRecordIsTcpIpV1WithNothingSet)
{
    const KLPXSettings fresh;
    EXPECT_EQ(fresh.interfaceType, 0);
    EXPECT_EQ(fresh.protocolVersion, 0);
    EXPECT_EQ(fresh.tcpPort, 0);
    EXPECT_EQ(fresh.auxValue, 0);
    EXPECT_EQ(fresh.consumingAssemblySize, 0);
    EXPECT_EQ(fresh.segmentCount, 0);
    EXPECT_TRUE(fresh.segmentList.empty());
    // Copying the eight flags into one braced list lets a single loop check all of them.
    for (bool flag : {fresh.active, fresh.auxFlag, fresh.ethIpFlag, fresh.segmentationActive,
                      fresh.replyControlByte, fresh.decodingControlByte, fresh.statusControlByte,
                      fresh.fourthControlByte})
        EXPECT_FALSE(flag);
    EXPECT_EQ(fresh.textBuffer[0], '\0');
}

TEST(KLPXSettings, CopiesCarryEveryFieldAndSelfAssignmentChangesNothing)
{
    KLPXSettings record;
    record.active = true;
    record.fourthControlByte = true;
    record.interfaceType = 2;
    record.segmentCount = 2;
    record.segmentList = {{10, 0}, {20, 10}};
    std::strcpy(record.textBuffer, "kept");
    const KLPXSettings before = record;

    KLPXSettings copy;
    copy = record;
    EXPECT_EQ(copy, record);
    EXPECT_STREQ(copy.textBuffer, "kept");

    KLPXSettings& alias = record;
    record = alias;
    EXPECT_EQ(record, before);
    EXPECT_EQ(record.segmentList, (Segments{{10, 0}, {20, 10}}));

    // Only the copy's list changes here, so the two records can differ only if assignment gave the
    // copy its own vector.
    copy.segmentList.back().first = 21;
    EXPECT_NE(copy, record) << "the copy owns its segment list";
}

TEST(SegmentListText, WritesOffsetThenLengthJoinedByHash)
{
    EXPECT_EQ(FormatSegmentListText({}), "");
    // A segment is held as (length, offset) but written offset first: {447, 0} gives 0#447, and
    // {{10,0},{20,10}} gives 0#10#10#20.
    EXPECT_EQ(FormatSegmentListText({{447, 0}}), "0#447");
    EXPECT_EQ(FormatSegmentListText({{10, 0}, {20, 10}}), "0#10#10#20");
}

TEST(SegmentListText, ReadsPairsAndRefusesTextsThatAreNoList)
{
    struct Case {
        const char* text;
        SegmentTextResult result;
        Segments segments;
    };
    const Case cases[] = {
        {"0#10#10#20", SegmentTextResult::Ok, {{10, 0}, {20, 10}}},
        {"##0###447#", SegmentTextResult::Ok, {{447, 0}}},
        {"", SegmentTextResult::Ok, {}},
        {"0#10#10", SegmentTextResult::OddPieceCount, {}},
        {"0#x", SegmentTextResult::NotANumber, {}},
        {"0# 10", SegmentTextResult::NotANumber, {}},
        {"0#99999999999", SegmentTextResult::NotANumber, {}},
    };
    for (const Case& c : cases) {
        // Every case starts from a list that already holds {1, 2}. The check therefore shows that
        // the parser appends after existing entries and adds nothing when it refuses a text.
        Segments segments{{1, 2}};
        EXPECT_EQ(ParseSegmentListText(c.text, segments), c.result) << c.text;
        Segments expected{{1, 2}};
        expected.insert(expected.end(), c.segments.begin(), c.segments.end());
        EXPECT_EQ(segments, expected) << c.text << ": appends to what the list held, only when it is a list";
    }
}
