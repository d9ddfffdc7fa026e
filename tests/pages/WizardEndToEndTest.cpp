// The task wizard as a user walks it against the simulated sensor: a new
// product, then program and unit, front end, image definition and outputs
// with Next and Back, one change on each page, and back to the monitor,
// whose grids show every change; the units the monitor shows; and on every
// task page the task buttons, the leave question and Cancel.

#include "ProductsFixture.h"

#include "../live/LiveTestKit.h"
#include "CommandCodes.h"
#include "FrontendTiming.h"
#include "PageTabs.h"
#include "PageTestKit.h"
#include "UpDownButtons.h"
#include "WmUserCounter.h"
#include "fFrontendConf.h"
#include "fIOConfig.h"
#include "fImgDefinition.h"
#include "fMonitorMode.h"
#include "fProg.h"
#include "vqs510comm.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>

namespace {

// The product the fixture's sensor runs: "Boxes", 1-based slot 2.
constexpr int kActiveSlot = 2;

class WizardEndToEnd : public ProductsFixture {
protected:
    template <typename W>
    W* Control(const char* name) const
    {
        return pagetest::Control<W>(main.get(), name);
    }

    // A click that leads to a view; the wait ends when the view is shown,
    // unlocked, with nothing pending or running.
    void Go(QAbstractButton* button, int view)
    {
        ASSERT_TRUE(button->isEnabled()) << button->objectName().toStdString();
        QTest::mouseClick(button, Qt::LeftButton);
        ASSERT_TRUE(WaitIdle(view)) << button->objectName().toStdString() << ": view " << main->ViewState
                                    << " locked " << main->bUiLocked << " pending " << main->PendingCommand;
    }

    // A click whose command ends with the page refilled in the same view.
    void Press(QAbstractButton* button, const std::function<bool()>& sensorHasIt)
    {
        const int view = main->ViewState;
        ASSERT_TRUE(button->isEnabled()) << button->objectName().toStdString();
        QTest::mouseClick(button, Qt::LeftButton);
        ASSERT_TRUE(testsupport::WaitFor([&] { return sensorHasIt() && Idle(view); }, 15000))
            << button->objectName().toStdString();
    }

    // The active product opened with Edit from the overview.
    void EditActiveProduct()
    {
        ClickSlot(kActiveSlot);
        ASSERT_NO_FATAL_FAILURE(Go(Products().ctrlBtnEdit, 4));
    }

    // The task of the entry is the selected one, its page shown, the
    // navigation and the task buttons offered.
    void ExpectTask(int entry, QWidget* page) const
    {
        EXPECT_TRUE(page->isVisible()) << page->objectName().toStdString();
        EXPECT_EQ(main->TaskButtons.SelectedTask(), entry);
        EXPECT_EQ(main->TaskButtons.State(entry), 2) << "the selected glyph";
        for (QPushButton* task : {main->ctrlBtnTaskProgram, main->ctrlBtnTaskFrontendConf,
                                  main->ctrlBtnTaskImgDefinition, main->ctrlBtnTaskIOConfig})
            EXPECT_TRUE(task->isVisible() && task->isEnabled()) << task->objectName().toStdString();
        for (QPushButton* navigation : {main->ctrlBtnNavBack, main->ctrlBtnNavEsc, main->ctrlBtnNavNext})
            EXPECT_TRUE(navigation->isEnabled()) << navigation->objectName().toStdString();
        EXPECT_TRUE(main->bProgramTask);
    }

    // Back in the overview after the tasks: the sensor out of editing.
    void ExpectOverview() const
    {
        EXPECT_EQ(main->ViewState, 3);
        EXPECT_FALSE(main->bProgramTask);
        EXPECT_FALSE(main->ctrlBtnTaskProgram->isVisible());
        EXPECT_EQ(sim->State().editMode, 1);
    }

    QTableWidget* Grid(const char* name) const { return Control<QTableWidget>(name); }

    static QStringList Values(const QTableWidget* grid)
    {
        QStringList values;
        for (int row = 0; row < grid->rowCount(); ++row)
            values << (grid->item(row, 1) ? grid->item(row, 1)->text() : QString());
        return values;
    }

