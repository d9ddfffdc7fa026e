// The language switch as a user meets it: connected to the simulated sensor,
// on every task page, switched to German from the menu and back; the next
// start in the language chosen last, and the help in that language.

#include "../mainwindow/ConnectedWindowFixture.h"
#include "LanguageTextCheck.h"

#include "ProcessStarter.h"
#include "fMonitorMode.h"
#include "fProg.h"

#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTreeWidget>

#include <functional>

using namespace languagetest;

namespace {

constexpr int kGerman = 7;
constexpr int kEnglish = 9;

class LanguageEndToEnd : public ConnectedWindowFixture {
protected:
    void SetUp() override
    {
        ConnectedWindowFixture::SetUp();
        platform::SetProcessStarter(&starter);
        const QString built = testsupport::BinFolder() + QStringLiteral("/lib/");
        english = std::make_unique<cRessource>(QStringLiteral("VQSlng09.dll"), nullptr, built);
        german = std::make_unique<cRessource>(QStringLiteral("VQSlng07.dll"), nullptr, built);
        StartSensor();
        StartWindow(true, true);
    }

    void TearDown() override
    {
        ConnectedWindowFixture::TearDown();
        platform::SetProcessStarter(nullptr);
    }

    const cRessource& Library(int id) const { return id == kGerman ? *german : *english; }

    // The hint of the info panel for a view.
    static int HintOf(int view) { return view == 8 ? 2808 : 2800 + view; }

    // Switches from the menu and checks what the user sees in the view.
    void SwitchAndCheck(int id, const std::string& where)
    {
        ClickLanguage(*main, id);
        const cRessource& t = Library(id);
        const int view = main->ViewState;
        ExpectEveryRowShows(*main, t, true, where);
        EXPECT_EQ(CheckedLanguages(*main), QList<int>{id}) << where;
        EXPECT_EQ(Panel(1), t.GetString(4202)) << where;
        EXPECT_EQ(main->mConnect->text(), t.GetString(1023)) << where << ": the connect item while connected";
        EXPECT_EQ(main->ctrlMemoHint->toPlainText(), t.GetString(HintOf(view))) << where;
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
            EXPECT_EQ(main->cfMonitorMode->ctrlGrdMonitorParams->item(0, 0)->text(), t.GetString(2405) + " :")
                << where << ": the monitor grid's first title";
        }
        if (view == 4) {
            EXPECT_EQ(main->cfProg->ctrlCmbProgram->itemText(0), t.GetString(1709)) << where << ": the program choice";
        }
        // The frame time of the live views follows with the next picture.
        if (view == 1 || view == 5) {
            EXPECT_TRUE(testsupport::WaitFor([&] { return Panel(7).startsWith(" " + t.GetString(1832) + " : "); }, 15000))
                << where << ": " << Panel(7).toStdString();
        }
    }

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

TEST_F(LanguageEndToEnd, EveryPageSwitchesToGermanAndBackWhileConnected)
{
    ExpectEveryRowShows(*main, *english, true, "at start");
    Connect();
    const std::pair<const char*, std::function<void()>> pages[] = {
        {"monitor", [] {}},
        {"parameter overview",
         [this] {
             OpenOverview();
             // A product picked in the tree: the switch fills the tree anew.
             QTreeWidget* tree = main->cfAdminConfig->ctrlTreeConfigs;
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
    EXPECT_TRUE(dialogs.Messages().empty());
}

TEST_F(LanguageEndToEnd, TheNextStartOpensInTheLanguageChosenLastAndTheHelpFollows)
{
    EXPECT_EQ(HelpLanguage(), QStringLiteral("VOZuzo09"));
    ClickLanguage(*main, kGerman);
    EXPECT_EQ(HelpLanguage(), QStringLiteral("VOZuzo07"));

    StartWindow(true, true);
    EXPECT_EQ(main->Languages.SelectedLanguage(), kGerman);
    EXPECT_EQ(CheckedLanguages(*main), QList<int>{kGerman});
    ExpectEveryRowShows(*main, *german, true, "after the restart");
    EXPECT_EQ(HelpLanguage(), QStringLiteral("VOZuzo07"));

    ClickLanguage(*main, kEnglish);
    EXPECT_EQ(HelpLanguage(), QStringLiteral("VOZuzo09"));
}

} // namespace
