// The language switch from the menu of a started main window with all its
// pages and dialogs: every text the table names, the composed and
// mode-dependent texts, the menu itself and the libraries that fail.

#include "../mainwindow/MainWindowFixture.h"
#include "LanguageTextCheck.h"

#include "ElidingLabel.h"
#include "WinMain.h"
#include "cMisc.h"
#include "f2DView.h"
#include "fAbout.h"
#include "fAdminConfig.h"
#include "fBookmark.h"
#include "fIOConfig.h"
#include "fSensorConfig.h"
#include "fStartHint.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include <functional>
#include <memory>

using namespace languagetest;

namespace {

// Language identifiers match the hex suffix of the library files made in SetUp: 7 is 07, 9 is 09,
// 10 is 0A (the names-only library) and 11 is 0B (the damaged one).
constexpr int kGerman = 7;
constexpr int kEnglish = 9;
constexpr int kNamesOnly = 10;
constexpr int kDamaged = 11;

// Each test gets a started main window whose library folder holds two full libraries, a sparse
// one, a damaged one and two name-pattern files, plus the full libraries loaded on their own to
// read the expected texts from.
class LanguageSwitch : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        // The folder gets 09 and 07 built, 0B damaged, 0A with the language names alone, and
        // VQSlng00.dll and VQSlngFF.dll only matching the name pattern; the menu test expects FF
        // (255) offered and 00 left out.
        folder = MakeLibraryFolder({{QStringLiteral("09"), QStringLiteral("07")},
                                    {QStringLiteral("0B")},
                                    true,
                                    {QStringLiteral("VQSlng00.dll"), QStringLiteral("VQSlngFF.dll")}});
        // English and German are read from the build's library folder, while the names-only
        // library exists only in the test folder, so it is read from there.
        const QString built = testsupport::BinFolder() + QStringLiteral("/lib/");
        english = std::make_unique<cRessource>(QStringLiteral("VQSlng09.dll"), nullptr, built);
        german = std::make_unique<cRessource>(QStringLiteral("VQSlng07.dll"), nullptr, built);
        namesOnly = std::make_unique<cRessource>(QStringLiteral("VQSlng0A.dll"), nullptr, folder);
        VizMainOptions options = Options();
        options.libraryFolder = folder;
        main = std::make_unique<VizMain>(options);
        main->TerminateApplication = [this] { ++terminateRequests; };
        // The dialogs are built as the program's start builds them.
        RunSplashSequence(*main, false);
        main->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(main.get()));
        // Messages from the start are dropped so that each test's check of dialogs.Messages() sees
        // only what its own clicks bring.
        dialogs.Clear();
    }

    // German's library for 7 and English's for any other id; the tests pass only 7 and 9.
    const cRessource& Library(int id) const { return id == kGerman ? *german : *english; }

    QString folder;
    std::unique_ptr<cRessource> english;
    std::unique_ptr<cRessource> german;
    std::unique_ptr<cRessource> namesOnly;
};

// Starts in English, then German, English and German again, so each language is applied over the
// other's texts and not only over the start's; each switch must also check just its own item and
// store the choice.
TEST_F(LanguageSwitch, EveryControlOfTheTableShowsTheChosenLanguage)
{
    ExpectEveryRowShows(*main, *english, true, "at start");
    for (const int id : {kGerman, kEnglish, kGerman}) {
        ClickLanguage(*main, id);
        const std::string where = "language " + std::to_string(id);
        ExpectEveryRowShows(*main, Library(id), true, where);
        EXPECT_EQ(CheckedLanguages(*main), QList<int>{id}) << where;
        EXPECT_EQ(main->Languages.SelectedLanguage(), id) << where;
        EXPECT_EQ(main->Registry.ReadUserLanguage(), id) << where << ": the choice is stored";
    }
    EXPECT_TRUE(dialogs.Messages().empty());
}

