// One help request of the launcher, end to end inside the process: its checks
// in their order, the windows it closes and the reader it starts.

#include "HelpTexts.h"
#include "HelpTree.h"
#include "TopLevelWindows.h"
#include "cfMain.h"

#include "DialogService.h"
#include "ProcessStarter.h"
#include "SystemInfo.h"

#include <gtest/gtest.h>

#include <map>

using namespace platform;

namespace {

// Two header lines, then rows of language, manual and chapter pages. Row 9 sends chapter 1 to page
// 2 and chapter 2 to page 40, row 5 names no manual, and row 31 sends chapter 1 of Last.pdf to
// page 8.
const QByteArray kTable = "Row\tManual\n"
                          "index\tfile\n"
                          "9\tManual.pdf\t2\t40\n"
                          "5\t\t3\n"
                          "31\tLast.pdf\t8\n";

// Stands in for the desktop's window list: it records each window the request closes and, at each
// close, adds how many reader starts the starter has already seen, so a close that comes after a
// start shows as a non-zero count.
class FakeWindows : public TopLevelWindows {
public:
    explicit FakeWindows(const RecordingProcessStarter& starter)
        : m_starter(starter)
    {
    }
    std::vector<qint64> Enumerate() override
    {
        std::vector<qint64> ids;
        for (const auto& [id, title] : titles)
            ids.push_back(id);
        return ids;
    }
    // map::at throws for an id that Enumerate never returned.
    QString Title(qint64 window) override { return titles.at(window); }
    void CloseAndWait(qint64 window) override
    {
        closed.push_back(window);
        startedBeforeClose += static_cast<int>(m_starter.Started().size());
    }

    std::map<qint64, QString> titles;
    std::vector<qint64> closed;
    int startedBeforeClose = 0;

private:
    const RecordingProcessStarter& m_starter;
};

// SetUp installs the fakes as the process-wide services and TearDown removes them again, so no
// later test is left pointing at this fixture's destroyed members.
class HelpRequest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetDialogService(&dialogs);
        SetProcessStarter(&starter);
        SetSystemInfo(&system);
        // Gives every test one open reader window by default.
        windows.titles = {{1, QStringLiteral("Manual.pdf - soft Xpansion PDF DocuReader")}};
    }
    void TearDown() override
    {
        SetDialogService(nullptr);
        SetProcessStarter(nullptr);
        SetSystemInfo(nullptr);
    }

    // Runs one request in the tree's working folder.
    std::unique_ptr<TfMain> Run(const HelpTree& tree, const QStringList& arguments)
    {
        // The request runs while the tree's working folder is current, and basePath records that
        // folder so tests can build the expected absolute paths. The callback counts how often the
        // form asks to end the run.
        CurrentFolder folder(tree.Work());
        basePath = QDir::currentPath();
        return std::make_unique<TfMain>(arguments, windows, [this] { ++terminations; });
    }

    // Reader, table and Manual.pdf are all present, so each check passes and a valid request gets
    // as far as starting the reader.
    static HelpTree CompleteTree(const QString& name)
    {
        HelpTree tree(name);
        tree.AddReader();
        tree.AddTable(kTable);
        tree.AddManual(QStringLiteral("Manual.pdf"));
        return tree;
    }

    QString ManualArgument() const { return QStringLiteral("./../Documentation/Manual.pdf"); }

    ScriptedDialogService dialogs;
    RecordingProcessStarter starter;
    FixedSystemInfo system;
    // Declared after starter, because members are built in declaration order and the reference
    // must bind to a starter that already exists.
    FakeWindows windows{starter};
    QString basePath;
    int terminations = 0;
};

// Each flag says whether that part is present in the tree; all default to present.
struct Defects {
    bool documentation = true;
    bool reader = true;
    bool table = true;
    bool manual = true;
};

} // namespace