    // The Monitor button, until the monitor's grids show what is expected.
    void OpenMonitor(const QStringList& parameters, const QStringList& points, const QStringList& filters)
    {
        QTest::mouseClick(main->ctrlLblMain1, Qt::LeftButton);
        const bool shown = testsupport::WaitFor([&] {
            return Idle(1) && main->bLiveImageMode && main->bImageServerIsRunning && Values(Grid("ctrlGrdMonitorParams")) == parameters
                && Values(Grid("ctrlGrdMonitorEnhParams")) == points
                && Values(Grid("ctrlGrdMonitorEnhParams2")) == filters;
        }, 15000);
        EXPECT_TRUE(shown) << "view " << main->ViewState << "\n parameters "
                           << Values(Grid("ctrlGrdMonitorParams")).join(" | ").toStdString() << "\n points "
                           << Values(Grid("ctrlGrdMonitorEnhParams")).join(" | ").toStdString() << "\n filters "
                           << Values(Grid("ctrlGrdMonitorEnhParams2")).join(" | ").toStdString();
        EXPECT_TRUE(main->cfMonitorMode->isVisible());
        EXPECT_EQ(main->cfMonitorMode->ctrlPageCtrl->currentWidget()->objectName(), QStringLiteral("ctrlTabParameters"));
    }

    void Shot(const QString& name) const { livetest::SaveScreenshot(main.get(), name); }
};

} // namespace

TEST_F(WizardEndToEnd, EveryTaskWithNextAndBackThenTheMonitorShowsEachChange)
{
    OpenProducts();
    // The overview: a new product in the first free slot, and its program task opens.
    answers = {Proposal(), Typed(QStringLiteral("Sorter"))};
    ASSERT_NO_FATAL_FAILURE(Go(Products().ctrlBtnNew, 4));
    ASSERT_EQ(sim->State().products[3].name, "Sorter");
    ExpectTask(1, main->cfProg);
    Shot(QStringLiteral("wizard-program"));

    // Program and unit: a distance program, millimetres.
    ASSERT_NO_FATAL_FAILURE(pagetest::ChooseItem(Control<QComboBox>("ctrlCmbProgram"), 3));
    EXPECT_EQ(sim->State().Live().program, 1) << "nothing sent while choosing";
    ASSERT_NO_FATAL_FAILURE(Go(main->ctrlBtnNavNext, 5));
    EXPECT_EQ(sim->State().Live().program, 3);
    EXPECT_EQ(sim->State().Live().unit, 0);

    // Front end: high dynamics.
    VizFrontendConf& frontEnd = *main->cfFrontendConf;
    ExpectTask(2, &frontEnd);
    ASSERT_NO_FATAL_FAILURE(Press(frontEnd.ctrlBtnHighDynamic, [&] { return sim->State().Live().frontend.Dynamics == 1; }));
    ASSERT_NO_FATAL_FAILURE(Go(main->ctrlBtnNavNext, 6));

    // Image definition of a distance program: the reference distance.
    VizImgDefinition& imageDefinition = *main->cfImgDefinition;
    ExpectTask(3, &imageDefinition);
    ShowTab(imageDefinition.ctrlPageCtrl, "ctrlTabParam_Dist");
    pagetest::TypeOver(imageDefinition.ctrlEditRefDistance, QStringLiteral("1750"));
    ASSERT_NO_FATAL_FAILURE(Press(imageDefinition.ctrlBtnSetRefDistance,
                                  [&] { return sim->State().Live().referenceObject == 1750.0; }));
    ASSERT_NO_FATAL_FAILURE(Go(main->ctrlBtnNavNext, 8));

    // Outputs: output 1's switch points.
    ExpectTask(4, main->cfIOConfig);
    main->cfIOConfig->ctrlPagReference->setCurrentIndex(0);
    Type(Control<QLineEdit>("ctrlEditOut1Switch1"), QStringLiteral("1500"));
    Type(Control<QLineEdit>("ctrlEditOut1Switch2"), QStringLiteral("1700"));
    ASSERT_NO_FATAL_FAILURE(Press(Control<QPushButton>("ctrlBtnOut1_Set"),
                                  [&] { return sim->State().Live().out1.point2 == 1700; }));
    EXPECT_EQ(sim->State().Live().out1.point1, 1500);

    // Back through every task to the front end.
    ASSERT_NO_FATAL_FAILURE(Go(main->ctrlBtnNavBack, 6));
    ExpectTask(3, &imageDefinition);
    ASSERT_NO_FATAL_FAILURE(Go(main->ctrlBtnNavBack, 5));
    ExpectTask(2, &frontEnd);
    EXPECT_TRUE(frontEnd.ctrlBtnHighDynamic->isChecked()) << "read again from the sensor";

    // Two more pictures averaged, not set: Back asks, and Yes sends them.
    frontEnd.ctrlPageCtrl->setCurrentIndex(1);
    QTest::mouseClick(frontEnd.ctrlSpinAverageDeterm->UpButton(), Qt::LeftButton);
    QTest::mouseClick(frontEnd.ctrlSpinAverageDeterm->UpButton(), Qt::LeftButton);
    EXPECT_EQ(sim->State().Live().averaging, 1);
    dialogs.Clear();
    dialogs.QueueAnswer(platform::BoxAnswer::Yes);
    ASSERT_NO_FATAL_FAILURE(Go(main->ctrlBtnNavBack, 4));
    ASSERT_EQ(dialogs.Messages().size(), 1u);
    EXPECT_EQ(dialogs.Messages().front().text, Text(3408));
    EXPECT_EQ(dialogs.Messages().front().icon, platform::BoxIcon::Question);
    EXPECT_EQ(sim->State().Live().averaging, 3);
    ExpectTask(1, main->cfProg);
    EXPECT_EQ(Control<QComboBox>("ctrlCmbProgram")->currentIndex(), 3) << "the program the sensor took";

    // Back from the program: the overview, nothing more sent.
    sim->ClearCallLog();
    ASSERT_NO_FATAL_FAILURE(Go(main->ctrlBtnNavBack, 3));
    ExpectOverview();
    EXPECT_EQ(sim->CallCount(sensorsim::VqsMethod("SetProgram")), 0);

    // The monitor shows the new product with every change.
    OpenMonitor({FrameTimeText(19.0f), Text(1810), Text(1812), Text(1819), QStringLiteral("50 ms")},
                {QStringLiteral("1500 mm"), QStringLiteral("1700 mm"), QStringLiteral("1000 mm"),
                 QStringLiteral("1600 mm")},
                {Text(4214), Text(4214), QStringLiteral("3 ") + Text(2408)});
    EXPECT_TRUE(testsupport::WaitFor([this] { return Panel(5).endsWith(QStringLiteral(" Sorter")); }, 15000))
        << "the product opened in the tasks is named: " << Panel(5).toStdString();
    EXPECT_EQ(Values(Grid("ctrlGrdMonitorParams")).front(), FrameTimeText(19.0f))
        << "the pictures since keep the frame time of both exposures";
    EXPECT_EQ(main->ctrlLblProgram->text(), Text(2310));
    Shot(QStringLiteral("wizard-monitor-parameters"));
    main->cfMonitorMode->ctrlPageCtrl->setCurrentIndex(1);
    Shot(QStringLiteral("wizard-monitor-extended"));
}