// With no language texts, composed texts keep only their fixed parts: the trigger label's "* " +
// text + " *" becomes "*  *" with two spaces, and the about version is " : " followed by the
// version.
TEST_F(LanguageSwitch, ALibraryWithoutTheTextsLeavesOnlyTheSuffixes)
{
    ClickLanguage(*main, kNamesOnly);
    ExpectEveryRowShows(*main, *namesOnly, false, "names only");
    EXPECT_EQ(main->mMainIPAddress->text(), QStringLiteral(" ..."));
    EXPECT_EQ(main->ctrlLblTriggerWaitMsg->text(), QStringLiteral("*  *"));
    EXPECT_EQ(main->cfBookmark->ctrlGrdBookmarks->item(0, 0)->text(), QStringLiteral(" "));
    EXPECT_EQ(main->About->ctrlLblVersion->text(), QStringLiteral(" : ") + main->ProgramVersionText);
    // The menu names the languages in the words of the library now in use.
    for (const int id : {kGerman, kEnglish})
        EXPECT_EQ(LanguageItem(*main, id)->text(), namesOnly->GetString(id)) << id;
    EXPECT_EQ(CheckedLanguages(*main), QList<int>{kNamesOnly});
}

TEST_F(LanguageSwitch, TheMenuOffersTheLanguages1To255AndChecksTheCurrentOne)
{
    // 00 is no language; FF (255) is the last one.
    EXPECT_EQ(MenuLanguages(*main), (QList<int>{kGerman, kEnglish, kNamesOnly, kDamaged, 255}));
    EXPECT_EQ(CheckedLanguages(*main), QList<int>{kEnglish});
    // Item texts come from the library in use: the German item reads English's text for id 7.
    EXPECT_EQ(LanguageItem(*main, kGerman)->text(), english->GetString(kGerman));
    EXPECT_TRUE(main->mSDHelp->isEnabled()) << "help is enabled with the language";
}

// The switch rebuilds the menu from inside the clicked item's triggered signal, so the old item
// must stay alive until that signal returns and go later; QPointer turns null once it is deleted.
TEST_F(LanguageSwitch, TheClickedItemOutlivesItsOwnClick)
{
    QPointer<QAction> clicked = LanguageItem(*main, kGerman);
    bool aliveAfterTheSwitch = false;
    // Connected after the switch's own handler: runs once the switch is done.
    QObject::connect(clicked, &QAction::triggered, main.get(), [&] { aliveAfterTheSwitch = !clicked.isNull(); });
    ClickLanguage(*main, kGerman);
    EXPECT_TRUE(aliveAfterTheSwitch);
    EXPECT_EQ(CheckedLanguages(*main), QList<int>{kGerman});
    EXPECT_EQ(LanguageItem(*main, kEnglish)->text(), german->GetString(kEnglish)) << "the menu is built anew";
    // The old item goes with the deferred deletions of the event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(clicked.isNull());
}

// Switching to German first makes a fallback visible: had the failed switch gone back to English,
// the rows, the check and the stored choice would all differ.
TEST_F(LanguageSwitch, ALibraryThatCannotBeReadKeepsTheShownLanguage)
{
    ClickLanguage(*main, kGerman);
    dialogs.Clear();
    // 0B is in the folder but cannot be read, so exactly one warning owned by the main window must
    // come and nothing else may change.
    ClickLanguage(*main, kDamaged);
    const auto boxes = dialogs.Messages();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, QStringLiteral("Error while loading requested language, using existed "));
    EXPECT_EQ(boxes[0].caption, QStringLiteral("SD"));
    EXPECT_EQ(boxes[0].icon, platform::BoxIcon::Warning);
    EXPECT_EQ(boxes[0].owner, main.get());
    ExpectEveryRowShows(*main, *german, true, "after the failed switch");
    EXPECT_EQ(CheckedLanguages(*main), QList<int>{kGerman}) << "the menu shows the language still in use";
    EXPECT_EQ(main->Languages.SelectedLanguage(), kGerman);
    EXPECT_EQ(main->Registry.ReadUserLanguage(), kGerman);
}

// Overwriting a button's text by hand shows that clicking the language already checked still
// applies all its texts, here English's text 1102.
TEST_F(LanguageSwitch, ClickingTheCurrentLanguageAppliesItsTextsAgain)
{
    main->ctrlBtnNavNext->setText(QStringLiteral("stale"));
    ClickLanguage(*main, kEnglish);
    EXPECT_EQ(main->ctrlBtnNavNext->text(), english->GetString(1102));
    EXPECT_EQ(CheckedLanguages(*main), QList<int>{kEnglish}) << "a click on the checked item leaves it checked";
}

