// The help table and the manuals the build installs: every help topic of the
// main program has a page of its own in both manuals.

#include "ResourceTableReader.h"

#include "TestEnvironment.h"

#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <set>

namespace {

// Counts the pages of a PDF by reading the whole file as Latin-1 and matching each "/Type /Page"
// entry; the lookahead keeps "/Pages" and longer names out, so "/Type/Pages" is not counted but
// "/Type /Page " is. Returns -1 when the file cannot be opened.
int PageCount(const QString& pdf)
{
    QFile file(pdf);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    const QString text = QString::fromLatin1(file.readAll());
    return static_cast<int>(text.count(QRegularExpression(QStringLiteral("/Type\\s*/Page(?![s\\w])"))));
}

} // namespace

TEST(BuiltHelpFiles, EveryHelpTopicOfTheMainProgramHasItsOwnPageInEachManual)
{
    QFile table(testsupport::BinFolder() + QStringLiteral("/ResTbl.dlt"));
    ASSERT_TRUE(table.open(QIODevice::ReadOnly));
    LanguageTable rows;
    ASSERT_EQ(ResourceTableReader::Read(table, rows).result, 0);

    // Topic numbers of the main program that must each reach a page of their own; numbers left out
    // of this list are not checked.
    const int topics[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 13, 14, 16, 17, 18, 19, 21, 22, 23, 24, 27};
    for (const int language : {7, 9}) {
        SCOPED_TRACE(language);
        // Rows are indexed by language number, so rows 7 and 9 are the two manuals.
        const T_LANGUAGE& row = rows[static_cast<size_t>(language)];
        ASSERT_FALSE(row.DocFile.isEmpty());
        const int pages = PageCount(testsupport::BinFolder() + QStringLiteral("/../Documentation/") + row.DocFile);
        // Greater than one also rejects -1 from an unreadable file and 0 from a file with no page
        // objects.
        ASSERT_GT(pages, 1);
        std::set<int> used;
        for (const int topic : topics) {
            const int page = row.ChapterTarget[static_cast<size_t>(topic)];
            EXPECT_GE(page, 1) << topic;
            EXPECT_LE(page, pages) << topic;
            // std::set::insert reports false for a page it already holds, so the second of two
            // topics on one page fails here.
            EXPECT_TRUE(used.insert(page).second) << "topic " << topic << " shares page " << page;
        }
    }
    // Every other language row must name no manual.
    for (int language = 0; language < kLanguageRows; ++language) {
        if (language != 7 && language != 9) {
            EXPECT_TRUE(rows[static_cast<size_t>(language)].DocFile.isEmpty()) << language;
        }
    }
}
