// The language switch as a user meets it: connected to the simulated sensor,
// on every task page, switched to German from the menu and back; the next
// start in the language chosen last, and the help in that language.

#include "../mainwindow/ConnectedWindowFixture.h"
#include "LanguageTextCheck.h"

#include "../live/LiveTestKit.h"
#include "../pages/PageTestKit.h"
#include "CommitTimer.h"
#include "FrontendTiming.h"
#include "ProcessStarter.h"
#include "UpDownButtons.h"
#include "fFrontendConf.h"
#include "fIOConfig.h"
#include "fMonitorMode.h"
#include "fProg.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTreeWidget>

#include <functional>

using namespace languagetest;

namespace {

// Language ids as the menu items carry them in their data; the library file names below embed the
// same numbers as two digits, "07" and "09".
constexpr int kGerman = 7;
constexpr int kEnglish = 9;

// A window connected to the simulated sensor, with both language libraries opened from the build
// folder so the tests can compare what is shown with each library's strings.
class LanguageEndToEnd : public ConnectedWindowFixture {
protected:
    void SetUp() override
    {
        ConnectedWindowFixture::SetUp();
        // Help launches go to the recorder instead of starting a process; HelpLanguage reads them
        // back.
        platform::SetProcessStarter(&starter);
        const QString built = testsupport::BinFolder() + QStringLiteral("/lib/");
        // These resource objects are independent of the language the window has loaded, so the
        // expected texts come from the library files and not from the window under test.
        english = std::make_unique<cRessource>(QStringLiteral("VQSlng09.dll"), nullptr, built);
        german = std::make_unique<cRessource>(QStringLiteral("VQSlng07.dll"), nullptr, built);
        StartSensor();
        StartWindow(true, true);
    }

    void TearDown() override
    {
        // The starter is reset only after the base teardown, so that teardown still runs with the
        // recorder in place.
        ConnectedWindowFixture::TearDown();
        platform::SetProcessStarter(nullptr);
    }

    // Every id other than kGerman maps to the English library.
    const cRessource& Library(int id) const { return id == kGerman ? *german : *english; }

    // The hint of the info panel for a view.
    static int HintOf(int view) { return view == 8 ? 2808 : 2800 + view; }

    // Switches from the menu and checks what the user sees in the view.
    void SwitchAndCheck(int id, const std::string& where)
    {
        // The view is read after the click; the checks below depend on it: 1 monitor, 3 overview,
        // 4 program, 5 front end.
        ClickLanguage(*main, id);
        const cRessource& t = Library(id);
        const int view = main->ViewState;
        // Passing true makes an empty library string a failure, so a row cannot pass by showing
        // nothing in both places.
        ExpectEveryRowShows(*main, t, true, where);
        // Exactly one language item may be checked after a switch.
        EXPECT_EQ(CheckedLanguages(*main), QList<int>{id}) << where;
        EXPECT_EQ(Panel(1), t.GetString(4202)) << where;
        // Text 1023 is what the connect item must read while a sensor is connected.
        EXPECT_EQ(main->mConnect->text(), t.GetString(1023)) << where << ": the connect item while connected";
        // The info panel hint is text 2800 plus the view, for example 2805 in view 5.
        EXPECT_EQ(main->ctrlMemoHint->toPlainText(), t.GetString(HintOf(view))) << where;
        // The overview leaves panel 5 blank. The switch resets the tree's current item to the
        // first top-level item, although the page setup selected a child.
        if (view == 3) {
            EXPECT_TRUE(Panel(5).trimmed().isEmpty()) << where << ": the overview shows no product";
            const QTreeWidget* tree = main->cfAdminConfig->ctrlTreeConfigs;
            EXPECT_EQ(tree->currentItem(), tree->topLevelItem(0)) << where << ": the tree is filled anew";
        }
        else if (view == 1)
            EXPECT_TRUE(testsupport::WaitFor([&] { return Panel(5).startsWith("  " + t.GetString(4207) + " "); }))
                << where << ": " << Panel(5).toStdString();
        else
            EXPECT_TRUE(Panel(5).startsWith("  " + t.GetString(4208) + " ")) << where << ": " << Panel(5).toStdString();
        if (view == 1) {
            // The grid's first title cell is text 2405 followed by " :".
            EXPECT_EQ(main->cfMonitorMode->ctrlGrdMonitorParams->item(0, 0)->text(), t.GetString(2405) + " :")
                << where << ": the monitor grid's first title";
        }
        if (view == 4) {
            EXPECT_EQ(main->cfProg->ctrlCmbProgram->itemText(0), t.GetString(1709)) << where << ": the program choice";
        }
        // The frame time of the live views follows with the next picture.
        if (view == 1 || view == 5) {
            // Waits up to 15000 ms, because panel 7 changes only when a new picture arrives from
            // the sensor.
            EXPECT_TRUE(testsupport::WaitFor([&] { return Panel(7).startsWith(" " + t.GetString(1832) + " : "); }, 15000))
                << where << ": " << Panel(7).toStdString();
        }
    }

