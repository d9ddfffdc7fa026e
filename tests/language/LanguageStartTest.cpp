// Which language the program starts in when the stored one is missing or its
// library cannot be read, and that the menu and the help follow the library
// that is in use.

#include "../mainwindow/MainWindowFixture.h"
#include "LanguageTextCheck.h"

#include "ProcessStarter.h"
#include "QtCatalogue.h"
#include "cMisc.h"

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>

#include <iostream>

using namespace languagetest;

namespace {

// A window built without a sensor connection, with help launches recorded instead of started.
class LanguageStart : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        platform::SetProcessStarter(&starter);
    }

    void TearDown() override
    {
        MainWindowFixture::TearDown();
        platform::SetProcessStarter(nullptr);
    }

    // The stored choice, written as a language switch writes it.
    void StoreLanguage(int id)
    {
        // The choice is stored by a real window, which SelectLanguage must accept with 0. The
        // window is then destroyed, so StartIn reads the stored choice anew.
        Start();
        ASSERT_EQ(main->Languages.SelectLanguage(id), 0);
        main.reset();
    }

    void StartIn(const QString& folder)
    {
        // The "debug" option is kept, and only the library folder is replaced by the row's folder.
        VizMainOptions options = Options({QStringLiteral("debug")});
        options.libraryFolder = folder;
        main = std::make_unique<VizMain>(options);
        // A request to end the application is counted instead of ending the test process.
        main->TerminateApplication = [this] { ++terminateRequests; };
    }

    // The language the help launcher is started with.
    QString HelpLanguage()
    {
        main->mSDHelp->trigger();
        const auto started = starter.Started();
        return started.empty() ? QString() : started.back().arguments.value(0);
    }

    platform::RecordingProcessStarter starter;
};

// The first list of each folder holds libraries that load, and the second holds copies that cannot
// be read. The rows cover these cases: a stored 5 that is missing falls to English (9) with a
// warning; without English, German is taken; a damaged chosen library is still selected but leaves
// the menus without texts.
TEST_F(LanguageStart, TheLibraryInUseIsTheSelectedLanguageTheMenuAndTheHelp)
{
    const QString english = QStringLiteral("09");
    const QString german = QStringLiteral("07");
    struct Case {
        const char* what;
        T_LibraryFolder libraries;
        int stored;
        int selected;
        const char* box; // the warning's text ends so; null: no box
        const char* log;
        bool textsRead;
    } cases[] = {
        {"the stored language", {{english, german}}, 7, 7, nullptr, "-> Language DLL [07] has been loaded", true},
        {"a stored language that is missing gives English", {{english, german}}, 5, 9,
         "using the default language ENGLISH !", "-> The adjusted language is not available", true},
        {"without English the first language that loads", {{german}, {QStringLiteral("03")}}, 5, 7,
         "using the available language [07]", "-> Neither the adjusted language nor the default languages", true},
        {"a stored language that cannot be read runs without texts", {{english}, {german}}, 7, 7, nullptr, nullptr,
         false},
        {"an English that cannot be read runs without texts", {{german}, {english}}, 5, 9, nullptr,
         "-> The requested language is not available AND there has an error occured while creating a ressource "
         "object for the default language [09]",
         false},
    };
    for (const Case& c : cases) {
        StoreLanguage(c.stored);
        StartIn(MakeLibraryFolder(c.libraries));
        main->show();
        EXPECT_EQ(main->Languages.SelectedLanguage(), c.selected) << c.what;
        EXPECT_EQ(CheckedLanguages(*main), QList<int>{c.selected}) << c.what;
        // The registry ends up with the language selected, not the one stored; for example, row
        // two stores 5 and reads back 9.
        EXPECT_EQ(main->Registry.ReadUserLanguage(), c.selected) << c.what;
        // TwoHexDigits(7) gives "07", the same form the help launcher test expects.
        EXPECT_EQ(HelpLanguage(), QStringLiteral("VOZuzo") + TwoHexDigits(c.selected)) << c.what;
        // An empty title on the main file menu is the sign that no texts were read.
        EXPECT_EQ(main->mMainFile->title().isEmpty(), !c.textsRead) << c.what;
        const auto boxes = dialogs.Messages();
        if (c.box) {
            ASSERT_EQ(boxes.size(), 1u) << c.what;
            EXPECT_TRUE(boxes[0].text.endsWith(QLatin1String(c.box))) << c.what << ": " << boxes[0].text.toStdString();
            EXPECT_EQ(boxes[0].icon, platform::BoxIcon::Warning) << c.what;
            // The warning has no owner window and uses the error caption.
            EXPECT_EQ(boxes[0].owner, nullptr) << c.what;
            EXPECT_EQ(boxes[0].caption, main->Error.Caption) << c.what;
        } else {
            EXPECT_TRUE(boxes.empty()) << c.what;
        }
        // The log path is taken before the window is destroyed, because the file is read only
        // after that.
        const QString log = main->LogFile->FileName();
        main.reset();
        QFile file(log);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << c.what;
        if (c.log) {
            EXPECT_TRUE(file.readAll().contains(c.log)) << c.what;
        }
        file.close();
        // The log is removed and the dialogs cleared, so the next row starts with no file and no
        // boxes.
        QFile::remove(log);
        dialogs.Clear();
    }
}

