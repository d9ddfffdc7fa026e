/*
 * Checks how the window starts and what it refuses. It parses the start switches, writes default
 * registry values, builds the window's size and layout, sets the status panel widths, names the
 * last connection, decides when the start log is kept, and handles unreadable or non-numeric
 * stored values. It also covers screens that are too small, libraries that are missing, a second
 * running instance, and the Shift+Delete region keys. Most tests use the fixture's Start. Tests
 * that must see boxes shown during construction build the window themselves, and the fatal cases
 * run in a death-test child process or in separate program processes.
 */
#include "MainWindowFixture.h"

#include "KeyStoreText.h"

#include "SingleInstanceLock.h"
#include "StatusBarPanel.h"
#include "VizMainOptions.h"
#include "WinMain.h"
#include "cMisc.h"
#include "cRessource.h"
#include "cRegistry.h"
#include "fBookmark.h"

#include <QAction>
#include <QGroupBox>
#include <QHelpEvent>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QStatusBar>
#include <QToolButton>
#include <QToolTip>

#include <iostream>

namespace {

// Switches are matched lower-cased, so "-TIMEOUTS" turns the timeouts off. Service turns on
// logging and verbose output and keeps the log. With "debug" then "log", the later "log" decides:
// verbose is off and the log is deleted. "logs" matches no switch, so that case keeps every
// default.
TEST(StartSwitches, AreComparedLowerCasedAndTheLastLogSwitchDecides)
{
    struct Case {
        QStringList arguments;
        bool logging, verbose, timeouts, service, deleteLog;
    } cases[] = {
        {{}, false, false, true, false, true},
        {{"LOG"}, true, false, true, false, true},
        {{"Debug"}, true, true, true, false, false},
        {{"-TIMEOUTS"}, false, false, false, false, true},
        {{"service"}, true, true, true, true, false},
        {{"debug", "log"}, true, false, true, false, true},
        {{"log", "service", "-timeouts"}, true, true, false, true, false},
        {{"timeouts", "logs"}, false, false, true, false, true},
    };
    for (const Case& c : cases) {
        const T_StartSwitches s = ParseStartSwitches(c.arguments);
        const QString where = c.arguments.join(QLatin1Char(' '));
        EXPECT_EQ(s.logging, c.logging) << where.toStdString();
        EXPECT_EQ(s.verbose, c.verbose) << where.toStdString();
        EXPECT_EQ(s.timeoutsEnabled, c.timeouts) << where.toStdString();
        EXPECT_EQ(s.serviceMode, c.service) << where.toStdString();
        EXPECT_EQ(s.deleteLog, c.deleteLog) << where.toStdString();
    }
}

using StartUp = MainWindowFixture;

TEST_F(StartUp, FirstStartWritesTheRegistryAndBuildsTheWindow)
{
    Start();
    cRegistry registry(registryFile);
    registry.SetAppDefs(main->AppDefs);
    EXPECT_EQ(registry.ReadCommonValue(QStringLiteral("CommTimeout")), QStringLiteral("20000"));
    EXPECT_EQ(registry.ConnectionCount(), 1) << "the default connection is stored";
    EXPECT_EQ(main->ctrlCommTimeOut->interval(), 20000);
    EXPECT_EQ(main->Error.Caption, QStringLiteral("ardel tofrA"));
    EXPECT_EQ(main->ViewState, 0);
    EXPECT_EQ(main->PendingCommand, 0);
    EXPECT_TRUE(main->bTimeoutsEnabled);
    // The fixture's default screen is wider than 1024, so the window keeps the 1024 by 740 size
    // given here.
    EXPECT_EQ(main->size(), QSize(1024, 740)) << "a screen wider than 1024 centres the window";

    QStatusBar* bar = main->findChild<QStatusBar*>(QStringLiteral("ctrlStaMainBar"));
    ASSERT_NE(bar, nullptr);
    // These are lower bounds on the panels' size hints. The panels may grow, but none may be
    // narrower than these widths.
    const int widths[8] = {25, 60, 190, 135, 25, 225, 100, 50};
    for (int i = 0; i < 8; ++i)
        EXPECT_GE(main->StatusPanel(i)->minimumSizeHint().width(), widths[i]) << "panel " << i << " at least the form's width";
    for (const char* menu : {"mMainFile", "mMainConnection", "mMainSettings", "mMainHelp", "mMainLanguage"})
        EXPECT_NE(main->findChild<QMenu*>(QLatin1String(menu)), nullptr) << menu;
    for (const char* frame : {"cfAdminConfig", "cfBookmark", "cfMonitorMode", "cfSensorConfig", "cfFrontendConf",
                              "cfImgDefinition", "cfIOConfig", "cfProg", "cf2DView", "cf3DView", "cfIOMonitor"})
        EXPECT_NE(main->findChild<QWidget*>(QLatin1String(frame)), nullptr) << frame;
    EXPECT_EQ(main->findChild<QWidget*>(QStringLiteral("cfMonitorMode"))->geometry(), QRect(312, 415, 695, 189));
    EXPECT_EQ(main->findChild<QWidget*>(QStringLiteral("cf2DView"))->geometry(), QRect(312, 42, 498, 370));
    EXPECT_EQ(main->mMainLanguage->actions().size(), 2) << "English and German";
    EXPECT_TRUE(dialogs.Messages().empty());
}

TEST_F(StartUp, TheStatusPanelsKeepTheirWidthsAndTheLastHasTheRestOfTheBar)
{
    Start();
    main->show();
    const int widths[8] = {25, 60, 190, 135, 25, 225, 100, 50};
    // A panel shows its text whole when it has not cut the text short and its content area is at
    // least as wide as the text measured in its own font.
    auto shownWhole = [](const QLabel* panel) {
        return !static_cast<const StatusBarPanel*>(panel)->IsElided()
            && panel->contentsRect().width() >= panel->fontMetrics().horizontalAdvance(panel->text());
    };
    // Each language is checked with the widest status texts it may show, under each operation
    // message together with the connection state that comes with it.
    for (const int language : {9, 7}) {
        ASSERT_EQ(main->LoadLanguageLibrary(language, false), language);
        main->ApplyLanguageTexts();
        main->UIControl.SetStatusText(2, QStringLiteral("[Line 4 sensor]"));
        main->UIControl.SetStatusText(6, QStringLiteral("VQS510KL  [Ver.140]"));
        main->UIControl.SetStatusText(3, main->LanguageRes->GetLanguageText(4207) + QStringLiteral(" Default"));
        // The longest frame time the front end gives, 108.3 ms.
        main->UIControl.SetStatusText(4, main->Data.FrameTimeCaption + QStringLiteral("108 ms"));
        // The running-operation messages with the connection state they come with.
        const std::pair<int, bool> moments[] = {{0, false}, {3615, false}, {3616, true}, {3619, true}};
        for (const auto& [hint, connected] : moments) {
            main->UIControl.SetStatusHint(hint);
            main->UIControl.SetConnectionState(connected);
            QCoreApplication::processEvents();
            const std::string where = "language " + std::to_string(language) + ", message " + std::to_string(hint);
            for (int i = 0; i < 8; ++i)
                EXPECT_GE(main->StatusPanel(i)->width(), widths[i]) << where << ", panel " << i;
            for (const int i : {1, 2, 3, 5, 7})
                EXPECT_TRUE(shownWhole(main->StatusPanel(i)))
                    << where << ", panel " << i << ": " << main->StatusPanel(i)->text().toStdString();
            // Panel 6 holds the operation message and must stay exactly 100 wide whatever the
            // message says, so no message can push the other panels around.
            EXPECT_EQ(main->StatusPanel(6)->width(), widths[6]) << where << ": the message keeps its panel";
        }
    }

    // A message longer than its panel (a language library's text of a
    // running operation that says more than the panel holds) ends in "..."
    // and shows whole in its tool tip; a wider window gives its room to the
    // last panel alone.
    main->UIControl.SetStatusHint(3604);
    QCoreApplication::processEvents();
    auto* running = static_cast<StatusBarPanel*>(main->StatusPanel(6));
    // Message 3604 must be longer than the panel, so the panel is expected to cut it short. Its
    // tool tip must then show the full text.
    ASSERT_TRUE(running->IsElided());
    QHelpEvent help(QEvent::ToolTip, QPoint(5, 5), running->mapToGlobal(QPoint(5, 5)));
    QCoreApplication::sendEvent(running, &help);
    EXPECT_EQ(QToolTip::text(), running->text());
    QToolTip::hideText();
    // After the window is widened by 200, the message panel is still 100 wide and the last panel
    // is exactly 200 wider, so the extra room went to the last panel alone.
    const int last = main->StatusPanel(7)->width();
    main->resize(main->width() + 200, main->height());
    QCoreApplication::processEvents();
    EXPECT_EQ(running->width(), widths[6]);
    EXPECT_EQ(main->StatusPanel(7)->width(), last + 200) << "the last panel takes the rest of the bar";
}

TEST_F(StartUp, TheWindowTitleIsTheProgramsTitleAlone)
{
    Start();
    main->ApplyLanguageTexts();
    const QString title = main->windowTitle();
    // The title must start with default text 20010 followed by " - ". Because the application's
    // display name is just its plain name, nothing extra is appended to the title.
    EXPECT_TRUE(title.startsWith(main->DefaultRes->GetDefaultText(20010) + QStringLiteral(" - "))) << title.toStdString();
    // The desktop appends an application display name to every window title;
    // the program sets none of its own.
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), QCoreApplication::applicationName());
    EXPECT_EQ(ApplicationTitle(), main->AppDefs[0]) << "the application title is kept for the exception box";
}