// d is the default library, whose texts do not change with the language, and t the chosen
// language's library; each case composes from both what the switch should have written.
TEST_F(LanguageSwitch, ComposedTextsFollowTheLanguage)
{
    const cRessource& d = *main->DefaultRes;
    const QString version = main->ProgramVersionText;
    for (const int id : {kGerman, kEnglish}) {
        ClickLanguage(*main, id);
        const cRessource& t = Library(id);
        VizAbout& about = *main->About;
        struct Case {
            const char* what;
            QString shown;
            QString expected;
        } cases[] = {
            {"window title", main->windowTitle(),
             d.GetString(20010) + " - " + t.GetString(3207) + " " + d.GetString(20025) + " - " + t.GetString(3202) + " "
                 + version + " - " + d.GetString(20001)},
            {"connect item while not connected", main->mConnect->text(), t.GetString(1022)},
            {"help item", main->mSDHelp->text(), d.GetString(20020) + " - " + t.GetString(1060)},
            {"about item", main->mMainAbout->text(), t.GetString(1062) + " " + d.GetString(20020) + " ..."},
            {"trigger wait label", main->ctrlLblTriggerWaitMsg->text(), "* " + t.GetString(2409) + " *"},
            {"monitor message", main->ctrlLabMonMessage->text(), t.GetResultText(-7004)},
            {"info button", main->ctrlBtnInfo->text(), t.GetString(2811) + " ..."},
            {"connection panel", main->StatusPanel(1)->text(), t.GetString(4203)},
            {"bookmark grid title", main->cfBookmark->ctrlGrdBookmarks->item(0, 0)->text(), " " + t.GetString(3009)},
            {"about program name", about.ctrlLblAppName->text(), main->Error.Caption},
            {"about version", about.ctrlLblVersion->text(), t.GetString(3202) + " : " + version},
            {"about build", about.ctrlLblBuild->text(), "(" + t.GetString(3203) + " : " + main->BuildNumberText + ")"},
            {"about article", about.ctrlLblArticleNo->text(), t.GetString(3206) + " : " + d.GetString(20025)},
            {"about web address", about.ctrlLblURL->text(), d.GetString(20026)},
            {"start hint caption", main->StartHint->windowTitle(), main->Error.Caption},
            {"upload button", main->cfAdminConfig->ctrlBtnUpload->text(), WrapLines(t.GetString(2604), 16)},
            {"download button", main->cfAdminConfig->ctrlBtnDownload->text(), WrapLines(t.GetString(2605), 16)},
            {"frame time caption", main->Data.FrameTimeCaption, t.GetString(1832) + " : "},
            {"task product caption", main->UIControl.TaskProductCaption, t.GetString(4208)},
            {"monitor product caption", main->UIControl.MonitorProductCaption, t.GetString(4207)},
            {"connected text", main->UIControl.ConnectedText, t.GetString(4202)},
            {"logic name of mode 3", main->cfIOConfig->LogicNames[3], t.GetString(3713)},
            {"product dialog caption", main->cfAdminConfig->InputCaption, t.GetString(2610)},
            {"language name of German", main->Languages.Entry(kGerman).name, t.GetString(kGerman)},
            // Read as the user meets them: a tab, a hint, a menu of the menu bar.
            {"sensor page's first tab", main->cfSensorConfig->findChild<QTabWidget*>()->tabText(0), t.GetString(2701)},
            {"connect button's hint", main->ctrlBtnConnect->toolTip(), t.GetString(2500)},
            {"first menu of the bar", main->menuBar()->actions().value(0)->text(), t.GetString(1000)},
        };
        for (const Case& c : cases)
            EXPECT_EQ(c.shown.toStdString(), c.expected.toStdString()) << "language " << id << ", " << c.what;
        // WrapLines with 16 must break the upload text so that no line is longer than 16
        // characters.
        for (const QString& line : main->cfAdminConfig->ctrlBtnUpload->text().split(QLatin1Char('\n')))
            EXPECT_LE(line.size(), 16) << line.toStdString();
        // The dialog is shown so its positions are those on screen; right() is x + width - 1, so a
        // version label at x 10 and 100 wide ends at 109 and the build label must start at 116.
        about.show();
        EXPECT_EQ(about.ctrlLblBuild->x(), about.ctrlLblVersion->geometry().right() + 1 + 6)
            << "the build number follows the version as the form shows";
        about.hide();
        // Each of the three region-mode combo boxes must hold just the texts 2115 and 2116, and
        // still only two items after the second switch.
        for (const char* name : {"ctrlCmbMultiROI_1", "ctrlCmbMultiROI_1A", "ctrlCmbMultiROI_2"}) {
            const auto* combo = main->cfIOConfig->findChild<QComboBox*>(QLatin1String(name));
            ASSERT_NE(combo, nullptr) << name;
            ASSERT_EQ(combo->count(), 2) << name;
            EXPECT_EQ(combo->itemText(0), t.GetString(2115)) << name;
            EXPECT_EQ(combo->itemText(1), t.GetString(2116)) << name;
        }
    }
}