TEST_F(WizardEndToEnd, TheMonitorShowsTheSwitchPointsInTheChosenUnit)
{
    OpenProducts();
    struct Case {
        const char* what;
        int program;
        int unitItem; // -1: the program's only unit
        QStringList points;
    };
    const Case cases[] = {
        {"a level program in inch", 4, 1,
         {"1200.00 " + Text(2316), "1800.00 " + Text(2316), "1000.00 " + Text(2316), "1600.00 " + Text(2316)}},
        {"the volume program, no length unit", 0, -1,
         {"1200 " + Text(2317), "1800 " + Text(2317), "1000 " + Text(2317), "1600 " + Text(2317)}},
        {"a distance program in millimetres", 2, 0,
         {"1200 " + Text(2315), "1800 " + Text(2315), "1000 " + Text(2315), "1600 " + Text(2315)}},
    };
    for (const Case& c : cases) {
        ASSERT_NO_FATAL_FAILURE(EditActiveProduct());
        ASSERT_NO_FATAL_FAILURE(pagetest::ChooseItem(Control<QComboBox>("ctrlCmbProgram"), c.program));
        if (c.unitItem >= 0) {
            ASSERT_NO_FATAL_FAILURE(pagetest::ChooseItem(Control<QComboBox>("ctrlCmbUnits"), c.unitItem));
        }
        // Cancel leaves the task; the choice is sent on the way out.
        ASSERT_NO_FATAL_FAILURE(Go(main->ctrlBtnNavEsc, 3));
        ExpectOverview();
        OpenMonitor({FrameTimeText(12.0f), Text(1809), Text(1812), Text(1819), QStringLiteral("50 ms")}, c.points,
                    {Text(4214), Text(4214), QStringLiteral("1 ") + Text(2407)});
        if (HasFailure())
            ADD_FAILURE() << c.what;
        if (c.program == 0) {
            main->cfMonitorMode->ctrlPageCtrl->setCurrentIndex(1);
            Shot(QStringLiteral("monitor-volume-unit"));
        }
        QTest::mouseClick(main->ctrlLblMain3, Qt::LeftButton);
        ASSERT_TRUE(WaitIdle(3)) << c.what;
    }
}

