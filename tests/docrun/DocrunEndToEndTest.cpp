// The built launcher and reader in a temporary installation: a help request
// opens the manual at the topic's page, and the next one closes that reader
// first.

#include "ReaderProcess.h"
#include "ReaderWindowRecords.h"

#include "HelpTree.h"
#include "TestEnvironment.h"

#include <gtest/gtest.h>

namespace {

constexpr int kReaderStartMs = 50000;

QString Program(const char* name)
{
    return testsupport::BinFolder() + QLatin1Char('/') + QLatin1String(name);
}

} // namespace

TEST(DocrunEndToEnd, OpensTheTopicPageAndClosesTheReaderOfTheRequestBefore)
{
    const HelpTree tree(QStringLiteral("e2e"));
    tree.AddReader(Program("Pagelens"));
    tree.AddTable("Row\tManual\nindex\tfile\n7\tHandbuch.pdf\t3\t4\n9\tManual.pdf\t2\t40\n");
    tree.AddManual(QStringLiteral("Manual.pdf"));
    tree.AddManual(QStringLiteral("Handbuch.pdf"));
    // No PDF viewer on the PATH: the reader only says what it opens.
    const QString noViewers = tree.Root();

    const auto runHelp = [&](const QStringList& arguments) {
        const auto docrun = StartProgram(Program("Docrun"), arguments, tree.Work(), noViewers);
        if (!docrun->waitForFinished(60000))
            docrun->kill();
        return docrun->exitStatus() == QProcess::NormalExit && docrun->exitCode() == 0;
    };
    const auto onlyRecord = [](std::vector<ReaderWindowRecord>& out) {
        out = ReaderWindowRecords::Load();
        return out.size() == 1;
    };

    ASSERT_TRUE(runHelp({QStringLiteral("VOZuzo09"), QStringLiteral("2")}));
    std::vector<ReaderWindowRecord> records;
    // A reader's first start on a fresh, busy machine can take long.
    ASSERT_TRUE(testsupport::WaitFor([&] { return onlyRecord(records); }, kReaderStartMs));
    const ReaderWindowRecord first = records.front();
    EXPECT_EQ(first.arguments, (QStringList{QStringLiteral("./../Documentation/Manual.pdf"), QStringLiteral("40")}));
    EXPECT_EQ(first.title, QStringLiteral("Manual.pdf - soft Xpansion PDF DocuReader"));

    ASSERT_TRUE(runHelp({QStringLiteral("VOZuzo07"), QStringLiteral("1")}));
    EXPECT_FALSE(ReaderWindowRecords::IsRunningReader(first.pid));
    ASSERT_TRUE(testsupport::WaitFor(
        [&] { return onlyRecord(records) && records.front().pid != first.pid; }, kReaderStartMs));
    EXPECT_EQ(records.front().arguments,
              (QStringList{QStringLiteral("./../Documentation/Handbuch.pdf"), QStringLiteral("3")}));

    EXPECT_TRUE(EndProcess(records.front().pid));
}
