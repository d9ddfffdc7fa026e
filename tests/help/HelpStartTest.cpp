// Starting the help launcher from the keys, the menu and the buttons, with
// the launches recorded instead of run.

#include "../mainwindow/ConnectedWindowFixture.h"
#include "../mainwindow/MainWindowFixture.h"

#include "PageTabs.h"
#include "ProcessStarter.h"
#include "fAbout.h"
#include "fBookmark.h"
#include "fImgDefinition.h"
#include "fMonitorMode.h"
#include "fNetScan.h"
#include "fSensorConfig.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

#include <map>

namespace {

// Installs a recording starter, so launches are stored and not run. Launched hands back the topics
// of the launches made since its last call.
class HelpStart : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        // Installed before Start, so any launch made during start-up is recorded too.
        platform::SetProcessStarter(&starter);
        Start();
        main->show();
    }

    void TearDown() override
    {
        MainWindowFixture::TearDown();
        // Unhooked only after the window is torn down, so anything started during teardown still
        // reaches the recording starter.
        platform::SetProcessStarter(nullptr);
    }

    // The topics launched since the last call.
    std::vector<int> Launched()
    {
        std::vector<int> topics;
        const auto started = starter.Started();
        for (std::size_t i = seen; i < started.size(); ++i)
            topics.push_back(started[i].arguments.value(1).toInt());
        // Moving the mark makes each call return only the launches since the previous one.
        seen = started.size();
        return topics;
    }

    platform::RecordingProcessStarter starter;
    std::size_t seen = 0;
};

using Topics = std::vector<int>;

} // namespace

TEST_F(HelpStart, StartsTheLauncherBesideTheProgramWithTheLanguageAndTheTopic)
{
    EXPECT_EQ(main->StartHelpLauncher(12), 0);
    main->Languages.SelectLanguage(7);
    EXPECT_EQ(main->StartHelpLauncher(3), 0);
    const auto started = starter.Started();
    ASSERT_EQ(started.size(), 2u);
    const QString folder = QCoreApplication::applicationDirPath();
    EXPECT_EQ(started[0].program, folder + QStringLiteral("/Docrun"));
    EXPECT_EQ(started[0].workingFolder, folder);
    EXPECT_EQ(started[0].arguments, (QStringList{QStringLiteral("VOZuzo09"), QStringLiteral("12")}));
    // The first argument follows the selected language: 09 before, 07 after SelectLanguage(7).
    EXPECT_EQ(started[1].arguments, (QStringList{QStringLiteral("VOZuzo07"), QStringLiteral("3")}));
    EXPECT_TRUE(dialogs.Messages().empty());
}

TEST_F(HelpStart, ALauncherThatCannotStartIsReported)
{
    // The starter is made to fail, so the launch returns -1 and one error box names the program.
    starter.SetResult(false);
    EXPECT_EQ(main->StartHelpLauncher(1), -1);
    const auto boxes = dialogs.Messages();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, QStringLiteral("Unable to start Docrun"));
    EXPECT_EQ(boxes[0].caption, main->Error.Caption);
    EXPECT_EQ(boxes[0].icon, platform::BoxIcon::Error);
    EXPECT_EQ(boxes[0].owner, main.get());
}

TEST_F(HelpStart, FOneAsksForTheTopicOfTheViewAndItsTab)
{
    // The cases run in order, and the tab cases rely on the view set by the case before them.
    struct Case {
        const char* what;
        std::function<void()> go;
        Topics expected;
    } cases[] = {
        {"not connected", [&] { main->UIControl.SetUiMode(0); }, {1}},
        {"the bookmark frame", [&] { main->mMainIPAddress->trigger(); }, {2}},
        {"monitor parameters", [&] {
             main->UIControl.SetUiMode(1);
             main->cfMonitorMode->ShowParametersTab();
         },
         {5}},
        {"monitor, the other tab", [&] { ShowTab(main->cfMonitorMode->ctrlPageCtrl, "ctrlTabExtInfo"); }, {4}},
        {"overview", [&] {
             main->UIControl.SetUiMode(3);
             main->cfSensorConfig->OpenCommonTab();
         },
         {6}},
        {"network settings", [&] { ShowTab(main->cfSensorConfig->ctrlPageCtrl, "ctrlTabNetwork"); }, {8}},
        {"image definition, its regions", [&] { main->UIControl.SetUiMode(6); }, {16}},
        {"image definition, the volume reference",
         [&] { ShowTab(main->cfImgDefinition->ctrlPageCtrl, "ctrlTabParam_Vol"); }, {18}},
        {"view 9 without the scan form", [&] { main->UIControl.SetUiMode(9); }, {1}},
    };
    for (const Case& c : cases) {
        c.go();
        keys::Click(main.get(), Qt::Key_F1);
        EXPECT_EQ(Launched(), c.expected) << c.what;
    }
}

TEST_F(HelpStart, AHeldFOneStartsOneHelp)
{
    // Repeats of a held key start nothing; only the first press launches, and the next click
    // launches again.
    keys::Press(main.get(), Qt::Key_F1);
    for (int i = 0; i < 3; ++i)
        keys::Repeat(main.get(), Qt::Key_F1);
    keys::Release(main.get(), Qt::Key_F1);
    EXPECT_EQ(Launched(), Topics{1});
    keys::Click(main.get(), Qt::Key_F1);
    EXPECT_EQ(Launched(), Topics{1}) << "the next press starts the next";
}