// A screen exactly 1024 wide gives a window 731 high, placed at the origin rather than centred.
TEST_F(StartUp, ANarrowScreenPlacesTheWindowAtTheOrigin)
{
    system.width = 1024;
    system.height = 768;
    Start();
    EXPECT_EQ(main->size(), QSize(1024, 731));
    EXPECT_EQ(main->pos(), QPoint(0, 0));
}

// The bookmark is stored, and the window is then rebuilt so that its start reads the stored entry
// back.
TEST_F(StartUp, TheLastConnectionEnablesConnectAndNamesThePanel)
{
    Start();
    {
        cRegistry registry(registryFile);
        registry.SetAppDefs(main->AppDefs);
        T_Bookmark bookmark;
        bookmark.Name = QStringLiteral("A sensor with a rather long bookmark name");
        bookmark.IPAddress = QStringLiteral("127.0.0.2");
        bookmark.SubnetMask = QStringLiteral("255.0.0.0");
        bookmark.DHCP = QStringLiteral("OFF");
        bookmark.XMLRPCPort = QStringLiteral("8080");
        ASSERT_EQ(registry.WriteConnection(bookmark, true), 0);
        ASSERT_EQ(registry.WriteLastConnection(bookmark.Name), 0);
    }
    main.reset();
    Start();
    EXPECT_TRUE(main->ctrlBtnConnect->isEnabled());
    EXPECT_TRUE(main->mConnect->isEnabled());
    EXPECT_TRUE(main->cfBookmark->ctrlBtnConnect2->isEnabled());
    EXPECT_EQ(main->cfBookmark->CurrentConnection.IPAddress, QStringLiteral("127.0.0.2"));
    // The status panel shows the last connection's name in brackets, cut to 24 characters by
    // ShortenText.
    EXPECT_EQ(main->StatusPanel(2)->text(), QStringLiteral("[") + ShortenText(QStringLiteral("A sensor with a rather long bookmark name"), 24) + QStringLiteral("]"));
}