TEST_F(WizardEndToEnd, TaskButtonsLeaveQuestionAndCancelOnEveryTask)
{
    struct Case {
        int view;
        int entry;
        QPushButton* VizMain::*taskButton;
    };
    const Case cases[] = {
        {4, 1, &VizMain::ctrlBtnTaskProgram},
        {5, 2, &VizMain::ctrlBtnTaskFrontendConf},
        {6, 3, &VizMain::ctrlBtnTaskImgDefinition},
        {8, 4, &VizMain::ctrlBtnTaskIOConfig},
    };
    OpenProducts();
    for (const Case& c : cases) {
        const std::string where = "view " + std::to_string(c.view);
        ASSERT_NO_FATAL_FAILURE(EditActiveProduct());
        QPushButton* task = (*main).*c.taskButton;
        // From the program task straight to any other task.
        if (c.view != 4) {
            ASSERT_NO_FATAL_FAILURE(Go(task, c.view));
        }
        EXPECT_EQ(main->TaskButtons.SelectedTask(), c.entry) << where;

        // The task already shown: its button does nothing.
        sim->ClearCallLog();
        QTest::mouseClick(task, Qt::LeftButton);
        EXPECT_EQ(main->PendingCommand, 0) << where;
        EXPECT_FALSE(main->bUiLocked) << where;
        EXPECT_EQ(main->ViewState, c.view) << where;

        dialogs.Clear();
        if (c.view == 5) {
            // An averaging step not set: Cancel asks, and No drops it.
            main->cfFrontendConf->ctrlPageCtrl->setCurrentIndex(1);
            QTest::mouseClick(main->cfFrontendConf->ctrlSpinAverageDeterm->UpButton(), Qt::LeftButton);
            dialogs.QueueAnswer(platform::BoxAnswer::No);
        }
        ASSERT_NO_FATAL_FAILURE(Go(main->ctrlBtnNavEsc, 3));
        ExpectOverview();
        EXPECT_EQ(dialogs.Messages().size(), c.view == 5 ? 1u : 0u) << where;
        EXPECT_EQ(sim->State().Live().averaging, 1) << where;
        EXPECT_EQ(main->cfFrontendConf->bChanged, 0) << where;
        EXPECT_EQ(sim->CallCount(sensorsim::VqsMethod("SetProgram")), 0) << where << ": nothing chosen, nothing sent";
    }
}

TEST_F(WizardEndToEnd, PicturesKeepTheMonitorCurrentAndItIsBlankWithoutAProduct)
{
    StartWindow();
    ASSERT_NO_FATAL_FAILURE(ConnectLive());
    QTableWidget* points = Grid("ctrlGrdMonitorEnhParams");
    QTableWidget* filters = Grid("ctrlGrdMonitorEnhParams2");
    // Changed on the sensor while the monitor runs: the pictures bring it.
    sim->UpdateState([](sensorsim::SimState& s) {
        s.Live().averaging = 4;
        s.Live().output1Mode = 5;
        s.Live().analog = {300, 2600};
        s.Live().filters.Mean = 1;
    });
    EXPECT_TRUE(testsupport::WaitFor([&] {
        return Values(filters) == QStringList{Text(4214), Text(4213), "4 " + Text(2408)}
            && points->item(0, 0)->text() == Text(2416) + " :" && Values(points).front() == "300 " + Text(2315);
    }, 15000)) << Values(filters).join(" | ").toStdString() << " / " << Values(points).join(" | ").toStdString();

    // No product active any more: the page is blank but keeps its titles.
    sim->UpdateState([](sensorsim::SimState& s) { s.activeSlot = -1; });
    EXPECT_TRUE(testsupport::WaitFor([&] {
        return Values(filters).join(QString()).isEmpty() && Values(points).join(QString()).isEmpty()
            && Values(Grid("ctrlGrdMonitorParams")).join(QString()).isEmpty();
    }, 15000)) << Values(filters).join(" | ").toStdString();
    EXPECT_EQ(points->rowCount(), 4);
    EXPECT_EQ(points->item(0, 0)->text(), Text(2412) + " :")
        << "the titles of the output-1 function the sensor reports without a product";
    EXPECT_EQ(filters->item(2, 0)->text(), Text(1822));
    Shot(QStringLiteral("monitor-no-product"));
}