TEST_F(HelpStart, TheDialogsHaveTheirTopics)
{
    main->NetScan = new VizNetScan(main.get());
    main->NetScan->show();
    keys::Click(main->NetScan, Qt::Key_F1);
    keys::Click(main.get(), Qt::Key_F1);
    // While the scan form shows, F1 on the form and on the main window both give its topic 3.
    EXPECT_EQ(Launched(), (Topics{3, 3})) << "the network scan form while it shows";
    main->NetScan->hide();

    main->UIControl.SetUiMode(1);
    main->About = new VizAbout(main.get(), main.get());
    main->About->show();
    keys::Click(main->About, Qt::Key_F1);
    keys::Press(main->About, Qt::Key_F1);
    keys::Repeat(main->About, Qt::Key_F1);
    keys::Release(main->About, Qt::Key_F1);
    // The click and the held press give one 9999 each; the repeat adds nothing.
    EXPECT_EQ(Launched(), (Topics{9999, 9999})) << "the about form's own topic, once per press";
}

TEST_F(HelpStart, TheHelpMenuItemAndTheHelpButtonsStartTheirTopics)
{
    main->mSDHelp->trigger();
    main->ctrlBtnHelp->click();
    main->mMainIPAddress->trigger();
    main->cfBookmark->ctrlBtnHelp->click();
    // Opening the bookmark frame launches nothing itself; only its Help button adds topic 2.
    EXPECT_EQ(Launched(), (Topics{1, 1, 2}));
}

TEST_F(HelpStart, TheAboutItemShowsTheFormModallyAndExitEndsTheProgram)
{
    main->About = new VizAbout(main.get(), main.get());
    bool modal = false;
    QTimer closer;
    closer.setInterval(5);
    // The modal form blocks trigger() until it closes, so this 5 ms timer is what finds it and
    // presses OK.
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (QApplication::activeModalWidget() == main->About) {
            modal = true;
            main->About->ctrlBtnOK->click();
        }
    });
    closer.start();
    main->mMainAbout->trigger();
    EXPECT_TRUE(modal);
    // Closing the About form with OK requests no exit; the End item requests exactly one.
    EXPECT_EQ(terminateRequests, 0);
    main->mMainEnd->trigger();
    EXPECT_EQ(terminateRequests, 1);
}

TEST_F(HelpStart, TheRegionToolButtonsPressTheImageDefinitionButtons)
{
    struct Case {
        QToolButton* tool;
        QWidget* page;
        const char* pageButton;
    } cases[] = {
        {main->ctrlBtnAddROI, main->cfImgDefinition, "ctrlBtnAddROI"},
        {main->ctrlBtnDuplROI, main->cfImgDefinition, "ctrlBtnDuplROI"},
        {main->ctrlBtnDelROI, main->cfImgDefinition, "ctrlBtnDelROI"},
    };
    std::map<std::string, int> pressed;
    for (const Case& c : cases) {
        // Each image-definition button is found by its object name, enabled and counted, so each
        // tool click must press exactly its own button.
        QAbstractButton* button = c.page->findChild<QAbstractButton*>(QLatin1String(c.pageButton));
        ASSERT_NE(button, nullptr) << c.pageButton << ": the page has the button the tool button stands for";
        button->setEnabled(true);
        QObject::connect(button, &QAbstractButton::clicked, [&pressed, name = std::string(c.pageButton)] { ++pressed[name]; });
    }
    for (const Case& c : cases) {
        c.tool->setEnabled(true);
        c.tool->click();
        EXPECT_EQ(pressed[c.pageButton], 1) << c.pageButton;
    }
    EXPECT_EQ(pressed.size(), std::size(cases));
}

TEST_F(HelpStart, SystemInfoStartsTheSystemInformationProgramWhereItIsInstalled)
{
    const QByteArray path = qgetenv("PATH");
    const QString bin = testsupport::FreshFolder(QStringLiteral("sysinfo-bin"));
    const QString program = bin + QStringLiteral("/hardinfo");
    QFile file(program);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // An empty executable script in a fresh folder stands in for the installed program; PATH is
    // pointed at it for the first case.
    file.write("#!/bin/sh\n");
    file.close();
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    main->About = new VizAbout(main.get(), main.get());
    struct Case {
        const char* what;
        QByteArray path;
        QStringList started;
    } cases[] = {
        {"installed", QFile::encodeName(bin), {program}},
        {"not installed", QFile::encodeName(testsupport::FreshFolder(QStringLiteral("empty-bin"))), {}},
    };
    for (const Case& c : cases) {
        qputenv("PATH", c.path);
        // Only the requests added by this click are compared.
        const std::size_t before = starter.Started().size();
        main->About->ctrlBtnSysInfo->click();
        QStringList started;
        const auto requests = starter.Started();
        for (std::size_t i = before; i < requests.size(); ++i) {
            started << requests[i].program;
            EXPECT_TRUE(requests[i].arguments.isEmpty()) << c.what;
        }
        EXPECT_EQ(started, c.started) << c.what;
        // Even when the program is missing, no message box is shown.
        EXPECT_TRUE(dialogs.Messages().empty()) << c.what << ": nothing is reported";
    }
    // Restores the PATH saved before the cases changed it.
    qputenv("PATH", path);
}