// Only debug or service keep the start log. "debug" followed by "log" does not, because the later
// "log" switch decides, as in the switch table above.
TEST_F(StartUp, TheLogOfTheStartIsKeptOnlyWithDebugOrService)
{
    struct Case {
        QStringList arguments;
        bool kept;
    } cases[] = {{{}, false}, {{"log"}, false}, {{"DEBUG"}, true}, {{"service"}, true}, {{"debug", "log"}, false}};
    for (const Case& c : cases) {
        Start(c.arguments);
        const QString log = main->LogFile->FileName();
        main.reset();
        QFile file(log);
        // The log is read only after the window has been destroyed, then removed so the next case
        // starts without it.
        const bool startLines = file.open(QIODevice::ReadOnly) && file.readAll().contains("Screen resolution detected");
        EXPECT_EQ(startLines, c.kept) << c.arguments.join(QLatin1Char(' ')).toStdString();
        QFile::remove(log);
    }
}

TEST_F(StartUp, ThePictureThreadsStartIsLogged)
{
    Start({QStringLiteral("debug")});
    // The thread is created directly, since worker threads are off in this fixture. With debug on,
    // its start must appear in the log.
    ASSERT_EQ(main->CreateImageThread(QThread::IdlePriority), 0);
    const QString log = main->LogFile->FileName();
    main.reset();
    QFile file(log);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains("-> Image transmisssion thread initialized"));
    file.close();
    QFile::remove(log);
}

