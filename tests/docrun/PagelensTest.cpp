// The reader stand-in: which viewer it starts and how, and the record of its
// window while it runs.

#include "ReaderProcess.h"
#include "ReaderWindowRecords.h"
#include "ViewerCommand.h"

#include "HelpTree.h"
#include "TestEnvironment.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace viewercommand;

namespace {

// The reader built beside the tests, started as a separate process by the Pagelens tests.
QString PagelensProgram()
{
    return testsupport::BinFolder() + QStringLiteral("/Pagelens");
}

// Finds the pid among the records ReaderWindowRecords::Load returns. The result is nullopt when
// none has it, which the last test shows also happens for a stored record whose process is not a
// reader.
std::optional<ReaderWindowRecord> RecordOf(qint64 pid)
{
    for (const ReaderWindowRecord& record : ReaderWindowRecords::Load()) {
        if (record.pid == pid)
            return record;
    }
    return std::nullopt;
}

// The records as the file holds them, without dropping those of ended readers.
bool FileHoldsRecordOf(qint64 pid)
{
    QFile file(ReaderWindowRecords::FilePath());
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // Matches the raw JSON text of the pid key, so it sees a record even when Load would filter it
    // out. A missing or unreadable file counts as holding none.
    return file.readAll().contains(QByteArray("\"pid\": ") + QByteArray::number(pid));
}

QString ReadText(const QString& path)
{
    QFile file(path);
    // A missing file reads as an empty string, which then fails the comparison instead of stopping
    // the test.
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace

TEST(ViewerCommand, EachViewerIsAskedForThePageInItsOwnWay)
{
    const QString file = QStringLiteral("/docs/Manual.pdf");
    struct Case {
        const char* viewer;
        int page;
        QStringList arguments;
    };
    // Each viewer gets the page in its own form. A page of 0 or below is not handed on at all, and
    // only the file is passed.
    const Case cases[] = {
        {"evince", 12, {QStringLiteral("--page-index=12"), file}},
        {"okular", 12, {QStringLiteral("-p"), QStringLiteral("12"), file}},
        {"qpdfview", 12, {file + QStringLiteral("#12")}},
        {"zathura", 12, {QStringLiteral("-P"), QStringLiteral("12"), file}},
        {"mupdf", 12, {file, QStringLiteral("12")}},
        {"xpdf", 12, {file, QStringLiteral("12")}},
        {"evince", 0, {file}},
        {"zathura", -3, {file}},
    };
    for (const Case& c : cases) {
        // The program path comes back unchanged; only the arguments depend on the viewer name and
        // the page.
        const ViewerLaunch launch = CommandFor(QString::fromLatin1(c.viewer), QStringLiteral("/usr/bin/x"), file, c.page);
        EXPECT_EQ(launch.program, QStringLiteral("/usr/bin/x")) << c.viewer;
        EXPECT_EQ(launch.arguments, c.arguments) << c.viewer << " " << c.page;
    }
}

TEST(ViewerCommand, TheFirstInstalledViewerIsChosen)
{
    const auto installed = [](QStringList names) {
        // Stands in for a PATH lookup. A listed name maps to /bin/<name>, and any other name maps
        // to an empty string, meaning not installed.
        return [names](const QString& name) { return names.contains(name) ? QStringLiteral("/bin/") + name : QString(); };
    };
    EXPECT_FALSE(FindViewer(QStringLiteral("/m.pdf"), 1, installed({})).has_value());
    // With mupdf and okular both present, okular is chosen. So the order comes from FindViewer's
    // own list, not from the order of the installed names.
    EXPECT_EQ(FindViewer(QStringLiteral("/m.pdf"), 1, installed({QStringLiteral("mupdf"), QStringLiteral("okular")}))
                  ->program,
              QStringLiteral("/bin/okular"));
}

TEST(Pagelens, OpensTheDocumentAtThePageInAnInstalledViewerAndClosesItWhenAsked)
{
    const HelpTree tree(QStringLiteral("viewer"));
    const QString fakeBin = tree.Root() + QStringLiteral("/bin");
    QDir().mkpath(fakeBin);
    const QString argumentsFile = tree.Root() + QStringLiteral("/viewer-args");
    const QString pidFile = tree.Root() + QStringLiteral("/viewer-pid");
    // A viewer that tells what it got and stays open like a window.
    HelpTree::WriteFile(fakeBin + QStringLiteral("/zathura"),
                        QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$@\" > '%1'\necho $$ > '%2'\nexec /bin/sleep 60\n")
                            .arg(argumentsFile, pidFile)
                            .toUtf8());
    // The owner may read and execute, so the shell can run the script when it is started as
    // zathura.
    QFile::setPermissions(fakeBin + QStringLiteral("/zathura"), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    tree.AddManual(QStringLiteral("Manual.pdf"));

    // PATH is only the fake bin folder, so the fake zathura is the only viewer the reader can
    // find. The document path is relative to the work folder the reader starts in.
    const auto reader = StartProgram(PagelensProgram(), {QStringLiteral("../Documentation/Manual.pdf"), QStringLiteral("12")},
                                     tree.Work(), fakeBin);
    ASSERT_TRUE(reader->waitForStarted());
    const qint64 pid = reader->processId();
    // The script writes its pid only after the arguments file, so a non-empty pid file means the
    // arguments are complete.
    ASSERT_TRUE(testsupport::WaitFor([&] { return QFileInfo(pidFile).size() > 0; }, 20000));
    const QString absolute = QFileInfo(tree.Documentation() + QStringLiteral("/Manual.pdf")).absoluteFilePath();
    // The relative document path reaches the viewer as an absolute one, with the page after -P.
    EXPECT_EQ(ReadText(argumentsFile), QStringLiteral("-P\n12\n") + absolute + QLatin1Char('\n'));

    // The record keeps the file argument as it was given, still relative, while the viewer got the
    // absolute path.
    const auto record = RecordOf(pid);
    ASSERT_TRUE(record.has_value());
    EXPECT_EQ(record->title, QStringLiteral("Manual.pdf - soft Xpansion PDF DocuReader"));
    EXPECT_EQ(record->file, QStringLiteral("../Documentation/Manual.pdf"));
    EXPECT_EQ(record->page, QStringLiteral("12"));

    reader->terminate();
    ASSERT_TRUE(reader->waitForFinished(20000));
    // Ending the reader removes its record from the file. The viewer it started must also go away,
    // which is checked through /proc because the viewer is not the test's child.
    EXPECT_FALSE(FileHoldsRecordOf(pid));
    const QString viewerPid = ReadText(pidFile).trimmed();
    EXPECT_TRUE(testsupport::WaitFor([&] { return !QFileInfo::exists(QStringLiteral("/proc/") + viewerPid); }, 20000));
}

TEST(Pagelens, WithoutAViewerSaysWhatItWasAskedToOpenInTheLanguageOfTheRequest)
{
    const struct {
        const char* language; // the launcher's two digits; empty: none handed on
        const char* line;
    } cases[] = {
        {"09", "Pagelens: No PDF viewer is installed. Asked to open './../Documentation/Handbuch.pdf' at page 7.\n"},
        {"07", "Pagelens: Kein PDF-Betrachter ist installiert. Zu öffnen war './../Documentation/Handbuch.pdf' auf Seite 7.\n"},
        {"", "Pagelens: No PDF viewer is installed. Asked to open './../Documentation/Handbuch.pdf' at page 7.\n"},
    };
    const HelpTree tree(QStringLiteral("noviewer"));
    // One tree serves all cases. PATH is the tree root, which holds no viewer, so none is found.
    for (const auto& c : cases) {
        if (*c.language)
            qputenv("TOFRA_HELP_LANGUAGE", c.language);
        else
            qunsetenv("TOFRA_HELP_LANGUAGE");
        const auto reader = StartProgram(PagelensProgram(), {QStringLiteral("./../Documentation/Handbuch.pdf"), QStringLiteral("7")},
                                         tree.Work(), tree.Root());
        // The variable is cleared right after the start so that the next case and later tests
        // begin without it. The child already took its copy of the environment inside
        // StartProgram.
        qunsetenv("TOFRA_HELP_LANGUAGE");
        ASSERT_TRUE(reader->waitForStarted()) << c.language;
        const qint64 pid = reader->processId();
        // The message is the reader's first output line. It is printed although no manual file was
        // created.
        ASSERT_TRUE(testsupport::WaitFor([&] { return reader->canReadLine(); }, 20000)) << c.language;
        EXPECT_EQ(QString::fromUtf8(reader->readLine()), QString::fromUtf8(c.line)) << c.language;
        const auto record = RecordOf(pid);
        ASSERT_TRUE(record.has_value()) << c.language;
        // Without a viewer, the record keeps the raw argument list as it was given.
        EXPECT_EQ(record->arguments, (QStringList{QStringLiteral("./../Documentation/Handbuch.pdf"), QStringLiteral("7")}));

        reader->terminate();
        ASSERT_TRUE(reader->waitForFinished(20000)) << c.language;
        // On Unix, terminate sends SIGTERM. The reader must answer it with a normal exit and must
        // remove its record.
        EXPECT_EQ(reader->exitStatus(), QProcess::NormalExit) << c.language;
        EXPECT_FALSE(FileHoldsRecordOf(pid)) << c.language;
    }
}

TEST(Pagelens, WithoutADocumentItRefusesToStart)
{
    // No arguments are given, and exit code 2 marks the refusal.
    const auto reader = StartProgram(PagelensProgram(), {}, testsupport::TestHome(), testsupport::TestHome());
    ASSERT_TRUE(reader->waitForFinished(20000));
    EXPECT_EQ(reader->exitCode(), 2);
}

TEST(ReaderWindowRecords, RecordsOfEndedReadersAreDropped)
{
    ReaderWindowRecord stale;
    // The test's own pid is alive, so only the check that the process is a reader can drop this
    // record.
    stale.pid = QCoreApplication::applicationPid(); // running, but not a reader
    stale.title = QStringLiteral("x - soft Xpansion PDF DocuReader");
    ASSERT_TRUE(ReaderWindowRecords::Add(stale));
    EXPECT_FALSE(RecordOf(stale.pid).has_value());
}