// The start ends the process; the box goes to stderr for the check.
void StartWithoutReadableLanguage(const QString& folder)
{
    // Each box is printed to stderr, prefixed with "error|" for error boxes, so the death test's
    // pattern can match it from the child process.
    platform::ScriptedDialogService boxes;
    boxes.SetOnMessage([](const platform::MessageBoxRequest& box) {
        std::cerr << (box.icon == platform::BoxIcon::Error ? "error|" : "other|") << box.text.toStdString()
                  << std::endl;
    });
    platform::SetDialogService(&boxes);
    VizMainOptions options;
    options.libraryFolder = folder;
    // A fresh registry file, so no stored choice steers the start.
    options.registryFile = testsupport::FreshFolder(QStringLiteral("dead-registry")) + QStringLiteral("/store.ini");
    options.startWorkerThreads = false;
    // Building the window ends the process, so nothing after this line runs.
    VizMain window(options);
}

TEST(LanguageStartDeathTest, NoLanguageThatLoadsEndsTheProgram)
{
    // The threadsafe style runs the test afresh in the child process instead of forking the
    // running one.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // No library that loads, and a damaged German copy.
    const QString folder = MakeLibraryFolder({{}, {QStringLiteral("07")}});
    // The child must exit with code 1 and print the error box. "\\|" makes the pipe a literal in
    // the pattern.
    EXPECT_EXIT(StartWithoutReadableLanguage(folder), ::testing::ExitedWithCode(1),
                "error\\|No language DLLs are available or all existing library files are corrupted. The "
                "application could not be started !");
}

} // namespace

// The system's own buttons and dialog labels speak the program's language,
// from the start and after each switch.
TEST_F(LanguageStart, QtsOwnTextsFollowTheProgramsLanguage)
{
    constexpr int kGerman = 7;
    constexpr int kEnglish = 9;
    // A new box is built on each call, so its Cancel text shows the translation installed at that
    // moment.
    auto cancelButton = [] {
        QMessageBox box;
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        return box.button(QMessageBox::Cancel)->text();
    };
    auto lookIn = [] { return QCoreApplication::translate("QFileDialog", "Look in:"); };
    StoreLanguage(kGerman);
    Start();
    main->show();
    // The German catalogue is installed at start, before any switch.
    EXPECT_EQ(cancelButton(), QStringLiteral("Abbrechen"));
    EXPECT_EQ(lookIn(), QStringLiteral("Suchen in:"));
    ClickLanguage(*main, kEnglish);
    EXPECT_EQ(cancelButton(), QStringLiteral("Cancel")) << "English has no catalogue: Qt's own texts";
    EXPECT_EQ(lookIn(), QStringLiteral("Look in:"));
    ClickLanguage(*main, kGerman);
    EXPECT_EQ(cancelButton(), QStringLiteral("Abbrechen"));
    main.reset();
    EXPECT_EQ(cancelButton(), QStringLiteral("Cancel")) << "the catalogue goes with the window";
}

TEST(QtCatalogueNames, KnownLanguagesHaveACatalogueAndOthersNone)
{
    // Catalogue names follow the language id: 0x07 gives qtbase_de and 0x0C gives qtbase_fr.
    // English has none, since those are Qt's own texts.
    EXPECT_EQ(QtCatalogueName(0x07), QStringLiteral("qtbase_de"));
    EXPECT_EQ(QtCatalogueName(0x0C), QStringLiteral("qtbase_fr"));
    EXPECT_TRUE(QtCatalogueName(0x09).isEmpty()) << "English is Qt's own";
    QtCatalogue catalogue;
    // Use returns false for an id without a catalogue instead of failing loudly.
    EXPECT_FALSE(catalogue.Use(0x7F)) << "a missing catalogue falls back silently";
}