// Each case adds one more part, so the first missing part decides the box. Windows are closed only
// once the documentation and reader checks pass, before the table is read, and a failed check
// never starts the reader.
TEST_F(HelpRequest, ChecksComeInTheirOrderAndEachEndsTheRequestWithItsBox)
{
    struct Case {
        const char* name;
        Defects present;
        QStringList arguments;
        std::function<QString(const QString& basePath)> text;
        bool windowsClosed;
    };
    // Wraps a fixed text as a function that ignores the base path; only the table and manual texts
    // need the base path, which is known only after Run.
    const auto fixed = [](const QString& text) { return [text](const QString&) { return text; }; };
    const std::vector<Case> cases = {
        {"documentation folder first", {false, false, false, false}, {}, fixed(helptexts::kNoDocumentationFolder),
         false},
        {"then the reader", {true, false, false, false}, {}, fixed(helptexts::kNoReaderProgram), false},
        {"then the table", {true, true, false, false}, {}, [](const QString& base) { return helptexts::TableMissing(base); },
         true},
        {"then the arguments", {true, true, true, false}, {}, fixed(helptexts::kMissingArguments), true},
        {"language digits", {true, true, true, false}, {QStringLiteral("VOZuzoXY"), QStringLiteral("x")},
         fixed(helptexts::kInvalidArguments), true},
        {"language 32", {true, true, true, false}, {QStringLiteral("VOZuzo20"), QStringLiteral("x")},
         fixed(helptexts::kNoHelpfile), true},
        {"a row without a manual", {true, true, true, false}, {QStringLiteral("VOZuzo05"), QStringLiteral("x")},
         fixed(helptexts::kNoHelpfile), true},
        {"a language the table leaves out", {true, true, true, false}, {QStringLiteral("VOZuzo07"), QStringLiteral("1")},
         fixed(helptexts::kNoHelpfile), true},
        {"the manual file", {true, true, true, false}, {QStringLiteral("VOZuzo09"), QStringLiteral("x")},
         [](const QString& base) { return helptexts::ManualMissing(base + QStringLiteral("/./../Documentation/Manual.pdf")); },
         true},
        {"chapter not a number", {true, true, true, true}, {QStringLiteral("VOZuzo09"), QStringLiteral("x")},
         fixed(helptexts::kNoChapter), true},
        {"chapter missing", {true, true, true, true}, {QStringLiteral("VOZuzo09")}, fixed(helptexts::kNoChapter), true},
        {"chapter 255", {true, true, true, true}, {QStringLiteral("VOZuzo09"), QStringLiteral("255")},
         fixed(helptexts::kNoChapter), true},
        {"chapter -1", {true, true, true, true}, {QStringLiteral("VOZuzo09"), QStringLiteral("-1")},
         fixed(helptexts::kNoChapter), true},
        {"topic of the about form", {true, true, true, true}, {QStringLiteral("VOZuzo09"), QStringLiteral("9999")},
         fixed(helptexts::kNoChapter), true},
    };
    // Dialogs, closes and terminations are reset per case, but the starter is not, because it must
    // stay empty through every case.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.Clear();
        windows.closed.clear();
        terminations = 0;
        HelpTree tree(QStringLiteral("order"));
        if (c.present.documentation)
            tree.AddDocumentationFolder();
        if (c.present.reader)
            tree.AddReader();
        if (c.present.table)
            tree.AddTable(kTable);
        if (c.present.manual)
            tree.AddManual(QStringLiteral("Manual.pdf"));

        const auto form = Run(tree, c.arguments);

        const auto boxes = dialogs.Messages();
        ASSERT_EQ(boxes.size(), 1u);
        // Every check's box ends with the same second line.
        EXPECT_EQ(boxes[0].text, c.text(basePath) + QStringLiteral("\nThe help file could not be loaded."));
        EXPECT_EQ(boxes[0].caption, QStringLiteral("velbor Docrun"));
        EXPECT_EQ(boxes[0].icon, BoxIcon::Error);
        EXPECT_EQ(boxes[0].owner, form.get());
        EXPECT_FALSE(form->isVisible());
        EXPECT_EQ(windows.closed.size(), c.windowsClosed ? 1u : 0u);
        EXPECT_TRUE(starter.Started().empty());
        EXPECT_EQ(terminations, 1);
    }
}

// Language digits are read as hex: "1F" is row 31, which gives Last.pdf page 8. Chapters 3, 0 and
// 254 have no entry in row 9 and give page "0".
TEST_F(HelpRequest, StartsTheReaderWithTheManualAndThePageOfTheChapter)
{
    struct Case {
        const char* language;
        const char* chapter;
        QString manual;
        QString page;
    };
    const Case cases[] = {
        {"VOZuzo09", "1", QStringLiteral("Manual.pdf"), QStringLiteral("2")},
        {"VOZuzo09", "2", QStringLiteral("Manual.pdf"), QStringLiteral("40")},
        {"VOZuzo09", "3", QStringLiteral("Manual.pdf"), QStringLiteral("0")},
        {"VOZuzo09", "0", QStringLiteral("Manual.pdf"), QStringLiteral("0")},
        {"VOZuzo09", "254", QStringLiteral("Manual.pdf"), QStringLiteral("0")},
        {"VOZuzo1F", "1", QStringLiteral("Last.pdf"), QStringLiteral("8")},
    };
    const HelpTree tree = CompleteTree(QStringLiteral("start"));
    tree.AddManual(QStringLiteral("Last.pdf"));
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.language) + " " + c.chapter);
        // The starter keeps its requests across iterations, so each case checks that exactly one
        // request was added.
        const size_t before = starter.Started().size();
        terminations = 0;
        const auto form = Run(tree, {QString::fromLatin1(c.language), QString::fromLatin1(c.chapter)});
        EXPECT_TRUE(dialogs.Messages().empty());
        ASSERT_EQ(starter.Started().size(), before + 1);
        const ProcessRequest started = starter.Started().back();
        EXPECT_EQ(started.program, basePath + QStringLiteral("/Pagelens"));
        EXPECT_EQ(started.arguments, (QStringList{QStringLiteral("./../Documentation/") + c.manual, c.page}));
        EXPECT_EQ(started.workingFolder, basePath);
        // mid(6) drops the six-letter prefix, so "VOZuzo09" gives "TOFRA_HELP_LANGUAGE=09".
        EXPECT_EQ(started.environment,
                  QStringList{QStringLiteral("TOFRA_HELP_LANGUAGE=") + QString::fromLatin1(c.language).mid(6)})
            << "the reader learns the request's language";
        EXPECT_EQ(terminations, 1);
    }
}