// With the monitor's mode and its info panel open, the invalid-pixel legend depends on the
// visualization mode: mode 0 has no caption and texts 1618/1619, modes 1 and 2 the caption 1613
// with " :" and their own pairs.
TEST_F(LanguageSwitch, TheInfoButtonAndTheLegendKeepTheirModes)
{
    main->UIControl.SetUiMode(1);
    main->OpenInfoPanel();
    struct Legend {
        int mode;
        QString caption; // language text id 1613 with " :", or empty
        int minText;
        int maxText;
    };
    for (const int id : {kGerman, kEnglish}) {
        const cRessource& t = Library(id);
        const Legend legends[] = {
            {0, QString(), 1618, 1619},
            {1, t.GetString(1613) + " :", 1616, 1617},
            {2, t.GetString(1613) + " :", 1614, 1615},
        };
        // The mode is set before each click, so the switch has to read the current mode to pick
        // the legend.
        for (const Legend& legend : legends) {
            main->UIControl.SetVisualizationMode(legend.mode);
            ClickLanguage(*main, id);
            const std::string where = "language " + std::to_string(id) + ", mode " + std::to_string(legend.mode);
            EXPECT_EQ(main->cf2DView->ctrlLabInvalidPixels->text(), legend.caption) << where;
            EXPECT_EQ(main->cf2DView->ctrlLabInvalid_Min->text(), t.GetString(legend.minText)) << where;
            EXPECT_EQ(main->cf2DView->ctrlLabInvalid_Max->text(), t.GetString(legend.maxText)) << where;
            // With OpenInfoPanel the caption is text 2810, not the 2811 that
            // ComposedTextsFollowTheLanguage expects.
            EXPECT_EQ(main->ctrlBtnInfo->text(), t.GetString(2810) + " ...") << where << ": the open panel's caption";
            EXPECT_EQ(main->ctrlMemoHint->toPlainText(), t.GetString(2801)) << where << ": the monitor's hint";
        }
    }
}

// In UI mode 3 with status hint 3619, status panel 6 must read " " + text + " ..." in the new
// language, and both unit labels follow Data.Unit: 1 shows text 1712, 0 shows text 1510.
TEST_F(LanguageSwitch, TheRunningOperationMessageAndTheUnitLabelsSpeakTheNewLanguage)
{
    main->UIControl.SetUiMode(3);
    main->UIControl.SetStatusHint(3619);
    const struct {
        int unit;
        int unitText; // what both unit labels of the 2D view show
    } units[] = {{1, 1712}, {0, 1510}, {1, 1712}};
    for (const auto& u : units) {
        main->Data.Unit = static_cast<std::uint8_t>(u.unit);
        for (const int id : {kGerman, kEnglish}) {
            ClickLanguage(*main, id);
            const cRessource& t = Library(id);
            const std::string where = "language " + std::to_string(id) + ", unit " + std::to_string(u.unit);
            EXPECT_EQ(main->StatusPanel(6)->text(), " " + t.GetString(3619) + " ...") << where;
            EXPECT_EQ(main->cf2DView->ctrlLbl1_mm->text(), t.GetString(u.unitText)) << where;
            EXPECT_EQ(main->cf2DView->ctrlLbl2_mm->text(), t.GetString(u.unitText)) << where;
        }
    }
}

} // namespace
