// F1 and the Help buttons as a user presses them, through the built help
// launcher and reader: the reader's record names the manual and the page the
// help table gives the topic, and each help replaces the reader before it.

#include "../mainwindow/ConnectedWindowFixture.h"

#include "ReaderWindowRecords.h"
#include "ResourceTableReader.h"

#include "PageTabs.h"
#include "ProcessStarter.h"
#include "fBookmark.h"
#include "fFrontendConf.h"
#include "fNetScan.h"
#include "fSensorConfig.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTabWidget>
#include <QTimer>

#include <csignal>

namespace {

constexpr int kEnglish = 9;

// Starts programs for real and remembers them, so that none outlives the test.
class TrackedProcessStarter : public platform::QtProcessStarter {
public:
    bool StartDetached(const platform::ProcessRequest& request) override
    {
        QProcess process;
        process.setProgram(request.program);
        process.setArguments(request.arguments);
        process.setWorkingDirectory(request.workingFolder);
        qint64 pid = 0;
        const bool started = process.startDetached(&pid);
        if (started)
            pids.push_back(pid);
        return started;
    }

    std::vector<qint64> pids;
};

// A launcher of this test that still runs (one that could not open its
// manual waits at its error box); the number of an ended one may belong to
// another program by now.
bool IsOwnLauncher(qint64 pid)
{
    QFile name(QStringLiteral("/proc/%1/comm").arg(pid));
    QFile environment(QStringLiteral("/proc/%1/environ").arg(pid));
    if (!name.open(QIODevice::ReadOnly) || name.readAll().trimmed() != "Docrun"
        || !environment.open(QIODevice::ReadOnly))
        return false;
    return environment.readAll().split('\0').contains("HOME=" + QFile::encodeName(testsupport::TestHome()));
}

class HelpEndToEnd : public ConnectedWindowFixture {
protected:
    void SetUp() override
    {
        ConnectedWindowFixture::SetUp();
        // No PDF viewer of this machine: the reader only records what it opens.
        savedPath = qgetenv("PATH");
        qputenv("PATH", QFile::encodeName(testsupport::FreshFolder(QStringLiteral("no-viewers"))));
        // The launcher and the reader have leak checks of their own tests;
        // here their ends are only waited for.
        savedAsan = qgetenv("ASAN_OPTIONS");
        qputenv("ASAN_OPTIONS", savedAsan.isEmpty() ? QByteArray("detect_leaks=0") : savedAsan + ":detect_leaks=0");
        platform::SetProcessStarter(&starter);
        programFolder = testsupport::BinFolder();
        QFile table(programFolder + QStringLiteral("/ResTbl.dlt"));
        ASSERT_TRUE(table.open(QIODevice::ReadOnly));
        ASSERT_EQ(ResourceTableReader::Read(table, rows).result, 0);
        StartSensor();
        StartWindow();
    }

    void TearDown() override
    {
        main.reset();
        for (const ReaderWindowRecord& reader : ReaderWindowRecords::Load())
            ::kill(static_cast<pid_t>(reader.pid), SIGTERM);
        for (qint64 pid : starter.pids)
            if (IsOwnLauncher(pid))
                ::kill(static_cast<pid_t>(pid), SIGKILL);
        testsupport::WaitFor([] { return ReaderWindowRecords::Load().empty(); }, 20000);
        platform::SetProcessStarter(nullptr);
        qputenv("PATH", savedPath);
        qputenv("ASAN_OPTIONS", savedAsan);
        ConnectedWindowFixture::TearDown();
    }

    // The one reader that runs now shows the topic's page of the English
    // manual, and the reader of the help before has gone.
    void ExpectReaderAt(int topic, const char* where)
    {
        const QString page = QString::number(rows[kEnglish].ChapterTarget[static_cast<std::size_t>(topic)]);
        std::vector<ReaderWindowRecord> readers;
        const bool shown = testsupport::WaitFor([&] {
            readers = ReaderWindowRecords::Load();
            return readers.size() == 1 && readers.front().pid != lastReader && readers.front().page == page;
        }, 90000);
        ASSERT_TRUE(shown) << where << ": topic " << topic << ", " << readers.size() << " readers"
                           << (readers.empty() ? std::string() : ", page " + readers.front().page.toStdString());
        EXPECT_EQ(readers.front().file, QStringLiteral("./../Documentation/") + rows[kEnglish].DocFile) << where;
        EXPECT_FALSE(lastReader != 0 && ReaderWindowRecords::IsRunningReader(lastReader)) << where;
        lastReader = readers.front().pid;
    }

    void PressF1(QWidget* window) { keys::Click(window, Qt::Key_F1); }

    TrackedProcessStarter starter;
    LanguageTable rows;
    QByteArray savedPath;
    QByteArray savedAsan;
    qint64 lastReader = 0;
};

} // namespace

TEST_F(HelpEndToEnd, TheBookmarkPageAndTheNetworkScanFormOpenTheirPages)
{
    OpenAddressView();
    PressF1(main.get());
    ExpectReaderAt(2, "bookmarks");
    QTest::mouseClick(Page().ctrlBtnHelp, Qt::LeftButton);
    ExpectReaderAt(2, "the bookmark page's Help button");

    // The network scan form, opened from the bookmark page.
    main->NetScan = new VizNetScan(main.get());
    bool scanHelped = false;
    bool closed = false;
    QTimer::singleShot(0, main.get(), [&] {
        if (testsupport::WaitFor([&] { return main->NetScan->isVisible(); })) {
            PressF1(main->NetScan);
            ExpectReaderAt(3, "network scan");
            scanHelped = !HasFailure();
        }
        main->NetScan->reject();
        closed = true;
    });
    QTest::mouseClick(Page().ctrlBtnScan, Qt::LeftButton);
    // The form is shown without a nested event loop: the click returns at once.
    ASSERT_TRUE(testsupport::WaitFor([&] { return closed; }, 120000));
    EXPECT_TRUE(scanHelped);
}

TEST_F(HelpEndToEnd, TheMonitorAndTheOverviewOpenThePagesOfTheirTabs)
{
    Connect();
    PressF1(main.get());
    ExpectReaderAt(5, "monitor on its parameters");
    OpenOverview();
    PressF1(main.get());
    ExpectReaderAt(6, "parameter overview");
    ShowTab(main->cfSensorConfig->ctrlPageCtrl, "ctrlTabNetwork");
    PressF1(main.get());
    ExpectReaderAt(8, "network settings");
    main->ctrlBtnHelp->click();
    ExpectReaderAt(1, "the tool bar's Help button");
}

TEST_F(HelpEndToEnd, TheTaskPagesOpenTheirPages)
{
    Connect();
    OpenOverview();
    OpenProgramTask();
    // The topic follows the tab the page shows (the table is tested alone).
    PressF1(main.get());
    ExpectReaderAt(main->CurrentF1Topic().topic, "program task");
    OpenTask(main->ctrlBtnTaskFrontendConf, 5);
    PressF1(main.get());
    ExpectReaderAt(main->CurrentF1Topic().topic, "front end");
}