TEST_F(StartUp, AStoreLineThatCannotBeReadStaysInTheStoreAndTheStartGoesOn)
{
    // The store holds one line whose value cannot be read back as a setting.
    const QByteArray typed = "velbor_20zodadedivu\\Typed=@Variant(\\0\\0\\0\\xb\\x7f\\xff\\xff\\xff)";
    ASSERT_TRUE(testsupport::WriteFileBytes(registryFile, "[Software]\n" + typed + "\n"));
    Start({QStringLiteral("debug")});
    // The start must not move the store aside or log a notice about the line, yet it still writes
    // the defaults. ReadKeyStoreText must then find that same line kept unchanged as the only kept
    // line.
    EXPECT_FALSE(QFileInfo::exists(registryFile + QStringLiteral(".unreadable"))) << "nothing is set aside";
    EXPECT_FALSE(testsupport::FileBytes(main->LogFile->FileName()).contains("kept as"));
    EXPECT_EQ(main->Registry.ConnectionCount(), 1) << "the defaults were written beside it";
    const platform::KeyStoreReading reading = platform::ReadKeyStoreText(testsupport::FileBytes(registryFile));
    ASSERT_EQ(reading.keptLines.size(), 1u);
    EXPECT_EQ(reading.keptLines[0].text, typed);
}

TEST_F(StartUp, TheServiceSwitchShowsTheDebugPanelAndTimeoutsSwitchesOffTheWatchdog)
{
    Start({QStringLiteral("service"), QStringLiteral("-Timeouts")});
    EXPECT_FALSE(main->ctrlPanDebug->isHidden());
    EXPECT_FALSE(main->bTimeoutsEnabled);
    // A click on the panel's buttons reaches them: nothing lies over them.
    main->show();
    // childAt at each button's centre must return the button itself, so no other widget of the
    // panel's area lies on top of it.
    QWidget* area = main->ctrlPanDebug->parentWidget();
    for (QToolButton* button : {main->ctrlBtnTestImage, main->ctrlBtnLogOutputs}) {
        const QPoint centre = button->mapTo(area, button->rect().center());
        QWidget* reached = area->childAt(centre);
        EXPECT_EQ(reached, button) << button->objectName().toStdString() << " lies under "
                                   << (reached ? reached->objectName().toStdString() : std::string("nothing"));
    }
}

