/*
 * Checks ResourceTableReader::Read on table texts at and just past its limits. These are two
 * header lines that are skipped, at most 32 lines in all, 256 fields per line, 499 characters per
 * line, and row indexes 0 to 31. Each case gives the expected result and error text and may check
 * the filled rows. A QIODevice that never ends a line shows that the reader takes input in small
 * blocks.
 */
#include "ResourceTableReader.h"

#include "HelpTexts.h"

#include <gtest/gtest.h>

#include <QIODevice>

#include <functional>

namespace {

// The two lines Read skips before any row; their text is never looked at.
const QByteArray kHeader = "Row\tManual\tChapters\nindex\tfile\tpages\n";

QByteArray Repeat(const QByteArray& piece, int times)
{
    QByteArray out;
    for (int i = 0; i < times; ++i)
        out += piece;
    return out;
}

// One table text with its expected result code and error text. check is null in the failing cases,
// which do not look at the rows.
struct TableCase {
    const char* name;
    QByteArray content;
    int result;
    QString errorText;
    std::function<void(const LanguageTable&)> check;
};

// Every row is untouched: it has no file name and every chapter page is 0, as after reading an
// empty file.
void NoRowFilled(const LanguageTable& rows)
{
    for (const T_LANGUAGE& row : rows) {
        EXPECT_TRUE(row.DocFile.isEmpty());
        for (const int page : row.ChapterTarget)
            EXPECT_EQ(page, 0);
    }
}

std::vector<TableCase> Cases()
{
    // Field 1 is the row index and field 2 the file. From field 3 on, each field is the page of
    // chapter 1, 2 and so on, and chapters the line leaves out stay 0.
    const auto row3 = [](const LanguageTable& rows) {
        EXPECT_EQ(rows[3].DocFile, QStringLiteral("manual.pdf"));
        EXPECT_EQ(rows[3].ChapterTarget[1], 12);
        EXPECT_EQ(rows[3].ChapterTarget[2], 40);
        EXPECT_EQ(rows[3].ChapterTarget[3], 0);
    };
    // A line of exactly n characters that gives row 4 page 9 for chapter 1.
    const auto lineOfLength = [](int n) {
        // The 11-character start, then n-12 zeros, then the final 9 make exactly n characters. The
        // leading zeros leave the page at 9.
        const QByteArray start = "4\tlong.pdf\t";
        return start + QByteArray(n - start.size() - 1, '0') + "9";
    };
    // Lines are counted with the header and the empty lines, 32 at most, so 2 + 29 + 1 passes and
    // 2 + 30 + 1 fails. Fields are counted from the row index, 256 at most, so chapter k sits in
    // field k+2.
    return {
        {"fields end at the line end", kHeader + "3\tmanual.pdf\t12\t40", 0, {}, row3},
        {"a final TAB means the same", kHeader + "3\tmanual.pdf\t12\t40\t\n", 0, {}, row3},
        {"CR LF line ends", "h1\r\nh2\r\n3\tmanual.pdf\t12\t40\r\n", 0, {}, row3},
        {"the two header lines are not read", "1\tone.pdf\t5\n2\ttwo.pdf\t6\n", 0, {}, NoRowFilled},
        {"non-numbers count as 0", kHeader + "x\tzero.pdf\tabc\t12\t\t7\n", 0, {},
         [](const LanguageTable& rows) {
             EXPECT_EQ(rows[0].DocFile, QStringLiteral("zero.pdf"));
             EXPECT_EQ(rows[0].ChapterTarget[1], 0);
             EXPECT_EQ(rows[0].ChapterTarget[2], 12);
             EXPECT_EQ(rows[0].ChapterTarget[3], 0);
             EXPECT_EQ(rows[0].ChapterTarget[4], 7);
         }},
        {"rows outside 0 to 31 are stored nowhere", kHeader + "32\tfar.pdf\t5\n-1\tneg.pdf\t6\n31\tlast.pdf\t8\n", 0, {},
         [](const LanguageTable& rows) {
             EXPECT_EQ(rows[31].DocFile, QStringLiteral("last.pdf"));
             EXPECT_EQ(rows[31].ChapterTarget[1], 8);
             // Checks that neither 32 nor -1 lands in rows 0 to 30; out-of-range rows raise no
             // error either.
             for (int i = 0; i < 31; ++i)
                 EXPECT_TRUE(rows[static_cast<size_t>(i)].DocFile.isEmpty()) << i;
             EXPECT_EQ(rows[0].ChapterTarget[1], 0);
         }},
        {"a line starting with a TAB ends the table", kHeader + "1\tone.pdf\n\tignored\n2\ttwo.pdf\n", 0, {},
         [](const LanguageTable& rows) {
             EXPECT_EQ(rows[1].DocFile, QStringLiteral("one.pdf"));
             // Reading stops at the line that starts with a TAB, so row 2 after it stays empty and
             // the result is still 0.
             EXPECT_TRUE(rows[2].DocFile.isEmpty());
         }},
        {"empty lines are skipped", kHeader + "\n\n5\tfive.pdf\t3\n", 0, {},
         [](const LanguageTable& rows) { EXPECT_EQ(rows[5].DocFile, QStringLiteral("five.pdf")); }},
        {"32 lines with empty ones are allowed", kHeader + Repeat("\n", 29) + "6\tsix.pdf\n", 0, {},
         [](const LanguageTable& rows) { EXPECT_EQ(rows[6].DocFile, QStringLiteral("six.pdf")); }},
        {"a 33rd line is too many", kHeader + Repeat("1\tone.pdf\n", 30) + "2\ttwo.pdf\n", -1,
         helptexts::kTooManyLanguages, nullptr},
        {"an empty 33rd line is too many", kHeader + Repeat("\n", 30) + "\n", -1, helptexts::kTooManyLanguages,
         nullptr},
        {"a 33rd line with a leading TAB ends the table first", kHeader + Repeat("\n", 30) + "\tend\n", 0, {},
         NoRowFilled},
        {"256 fields", kHeader + "1\ta.pdf" + Repeat("\t", 254) + "7\n", 0, {},
         [](const LanguageTable& rows) {
             EXPECT_EQ(rows[1].DocFile, QStringLiteral("a.pdf"));
             // The 256th field is chapter 254, since the index and the file take the first two
             // fields.
             EXPECT_EQ(rows[1].ChapterTarget[254], 7);
         }},
        {"255 fields with a final TAB", kHeader + "1\ta.pdf" + Repeat("\t", 254) + "\n", 0, {},
         [](const LanguageTable& rows) { EXPECT_EQ(rows[1].DocFile, QStringLiteral("a.pdf")); }},
        {"a TAB behind the 256th field", kHeader + "1\ta.pdf" + Repeat("\t", 254) + "7\t\n", -1,
         helptexts::kChapterOverflow, nullptr},
        {"257 fields", kHeader + "1\ta.pdf" + Repeat("\t", 255) + "7\n", -1, helptexts::kChapterOverflow, nullptr},
        {"a line of 499 characters is read", kHeader + lineOfLength(499) + "\n", 0, {},
         [](const LanguageTable& rows) {
             EXPECT_EQ(rows[4].DocFile, QStringLiteral("long.pdf"));
             EXPECT_EQ(rows[4].ChapterTarget[1], 9);
         }},
        {"a longer line ends the reading like the file end",
         kHeader + "2\ttwo.pdf\n" + lineOfLength(500) + "\n" + Repeat("1\tone.pdf\n", 40), 0, {},
         [](const LanguageTable& rows) {
             EXPECT_EQ(rows[2].DocFile, QStringLiteral("two.pdf"));
             // Lines after the over-long one are not read at all. So the 40 one.pdf lines neither
             // fill row 1 nor raise the too-many error, while row 2 before it keeps its file.
             EXPECT_TRUE(rows[4].DocFile.isEmpty());
             EXPECT_TRUE(rows[1].DocFile.isEmpty());
         }},
        {"8-bit names", kHeader + "7\tHandb\xfc" "ch.pdf\n", 0, {},
         [](const LanguageTable& rows) { EXPECT_EQ(rows[7].DocFile, QStringLiteral("Handb\u00fcch.pdf")); }},
        {"an empty file", QByteArray(), 0, {}, NoRowFilled},
    };
}

} // namespace

