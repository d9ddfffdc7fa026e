/*
 * Tests cLogFile, which appends one block per run to a text file. A block is a header framed by
 * dashed rules, one prefixed line per entry, and a trailer. Writes take effect only while the log
 * is enabled and after WriteHeader has been called, and later WriteHeader calls on the same object
 * add nothing. A path that cannot be opened fails without any report. Concurrent writers must keep
 * every line whole and each writer's lines in order.
 */
#include "cLogFile.h"
#include "TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

// Returns an empty string when the file cannot be opened, so a missing log reads as empty. Bytes
// are decoded as Latin-1.
QString ReadAll(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromLatin1(file.readAll());
}

struct LogFixture : ::testing::Test {
    // Each fixture gets a fresh folder, so the log file starts out absent.
    QString path = QDir(testsupport::FreshFolder(QStringLiteral("log"))).filePath(QStringLiteral("tofra.log"));
    cLogFile log;
    void SetUp() override { log.SetFileName(path); }
};

} // namespace

TEST_F(LogFixture, HeaderEntriesAndTrailerOfOneRun)
{
    log.SetEnabled(true);
    log.WriteHeader();
    // The second call adds no second header; the pattern below expects exactly one.
    log.WriteHeader(); // once per run
    for (int level = 0; level <= 5; ++level)
        log.Write(level, QStringLiteral("text %1").arg(level));
    // Levels 0 to 4 get the prefixes MSG, RESULT, INFO, WARN and ERROR, padded so the colons line
    // up. Levels 5 and 7 are written without a prefix.
    log.Write(7, QStringLiteral("plain"));
    log.WriteTrailer();

    const QString rule(56, QLatin1Char('-'));
    const QString content = ReadAll(path);
    // The pattern is anchored at both ends. The block opens with an empty line and closes with two
    // newlines, and the recorded and closing times match any text.
    const QRegularExpression pattern(QStringLiteral(
        "^\\n%1\\nvantor Setdesk - Logging Report\\nRecorded : [^\\n]+\\n%1\\n"
        "MSG   : text 0\\nRESULT : text 1\\nINFO  : text 2\\nWARN  : text 3\\nERROR : text 4\\n"
        "text 5\\nplain\\n%1\\nEnd of Report \\[Application closed : [^\\]\\n]+\\]\\n\\n$")
                                         .arg(rule));
    EXPECT_TRUE(pattern.match(content).hasMatch()) << content.toStdString();
}

TEST_F(LogFixture, NothingIsWrittenBeforeTheHeaderOrWhileDisabled)
{
    log.SetEnabled(true);
    log.Write(2, QStringLiteral("too early"));
    log.WriteTrailer();
    // Without a header, neither entries nor the trailer create the file.
    EXPECT_FALSE(QFile::exists(path));

    log.SetEnabled(false);
    log.WriteHeader();
    log.Write(2, QStringLiteral("off"));
    // While disabled, even the header does not create the file.
    EXPECT_FALSE(QFile::exists(path));
}

TEST_F(LogFixture, SwitchedOnAgainMidRunResumesWithoutANewHeader)
{
    log.SetEnabled(true);
    log.WriteHeader();
    log.Write(2, QStringLiteral("one"));
    log.SetEnabled(false);
    // Entries made while disabled are dropped, not held back for later.
    log.Write(2, QStringLiteral("lost"));
    log.SetEnabled(true);
    // The header appears once per object. Enabling again and calling WriteHeader only resumes the
    // entries.
    log.WriteHeader();
    log.Write(2, QStringLiteral("two"));
    const QString content = ReadAll(path);
    EXPECT_EQ(content.count(QStringLiteral("Logging Report")), 1);
    EXPECT_TRUE(content.endsWith(QStringLiteral("INFO  : one\nINFO  : two\n")));
}

TEST_F(LogFixture, SeveralRunsAppendTheirBlocks)
{
    // Each run uses its own cLogFile on the same path, so blocks are appended rather than
    // overwritten.
    for (int run = 0; run < 2; ++run) {
        cLogFile runLog;
        runLog.SetFileName(path);
        runLog.SetEnabled(true);
        runLog.WriteHeader();
        runLog.Write(0, QStringLiteral("run %1").arg(run));
        runLog.WriteTrailer();
    }
    const QString content = ReadAll(path);
    EXPECT_EQ(content.count(QStringLiteral("Logging Report")), 2);
    EXPECT_EQ(content.count(QStringLiteral("End of Report")), 2);
    EXPECT_LT(content.indexOf(QStringLiteral("run 0")), content.indexOf(QStringLiteral("run 1")));
}

TEST(cLogFile, AnUnwritablePathIsSilentAndTheHeaderStillCounts)
{
    cLogFile log;
    const QString folder = testsupport::FreshFolder(QStringLiteral("nolog"));
    // The folder does not exist, so opening fails. None of the calls may throw or report anything.
    log.SetFileName(folder + QStringLiteral("/missing/sub/tofra.log"));
    log.SetEnabled(true);
    log.WriteHeader();
    log.Write(4, QStringLiteral("x"));
    log.WriteTrailer();
    // Once the path becomes writable the entries go on without a header.
    QDir().mkpath(folder + QStringLiteral("/missing/sub"));
    // WriteHeader counted as done although nothing was written, so this entry goes out with no
    // header above it.
    log.Write(4, QStringLiteral("after"));
    EXPECT_EQ(ReadAll(folder + QStringLiteral("/missing/sub/tofra.log")), QStringLiteral("ERROR : after\n"));
}

TEST_F(LogFixture, ConcurrentWritersNeverLoseOrInterleaveLines)
{
    log.SetEnabled(true);
    log.WriteHeader();
    constexpr int kThreads = 3;
    constexpr int kLines = 300;
    std::vector<std::thread> writers;
    for (int t = 0; t < kThreads; ++t)
        writers.emplace_back([this, t] {
            for (int i = 0; i < kLines; ++i)
                log.Write(t % 5, QStringLiteral("writer %1 line %2 %3").arg(t).arg(i).arg(QString(40, QLatin1Char('z'))));
        });
    for (auto& w : writers)
        w.join();
    const QStringList lines = ReadAll(path).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    const QRegularExpression entry(QStringLiteral("^(MSG   |RESULT |INFO  ): writer (\\d) line (\\d+) z{40}$"));
    int entries = 0;
    std::vector<int> next(kThreads, 0);
    for (const QString& line : lines) {
        const auto match = entry.match(line);
        if (!match.hasMatch())
            continue;
        ++entries;
        const int writer = match.captured(2).toInt();
        // next[writer] holds the line number expected next from that writer, so a gap or a swap
        // fails here.
        EXPECT_EQ(match.captured(3).toInt(), next[writer]++) << "lines of one writer stay in order";
    }
    EXPECT_EQ(entries, kThreads * kLines);
    // The header adds four non-empty lines: rule, title, recorded time and rule. Its leading blank
    // line is dropped by SkipEmptyParts, and any torn line would change the count.
    EXPECT_EQ(lines.size(), kThreads * kLines + 4) << "header lines plus entries, nothing torn";
}