TEST_F(StartUp, ANonNumericTuningValueEndsTheStart)
{
    Start();
    main.reset();
    QSettings store(registryFile, QSettings::IniFormat);
    // Every key ending in RecalibPercentage gets a value that is not a number, whichever section
    // it is in.
    for (const QString& key : store.allKeys())
        if (key.endsWith(QLatin1String("/RecalibPercentage")))
            store.setValue(key, QStringLiteral("twenty"));
    store.sync();
    // The start must then throw, rather than carry on with a value it cannot convert.
    EXPECT_THROW(Start(), std::runtime_error);
}

TEST_F(StartUp, ASmallScreenIsAnErrorThatEndsTheProgram)
{
    system.width = 800;
    system.height = 600;
    // The window is built directly instead of through Start, because Start clears the boxes and
    // the error box shown during construction would be lost.
    main = std::make_unique<VizMain>(Options());
    const auto boxes = dialogs.Messages();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].icon, platform::BoxIcon::Error);
}

// A fatal start ends the process; the box's text goes to stderr for the check.
void StartWithoutLibraries()
{
    // Runs in the death test's child process. Each box's caption and text, joined by "|", go to
    // stderr, which EXPECT_EXIT matches against its pattern.
    platform::ScriptedDialogService boxes;
    boxes.SetOnMessage([](const platform::MessageBoxRequest& box) {
        std::cerr << box.caption.toStdString() << "|" << box.text.toStdString() << std::endl;
    });
    platform::SetDialogService(&boxes);
    VizMainOptions options;
    options.libraryFolder = testsupport::FreshFolder(QStringLiteral("nolib")) + QStringLiteral("/");
    options.startWorkerThreads = false;
    // The library folder is a fresh empty one, so building the window must fail on the first
    // library it needs and end the process with code 1.
    VizMain window(options);
}

TEST(StartUpDeathTest, MissingLibrariesAreFatal)
{
    // With the threadsafe style, gtest runs the test binary again to execute this death test in a
    // clean child process.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(StartWithoutLibraries(), ::testing::ExitedWithCode(1),
                "Fatal Error\\|Fatal Error : Unable to create default ressource object \\[VQScmndef.dll\\]");
}

// The real program is started with debug, so it writes the start-up log that the wait below looks
// for.
TEST(SecondInstance, IsRefusedWhileTheFirstRuns)
{
    platform::ScriptedDialogService dialogs;
    platform::SetDialogService(&dialogs);
    QProcess first;
    first.setProgram(testsupport::BinFolder() + QStringLiteral("/tofra"));
    first.setArguments({QStringLiteral("debug")});
    first.start();
    ASSERT_TRUE(first.waitForStarted());
    platform::SingleInstanceLock probe(QStringLiteral("DUDURE-probe"));
    // The first instance has its lock once it writes its start-up log.
    bool started = testsupport::WaitFor([&] {
        const QString log = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
            + QStringLiteral("/velbor zodadedivu/ardel tofrA/tofra.log");
        QFile file(log);
        return file.open(QIODevice::ReadOnly) && file.readAll().contains("MainForm successfully initialized");
    }, 60000);
    ASSERT_TRUE(started);

    // A lock under the program's own name must be refused while the first instance runs. The
    // refusal shows exactly one error box with the text and caption checked below.
    platform::SingleInstanceLock second(QStringLiteral("DUDURE"));
    EXPECT_FALSE(AcquireSingleInstance(second));
    const auto boxes = dialogs.Messages();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, QStringLiteral("Program is already running !"));
    EXPECT_EQ(boxes[0].caption, QStringLiteral("Application Error"));
    EXPECT_EQ(first.state(), QProcess::Running) << "the first instance is not disturbed";

    first.kill();
    first.waitForFinished();
    // Once the first process is killed and has ended, the same lock object must become free to
    // acquire.
    EXPECT_TRUE(testsupport::WaitFor([&] { return second.TryAcquire(); })) << "the lock is free once it ended";
    platform::SetDialogService(nullptr);
}

} // namespace