TEST(ResourceTableReader, ReadsTheTableWithinItsLimits)
{
    for (const TableCase& c : Cases()) {
        // Names the failing case in the output; each case reads into its own empty table.
        SCOPED_TRACE(c.name);
        LanguageTable rows;
        const TableReadResult read = ResourceTableReader::Read(c.content, rows);
        EXPECT_EQ(read.result, c.result);
        EXPECT_EQ(read.errorText, c.errorText);
        if (c.check)
            c.check(rows);
    }
}

TEST(ResourceTableReader, AFieldLeftOutKeepsWhatTheRowHeld)
{
    LanguageTable rows;
    // Read writes into the rows it is given without clearing them. A line with only the index
    // changes nothing, and a second read keeps chapter 2 from the first read.
    ASSERT_EQ(ResourceTableReader::Read(kHeader + "3\tfirst.pdf\t12\t40\n3\n", rows).result, 0);
    EXPECT_EQ(rows[3].DocFile, QStringLiteral("first.pdf"));
    EXPECT_EQ(rows[3].ChapterTarget[2], 40);
    ASSERT_EQ(ResourceTableReader::Read(kHeader + "3\tsecond.pdf\t5\n", rows).result, 0);
    EXPECT_EQ(rows[3].DocFile, QStringLiteral("second.pdf"));
    EXPECT_EQ(rows[3].ChapterTarget[1], 5);
    EXPECT_EQ(rows[3].ChapterTarget[2], 40);
}

namespace {

// A table file whose third line never ends: it counts what the reader takes.
class EndlessLine : public QIODevice {
public:
    // Opened read-only at once so Read can pull from it without any setup.
    EndlessLine() { open(QIODevice::ReadOnly); }
    // As a sequential device it has no size to ask for, so the reader must take it as it comes.
    bool isSequential() const override { return true; }
    qint64 bytesTaken() const { return taken; }

protected:
    qint64 readData(char* data, qint64 maxSize) override
    {
        qint64 n = 0;
        for (; n < maxSize; ++n, ++taken)
            data[n] = taken < kHeader.size() ? kHeader[taken] : 'x';
        return n;
    }
    // Writing is refused; the device only feeds the reader.
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    qint64 taken = 0;
};

} // namespace

// A huge line ends the table as a line over the limit does, without being
// read into memory first.
TEST(ResourceTableReader, AHugeLineIsNeverReadWhole)
{
    EndlessLine table;
    LanguageTable rows;
    const TableReadResult read = ResourceTableReader::Read(table, rows);
    EXPECT_EQ(read.result, 0);
    NoRowFilled(rows);
    // Read returned, so it stopped on the line limit. Fewer than 64 KiB taken shows it got there
    // through small reads.
    EXPECT_LT(table.bytesTaken(), 64 * 1024) << "read ahead in small blocks only";
}