// A window is closed when its title contains the fragment anywhere, as with windows 3 and 4.
// Window 5 holds only part of it. The fragment has 28 characters, so 225 + 28 = 253 fits the
// buffer while 226 + 28 = 254 does not.
TEST_F(HelpRequest, ClosesOnlyReaderWindowsByTheTitleItCanRead)
{
    const QString fragment = QStringLiteral("soft Xpansion PDF DocuReader");
    windows.titles = {
        {1, QStringLiteral("Manual.pdf - soft Xpansion PDF DocuReader")},
        {2, QStringLiteral("Text editor")},
        {3, fragment},
        {4, QStringLiteral("[") + fragment + QStringLiteral("] old")},
        {5, QStringLiteral("soft Xpansion PDF")},
        // The title buffer holds 253 characters: the fragment must end within them.
        {6, QString(225, QLatin1Char('a')) + fragment},
        {7, QString(226, QLatin1Char('a')) + fragment},
    };
    const HelpTree tree = CompleteTree(QStringLiteral("close"));
    const auto form = Run(tree, {QStringLiteral("VOZuzo09"), QStringLiteral("1")});
    EXPECT_EQ(windows.closed, (std::vector<qint64>{1, 3, 4, 6}));
    // Zero means no start had happened at any close, so every close came before the reader was
    // started.
    EXPECT_EQ(windows.startedBeforeClose, 0);
    EXPECT_EQ(starter.Started().size(), 1u);
}

// When the starter reports failure, a box is shown and the run still ends once. Called again in
// the working folder, LaunchHelp is expected to return 0.
TEST_F(HelpRequest, AReaderThatCannotStartIsReportedAndTheRunStillEnds)
{
    starter.SetResult(false);
    const HelpTree tree = CompleteTree(QStringLiteral("nostart"));
    const auto form = Run(tree, {QStringLiteral("VOZuzo09"), QStringLiteral("1")});
    const auto boxes = dialogs.Messages();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, QStringLiteral("Error loading help application!\nThe help file could not be loaded."));
    EXPECT_EQ(boxes[0].icon, BoxIcon::Error);
    EXPECT_EQ(terminations, 1);
    CurrentFolder folder(tree.Work());
    EXPECT_EQ(form->LaunchHelp(), 0);
}

// Version 5.0 starts AcroRd32.exe with the manual alone and no page. If that start fails, a box
// with no icon and no common second line is shown.
TEST_F(HelpRequest, OnWindows2000TheOldReaderOpensTheManualWithoutAPage)
{
    system.os = OsVersion{5, 0, false};
    const HelpTree tree = CompleteTree(QStringLiteral("w2k"));
    {
        const auto form = Run(tree, {QStringLiteral("VOZuzo09"), QStringLiteral("2")});
        ASSERT_EQ(starter.Started().size(), 1u);
        EXPECT_EQ(starter.Started()[0].program, QStringLiteral("AcroRd32.exe"));
        EXPECT_EQ(starter.Started()[0].arguments, QStringList{ManualArgument()});
        EXPECT_TRUE(dialogs.Messages().empty());
        EXPECT_EQ(terminations, 1);
    }
    starter.SetResult(false);
    terminations = 0;
    const auto form = Run(tree, {QStringLiteral("VOZuzo09"), QStringLiteral("2")});
    const auto boxes = dialogs.Messages();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, QStringLiteral("On Windows 2000 systems you need the 'Acrobat reader' application to "
                                            "launch the online help system"));
    EXPECT_EQ(boxes[0].icon, BoxIcon::None);
    EXPECT_EQ(terminations, 1);
}

TEST_F(HelpRequest, OtherSystemVersionsStartTheReader)
{
    // Versions 5.1 and 6.0, and an unknown -1.-1, all count as other than Windows 2000. Any box
    // the construction shows is cleared before the next version.
    for (const OsVersion version : {OsVersion{5, 1, false}, OsVersion{6, 0, false}, OsVersion{-1, -1, false}}) {
        system.os = version;
        EXPECT_FALSE(TfMain({}, windows, [] {}).IsWindows2000()) << version.major << "." << version.minor;
        dialogs.Clear();
    }
}