// A triggered sensor sends a picture only when it is triggered: its last
// picture, from before the outputs were edited, must not bring the old switch
// points back over what the monitor read when it was shown again.
TEST_F(WizardEndToEnd, ATriggeredSensorsMonitorShowsTheOutputsEditedSinceItsLastPicture)
{
    sim->UpdateState([](sensorsim::SimState& s) {
        s.Live().triggerMode = 1;
        s.Live().program = 2; // the mean distance, about 2 m in the scene
        s.Live().output1Mode = 2; // a window: on between the switch points
        s.Live().out1 = {100, 200};
    });
    StartWindow();
    ConnectByAddress(Page().ctrlBtnConnect);
    ASSERT_TRUE(WaitConnected());
    testsupport::WmUserCounter pictures(main.get(), [](int wParam) { return wParam == MSG_DISPLAYIMAGE; });
    ASSERT_EQ(TriggerImage(), 0);
    ASSERT_TRUE(testsupport::WaitFor([this] {
        return main->Data.bResultValid && main->ctrlLblOut1State->text() == Text(3705)
            && Values(Grid("ctrlGrdMonitorEnhParams")).mid(0, 2)
                   == QStringList{QStringLiteral("100 mm"), QStringLiteral("200 mm")};
    })) << "the triggered picture with the switch points the product had, OFF: the scene lies beyond 200 mm";

    // The outputs task of the active product: output 1 switches from 1 m to 4 m.
    QTest::mouseClick(main->ctrlLblMain3, Qt::LeftButton);
    ASSERT_TRUE(WaitIdle(3));
    ASSERT_NO_FATAL_FAILURE(EditActiveProduct());
    ASSERT_NO_FATAL_FAILURE(Go(main->ctrlBtnTaskIOConfig, 8));
    main->cfIOConfig->ctrlPagReference->setCurrentIndex(0);
    Type(Control<QLineEdit>("ctrlEditOut1Switch1"), QStringLiteral("1000"));
    Type(Control<QLineEdit>("ctrlEditOut1Switch2"), QStringLiteral("4000"));
    ASSERT_NO_FATAL_FAILURE(Press(Control<QPushButton>("ctrlBtnOut1_Set"),
                                  [&] { return sim->State().Live().out1.point2 == 4000; }));
    ASSERT_NO_FATAL_FAILURE(Go(main->ctrlBtnNavNext, 3));
    ExpectOverview();

    // Back in the monitor, with pictures that bring nothing new.
    const QStringList edited{QStringLiteral("1000 mm"), QStringLiteral("4000 mm")};
    // The user's click comes behind what the window was posted before it.
    QCoreApplication::processEvents();
    QTest::mouseClick(main->ctrlLblMain1, Qt::LeftButton);
    ASSERT_TRUE(testsupport::WaitFor([&] { return Idle(1) && main->bLiveImageMode; }))
        << "the Monitor button ends in view " << main->ViewState;
    const int handled = pictures.count;
    ASSERT_TRUE(testsupport::WaitFor([&] { return pictures.count >= handled + 20; })) << "pictures keep coming";
    EXPECT_EQ(Values(Grid("ctrlGrdMonitorEnhParams")).mid(0, 2).join(" | ").toStdString(), edited.join(" | ").toStdString());
    EXPECT_EQ(main->Data.Out1Points.Point1, 1000.0);
    EXPECT_EQ(main->Data.Out1Points.Point2, 4000.0);

    // The next trigger: the picture's result follows the new switch points.
    ASSERT_EQ(TriggerImage(), 0);
    EXPECT_TRUE(testsupport::WaitFor([&] { return main->ctrlLblOut1State->text() == Text(3706); }))
        << "ON: the scene lies between 1 m and 4 m; shown " << main->ctrlLblOut1State->text().toStdString() << " for " << main->Data.ProcessValue;
    EXPECT_EQ(Values(Grid("ctrlGrdMonitorEnhParams")).mid(0, 2).join(" | ").toStdString(), edited.join(" | ").toStdString());
    EXPECT_TRUE(dialogs.Messages().empty()) << dialogs.Messages().front().text.toStdString();
}