    // The launcher's first argument carries the language. An empty string is returned when nothing
    // was started, which no expected value equals.
    QString HelpLanguage()
    {
        main->mSDHelp->trigger();
        const auto started = starter.Started();
        return started.empty() ? QString() : started.back().arguments.value(0);
    }

    platform::RecordingProcessStarter starter;
    std::unique_ptr<cRessource> english;
    std::unique_ptr<cRessource> german;
};

// The window starts in English before connecting. Each page is opened, switched to German and
// checked, then switched back to English and checked.
TEST_F(LanguageEndToEnd, EveryPageSwitchesToGermanAndBackWhileConnected)
{
    ExpectEveryRowShows(*main, *english, true, "at start");
    Connect();
    // The monitor row opens nothing and so checks the view in which Connect leaves the window.
    const std::pair<const char*, std::function<void()>> pages[] = {
        {"monitor", [] {}},
        {"parameter overview",
         [this] {
             OpenOverview();
             // A product picked in the tree: the switch fills the tree anew.
             QTreeWidget* tree = main->cfAdminConfig->ctrlTreeConfigs;
             // An ASSERT here leaves only the lambda, so the HasFatalFailure check after open() is
             // what stops the loop.
             ASSERT_GT(tree->topLevelItem(0)->childCount(), 0);
             tree->setCurrentItem(tree->topLevelItem(0)->child(0));
         }},
        {"program task", [this] { OpenProgramTask(); }},
        {"front end", [this] { OpenTask(main->ctrlBtnTaskFrontendConf, 5); }},
        {"image definition", [this] { OpenImageDefinition(); }},
        {"outputs", [this] { OpenTask(main->ctrlBtnTaskIOConfig, 8); }},
    };
    for (const auto& [page, open] : pages) {
        open();
        ASSERT_FALSE(HasFatalFailure()) << page;
        SwitchAndCheck(kGerman, std::string(page) + " in German");
        SwitchAndCheck(kEnglish, std::string(page) + " in English");
    }
    // No message box may appear during any of the switches.
    EXPECT_TRUE(dialogs.Messages().empty());
}

// Rows run in order on one window, so later rows build on earlier ones. The program chosen in row
// one (4) is what later rows expect in the program label, and the switch point typed in row four
// is still expected in row five.
TEST_F(LanguageEndToEnd, ASwitchChangesTextsOnlyAndKeepsWhatIsNotSentYet)
{
    Connect();
    OpenOverview();
    OpenProgramTask();
    ASSERT_FALSE(HasFatalFailure());
    VizProg& program = *main->cfProg;
    VizFrontendConf& frontEnd = *main->cfFrontendConf;
    auto edit = [this](const char* name) { return pagetest::Control<QLineEdit>(main.get(), name); };
    auto label = [this](const char* name) { return pagetest::Control<QLabel>(main.get(), name); };
    // The results panel's names of the programs 0 to 6.
    const int programNames[] = {2314, 2308, 2309, 2310, 2311, 2312, 2313};
    // The I/O monitor's names of the switching functions 0 to 3.
    const int logicNames[] = {3710, 3711, 3712, 3713};
    struct Case {
        const char* what;
        int view;
        std::function<void()> enter; // what the user leaves unsent before the switch
        int language;
        std::function<void(const cRessource&)> kept;
    };
    const Case cases[] = {
        {"program and unit chosen", 4,
         [&] {
             pagetest::ChooseItem(program.ctrlCmbProgram, 4);
             pagetest::ChooseItem(program.ctrlCmbUnits, 1);
         },
         kGerman,
         [&](const cRessource& t) {
             EXPECT_EQ(program.ctrlCmbProgram->currentIndex(), 4);
             EXPECT_EQ(program.ctrlCmbProgram->currentText(), t.GetString(1706));
             EXPECT_EQ(program.ctrlCmbUnits->currentIndex(), 1);
             EXPECT_EQ(program.ctrlCmbUnits->currentText(), t.GetString(1712));
             EXPECT_EQ(program.bChanged, 1);
             // The sensor still has program 1, so the choice of 4 survived the switch without
             // being sent.
             EXPECT_EQ(sim->State().Live().program, 1) << "nothing sent yet";
             // Next still sends the choice.
             QTest::mouseClick(main->ctrlBtnNavNext, Qt::LeftButton);
             // Next sends the choice; the wait of up to 15000 ms is for the window to become idle
             // in view 5.
             ASSERT_TRUE(testsupport::WaitFor([this] { return Idle(5); }, 15000));
             EXPECT_EQ(sim->State().Live().program, 4);
             EXPECT_EQ(sim->State().Live().unit, 1);
         }},
        {"an averaging step and a slider move not set", 5,
         [&] {
             // 600000 ms keeps the slider's pending commit from firing during the row, so the move
             // stays unsent through the switch.
             frontEnd.ctrlTmrExpTime->setInterval(600000);
             QTest::keyClick(frontEnd.ctrlSldExpTime, Qt::Key_Right);
             // Page 1 of the front end holds the averaging step, which is raised once by its up
             // button.
             frontEnd.ctrlPageCtrl->setCurrentIndex(1);
             QTest::mouseClick(frontEnd.ctrlSpinAverageDeterm->UpButton(), Qt::LeftButton);
         },
         kEnglish,
         [&](const cRessource& t) {
             // The edit shows the sensor's averaging plus one, so the step is shown but not yet
             // sent.
             EXPECT_EQ(frontEnd.ctrlEditAverageDeterm->text(), QString::number(sim->State().Live().averaging + 1));
             EXPECT_EQ(frontEnd.bChanged, 1);
             EXPECT_TRUE(frontEnd.ctrlTmrExpTime->Pending());
             // The slider sits one step beyond the sensor's exposure time, which is the unsent key
             // press.
             EXPECT_EQ(frontEnd.ctrlSldExpTime->value(), ExposureStepOf(sim->State().Live().frontend.ExposureTime1) + 1);
             EXPECT_EQ(frontEnd.ctrlCmbTriggerMode->currentText(), t.GetString(1819)) << "the shown trigger mode";
             EXPECT_TRUE(main->ctrlLblProgram->isVisible());
             EXPECT_EQ(main->ctrlLblProgram->text(), t.GetString(programNames[4]));
             // Leaving drops the step; the move goes to the sensor.
             dialogs.QueueAnswer(platform::BoxAnswer::No);
         }},
        {"the image definition", 6, [&] { OpenImageDefinition(); }, kGerman,
         [&](const cRessource& t) {
             EXPECT_TRUE(main->ctrlLblProgram->isVisible());
             EXPECT_EQ(main->ctrlLblProgram->text(), t.GetString(programNames[4]));
         }},
        {"switch points typed", 8,
         [&] {
             OpenTask(main->ctrlBtnTaskIOConfig, 8);
             main->cfIOConfig->ctrlPagReference->setCurrentIndex(0);
             pagetest::TypeOver(edit("ctrlEditOut1Switch1"), QStringLiteral("1234"));
             pagetest::TypeOver(edit("ctrlEditOut2Switch2"), QStringLiteral("4321"));
         },
         kEnglish,
         [&](const cRessource& t) {
             EXPECT_EQ(edit("ctrlEditOut1Switch1")->text(), QStringLiteral("1234"));
             EXPECT_EQ(edit("ctrlEditOut2Switch2")->text(), QStringLiteral("4321"));
             // The output mode indexes logicNames, so only modes 0 to 3 can be checked here.
             EXPECT_EQ(label("ctrlLabOut1Logic")->text(), t.GetString(logicNames[sim->State().Live().output1Mode]));
             EXPECT_EQ(label("ctrlLabOut2Logic")->text(), t.GetString(logicNames[sim->State().Live().output2Mode]));
             EXPECT_EQ(main->ctrlLblProgram->text(), t.GetString(programNames[4]));
         }},
        {"the switching functions", 8, [] {}, kGerman,
         [&](const cRessource& t) {
             EXPECT_EQ(label("ctrlLabOut1Logic")->text(), t.GetString(logicNames[sim->State().Live().output1Mode]));
             EXPECT_EQ(label("ctrlLabOut2Logic")->text(), t.GetString(logicNames[sim->State().Live().output2Mode]));
             EXPECT_EQ(edit("ctrlEditOut1Switch1")->text(), QStringLiteral("1234"));
         }},
    };
    for (const Case& c : cases) {
        // Only the front end row opens its page in the loop; the other rows open theirs in enter,
        // or rely on the program task opened before the loop.
        if (c.view == 5) {
            OpenTask(main->ctrlBtnTaskFrontendConf, 5);
        }
        c.enter();
        ASSERT_FALSE(HasFatalFailure()) << c.what;
        // The window must be idle in the row's view before the switch, so the check sees a settled
        // page.
        ASSERT_TRUE(Idle(c.view)) << c.what << ": view " << main->ViewState;
        ClickLanguage(*main, c.language);
        c.kept(Library(c.language));
        // The screenshot name carries view and language, for example view 8 with language 9.
        livetest::SaveScreenshot(main.get(), QStringLiteral("language-switched-view%1-%2").arg(c.view).arg(c.language));
        // The EXPECTs inside kept carry no row label, so this adds one naming the row.
        if (HasFailure())
            ADD_FAILURE() << "in the row: " << c.what;
    }
    // Across all rows the only box is the question from leaving the front end, and its icon must
    // be Question.
    ASSERT_EQ(dialogs.Messages().size(), 1u) << "only the question when the front end was left";
    EXPECT_EQ(dialogs.Messages().front().icon, platform::BoxIcon::Question);
}

TEST_F(LanguageEndToEnd, TheNextStartOpensInTheLanguageChosenLastAndTheHelpFollows)
{
    EXPECT_EQ(HelpLanguage(), QStringLiteral("VOZuzo09"));
    ClickLanguage(*main, kGerman);
    EXPECT_EQ(HelpLanguage(), QStringLiteral("VOZuzo07"));

    // A new window is built, which must take German from the choice stored by the switch above.
    StartWindow(true, true);
    EXPECT_EQ(main->Languages.SelectedLanguage(), kGerman);
    EXPECT_EQ(CheckedLanguages(*main), QList<int>{kGerman});
    ExpectEveryRowShows(*main, *german, true, "after the restart");
    EXPECT_EQ(HelpLanguage(), QStringLiteral("VOZuzo07"));

    ClickLanguage(*main, kEnglish);
    EXPECT_EQ(HelpLanguage(), QStringLiteral("VOZuzo09"));
}

} // namespace
