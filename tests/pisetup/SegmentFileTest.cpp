/*
 * Tests the segment file writer and reader on in-memory buffers against a byte layout spelled out
 * here: two length-prefixed UTF-16 big-endian texts, a 32-bit count, then one pair of 32-bit
 * big-endian values per segment. The reader must return exactly what the writer wrote. It must
 * reject a cut, malformed, foreign or other-version header without touching its output, and it
 * must accept a damaged body with whatever pairs it holds.
 */
#include "EthIpTestSupport.h"
#include "SegmentFile.h"

#include <QBuffer>

#include <gtest/gtest.h>

using pisetuptest::SegmentRows;

namespace {

QByteArray U32(quint32 value)
{
    QByteArray bytes;
    // Most significant byte first: 447 gives 00 00 01 BF.
    for (int shift = 24; shift >= 0; shift -= 8)
        bytes.append(char((value >> shift) & 0xFF));
    return bytes;
}

// A length-prefixed UTF-16 big-endian text, spelled out byte by byte.
QByteArray Text(const char* latin1)
{
    // The prefix counts bytes, two per character.
    QByteArray bytes = U32(quint32(qstrlen(latin1) * 2));
    for (const char* c = latin1; *c; ++c)
        bytes.append('\0').append(*c);
    return bytes;
}

const QByteArray Header = Text("velbor::segmentation::data") + Text("velbor::segmentation::version:0.2");

QByteArray Written(const SegmentRows& segments)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    pisetup::WriteSegmentFile(buffer, segments);
    return buffer.data();
}

bool Read(const QByteArray& bytes, SegmentRows& segments)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return pisetup::ReadSegmentFile(buffer, segments);
}

} // namespace

TEST(SegmentFile, WritesTheHeaderThenCountAndPairsBigEndian)
{
    // Texts of 26 and 33 characters give 4+52 and 4+66 bytes, 126 in all, with the second prefix
    // at byte 56.
    ASSERT_EQ(Header.size(), 126);
    ASSERT_EQ(Header.left(4), QByteArray::fromHex("00000034"));
    ASSERT_EQ(Header.mid(56, 4), QByteArray::fromHex("00000042"));

    const QByteArray single = Written({{447, 0}});
    // 126 header bytes, 4 for the count and 8 for the single pair.
    EXPECT_EQ(single.size(), 138);
    EXPECT_EQ(single, Header + QByteArray::fromHex("00000001" "000001BF" "00000000"));

    const QByteArray empty = Written({});
    EXPECT_EQ(empty.size(), 130);
    EXPECT_EQ(empty, Header + QByteArray::fromHex("00000000"));

    // Negative values are written in two's complement, so -2 becomes FFFFFFFE.
    EXPECT_EQ(Written({{10, 0}, {-2, 440}}),
              Header + QByteArray::fromHex("00000002" "0000000A" "00000000" "FFFFFFFE" "000001B8"));
}

TEST(SegmentFile, ReadsBackWhatWasWrittenUnchecked)
{
    for (const SegmentRows& segments : {SegmentRows{}, SegmentRows{{447, 0}},
                                        SegmentRows{{10, 0}, {20, 10}, {900, 449}, {-1, -7}, {0, 0}}}) {
        // Starts non-empty, so a read that appended instead of replacing would fail.
        SegmentRows read{{1, 1}};
        EXPECT_TRUE(Read(Written(segments), read));
        EXPECT_EQ(read, segments);
    }
}

struct HostileFile {
    const char* name;
    QByteArray bytes;
    bool accepted;
    SegmentRows segments; // when accepted
};

TEST(SegmentFile, HostileFiles)
{
    const QByteArray twoPairs = QByteArray::fromHex("0000000A" "00000000" "00000014" "0000000A");
    // Rejected files must leave the output as it was. The accepted ones show that the count is
    // only an upper bound, that pairs past it are ignored, and that a value cut short reads as 0
    // with its pair still kept.
    const HostileFile cases[] = {
        {"empty file", QByteArray(), false, {}},
        {"cut inside the first text", Header.left(30), false, {}},
        {"cut inside the second text", Header.left(100), false, {}},
        {"odd-length first text", U32(51) + Header.mid(4), false, {}},
        {"null first text", QByteArray::fromHex("FFFFFFFF") + Header.mid(56), false, {}},
        {"huge first text, short file", U32(0x7FFFFFFE) + Header.mid(4), false, {}},
        {"other kind", Text("velbor::segmentation::DATA") + Text("velbor::segmentation::version:0.2"), false, {}},
        {"other version", Text("velbor::segmentation::data") + Text("velbor::segmentation::version:0.3") + U32(0),
         false, {}},
        {"little-endian lengths", QByteArray::fromHex("34000000") + Header.mid(4), false, {}},
        {"count of 5, two pairs", Header + U32(5) + twoPairs, true, {{10, 0}, {20, 10}}},
        {"huge count, short file", Header + U32(0xFFFFFFFF) + twoPairs, true, {{10, 0}, {20, 10}}},
        {"cut inside an offset", Header + U32(2) + twoPairs.left(14), true, {{10, 0}, {20, 0}}},
        {"cut inside a length", Header + U32(2) + twoPairs.left(10), true, {{10, 0}, {0, 0}}},
        {"cut inside the count", Header + QByteArray::fromHex("0000"), true, {}},
        {"more pairs than counted", Header + U32(1) + twoPairs, true, {{10, 0}}},
    };
    for (const HostileFile& c : cases) {
        SCOPED_TRACE(c.name);
        // A rejected read must leave exactly this in segments.
        const SegmentRows before{{447, 0}};
        SegmentRows segments = before;
        EXPECT_EQ(Read(c.bytes, segments), c.accepted);
        EXPECT_EQ(segments, c.accepted ? c.segments : before);
    }
}
