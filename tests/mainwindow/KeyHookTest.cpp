// The program's keys as a user types them: the service dialog, Tab through
// the regions, and the region keys of the image definition against a
// simulated sensor.

#include "ConnectedWindowFixture.h"
#include "MainWindowFixture.h"

#include "f2DView.h"
#include "fAbout.h"
#include "fService.h"
#include "vqs510comm.h"

#include <QLabel>
#include <QTableWidget>
#include <QTimer>

namespace {

// These are the method names the simulated sensor logs. CallCount on them tells whether the
// program wrote its regions to the sensor or read them back.
constexpr const char* kSetRegions = "vqs.SetRegionsOfInterest";
constexpr const char* kGetRegions = "vqs.GetRegionsOfInterest";

// The sensor's region as the program holds it: left/right rows, top/bottom columns.
struct Rect {
    // The field order matches the out parameters of ROI.GetROI, so the sensor's region and the
    // program's table compare with one ==.
    int left, top, right, bottom;
    // EXPECT_EQ on a Rect, or on a vector of them, needs this operator; operator<< below lets
    // gtest print a mismatch.
    bool operator==(const Rect& o) const
    {
        return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
    }
};

std::ostream& operator<<(std::ostream& out, const Rect& r)
{
    return out << "{" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << "}";
}

// Rows go to left and right, columns to top and bottom: FirstRow 5, FirstColumn 7, LastRow 15,
// LastColumn 17 gives {5, 7, 15, 17}.
Rect FromSensor(const T_SensorROI& r)
{
    return {r.FirstRow, r.FirstColumn, r.LastRow, r.LastColumn};
}

// A window without a sensor, holding two regions so that Tab has something to walk through. Start
// must run first, because the data and the region table below belong to the window it creates.
class TabKey : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        Start();
        main->Data.Ranges[kRangeMaxROICount] = 4;
        // Two regions, indexes 0 and 1. From no selection, three Tabs give 0, 1 and then 0 again.
        main->ROI.AddROI(5, 5, 15, 15);
        main->ROI.AddROI(20, 20, 30, 30);
        main->show();
    }
};

// The simulated sensor is started first, then the window, and the connection comes last, so every
// test begins connected.
class RegionKeys : public ConnectedWindowFixture {
protected:
    void SetUp() override
    {
        ConnectedWindowFixture::SetUp();
        StartSensor();
        StartWindow();
        Connect();
    }

    // Reads the simulator's live state, not the program's table. A test therefore sees only what
    // actually reached the sensor, as a fresh copy on each call.
    std::vector<Rect> SensorRegions() const
    {
        std::vector<Rect> rects;
        const sensorsim::SimState state = sim->State();
        for (const T_SensorROI& r : state.Live().rois)
            rects.push_back(FromSensor(r));
        return rects;
    }

    Viz2DView& View() const { return *main->cf2DView; }
};

} // namespace

// Only the views with a picture (1, 6 and 8) step the selection. Every other view leaves it at -1
// through all three presses.
TEST_F(TabKey, MovesToTheNextRegionInTheViewsWithAPictureOnly)
{
    struct Case {
        int view;
        bool walks;
    } cases[] = {{1, true}, {6, true}, {8, true}, {0, false}, {2, false}, {3, false}, {4, false}, {5, false}};
    for (const Case& c : cases) {
        main->UIControl.SetUiMode(c.view);
        // The selection is reset for each view, so a case never starts from the previous case's
        // walk.
        main->cf2DView->SelectedROI = -1;
        std::vector<int> selected;
        for (int i = 0; i < 3; ++i) {
            keys::Click(main.get(), Qt::Key_Tab);
            selected.push_back(main->cf2DView->SelectedROI);
        }
        const std::vector<int> expected = c.walks ? std::vector<int>{0, 1, 0} : std::vector<int>{-1, -1, -1};
        EXPECT_EQ(selected, expected) << "view " << c.view;
    }
    // Shift+Tab counts as Tab.
    main->UIControl.SetUiMode(6);
    // The last case (view 5) left the selection at -1, so one Backtab giving 0 shows it moved
    // forward, exactly as Tab does.
    keys::Click(main.get(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(main->cf2DView->SelectedROI, 0);
}

TEST_F(TabKey, KeepsItsMeaningInADialog)
{
    main->UIControl.SetUiMode(1);
    // The dialog is given focus here, so the Tab below goes to it and not to the region walk.
    main->About = new VizAbout(main.get(), main.get());
    main->About->show();
    keys::Click(main->About, Qt::Key_Tab);
    EXPECT_EQ(main->cf2DView->SelectedROI, -1);
}

TEST_F(RegionKeys, ShiftF2InTheOverviewShowsTheServiceDialogFilled)
{
    // The dialog is modal, so a key that shows it blocks until the dialog closes. The timer polls
    // every 5 ms from inside that loop, counts each showing, copies the name cell and presses OK.
    main->Service = new VizService(main.get(), main.get());
    int shown = 0;
    QString nameCell;
    // Answers the dialog whenever it shows.
    QTimer closer;
    closer.setInterval(5);
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (!main->Service->isVisible())
            return;
        ++shown;
        nameCell = main->Service->ctrlGrdService->item(0, 1)->text();
        main->Service->ctrlBtnOK->click();
    });
    closer.start();
    keys::Click(main.get(), Qt::Key_F2, Qt::ShiftModifier);
    // The window is still in the monitor here, so Shift+F2 must show nothing.
    EXPECT_EQ(shown, 0) << "not in the monitor";

    OpenOverview();
    keys::Click(main.get(), Qt::Key_F2);
    EXPECT_EQ(shown, 0) << "not without Shift";
    keys::Click(main.get(), Qt::Key_F2, Qt::ShiftModifier);
    EXPECT_EQ(shown, 1);
    // The name cell holds one space followed by the simulator's sensor name.
    EXPECT_EQ(nameCell, QStringLiteral(" ") + QString::fromStdString(sim->State().name));
}

// The steps add up, each starting where the last one ended. Right and Left change left and right
// (the rows), Up and Down change top and bottom. A held Left (one press plus two repeats) moves
// three times, from left+1 to left-2. Up with Right gives Up alone (top+1 to top) and then Up and
// Right (top-1, left-2 to left-1).
TEST_F(RegionKeys, ShiftWithTheArrowsMovesTheSelectedRegionOnTheSensor)
{
    OpenOverview();
    OpenProgramTask();
    OpenImageDefinition();
    const Rect start = SensorRegions().at(0);
    sim->ClearCallLog();

    keys::Click(main.get(), Qt::Key_Right, Qt::ShiftModifier);
    // With nothing selected, a Shift+arrow must not write to the sensor.
    EXPECT_EQ(sim->CallCount(kSetRegions), 0) << "no region selected: nothing moves";

    keys::Click(main.get(), Qt::Key_Tab);
    ASSERT_EQ(View().SelectedROI, 0);
    struct Step {
        const char* what;
        std::function<void()> type;
        Rect expected;
    } steps[] = {
        {"Shift+Right", [&] { keys::Click(main.get(), Qt::Key_Right, Qt::ShiftModifier); },
         {start.left + 1, start.top, start.right + 1, start.bottom}},
        {"Shift+Down", [&] { keys::Click(main.get(), Qt::Key_Down, Qt::ShiftModifier); },
         {start.left + 1, start.top + 1, start.right + 1, start.bottom + 1}},
        {"Shift+Left held, repeating twice", [&] {
             keys::Press(main.get(), Qt::Key_Shift);
             keys::Press(main.get(), Qt::Key_Left, Qt::ShiftModifier);
             keys::Repeat(main.get(), Qt::Key_Left, Qt::ShiftModifier);
             keys::Repeat(main.get(), Qt::Key_Left, Qt::ShiftModifier);
             keys::Release(main.get(), Qt::Key_Left, Qt::ShiftModifier);
             keys::Release(main.get(), Qt::Key_Shift);
         },
         {start.left - 2, start.top + 1, start.right - 2, start.bottom + 1}},
        {"Shift with Up and Right held together", [&] {
             keys::Press(main.get(), Qt::Key_Shift);
             keys::Press(main.get(), Qt::Key_Up, Qt::ShiftModifier);
             keys::Press(main.get(), Qt::Key_Right, Qt::ShiftModifier);
             keys::Release(main.get(), Qt::Key_Right, Qt::ShiftModifier);
             keys::Release(main.get(), Qt::Key_Up, Qt::ShiftModifier);
             keys::Release(main.get(), Qt::Key_Shift);
         },
         // Up alone, then Up and Right.
         {start.left - 1, start.top - 1, start.right - 1, start.bottom - 1}},
    };
    // Each step is checked twice: the sensor must hold exactly the one expected region, and the
    // program's own table must agree with it.
    for (const Step& step : steps) {
        step.type();
        EXPECT_EQ(SensorRegions(), std::vector<Rect>{step.expected}) << step.what;
        Rect held{};
        main->ROI.GetROI(0, &held.left, &held.top, &held.right, &held.bottom);
        EXPECT_EQ(held, step.expected) << step.what << ": the program's table";
    }
    // After the moves the picture shows the move cursor. An unrelated key without Shift must leave
    // that cursor in place.
    EXPECT_EQ(View().ctrl2DMonitor->cursor().shape(), Qt::SizeAllCursor);
    keys::Click(main.get(), Qt::Key_A);
    EXPECT_EQ(View().ctrl2DMonitor->cursor().shape(), Qt::SizeAllCursor) << "a key without Shift changes nothing";
}

TEST_F(RegionKeys, ShiftDeleteDeletesTheSelectedRegionOnTheSensor)
{
    OpenOverview();
    OpenProgramTask();
    OpenImageDefinition();
    // The added region is written out, so the sensor holds two. Index 1 is the one that must
    // survive deleting the selected index 0.
    main->ROI.AddROI(2, 2, 8, 8);
    View().WriteRegionsToSensor();
    ASSERT_EQ(SensorRegions().size(), 2u);
    const Rect kept = SensorRegions().at(1);
    keys::Click(main.get(), Qt::Key_Tab);
    ASSERT_EQ(View().SelectedROI, 0);

    sim->ClearCallLog();
    keys::Click(main.get(), Qt::Key_Delete, Qt::ShiftModifier);
    EXPECT_EQ(SensorRegions(), std::vector<Rect>{kept});
    // After the delete, the program reads the regions back exactly once. Only after that read are
    // the selection cleared and the count down to 1.
    ASSERT_TRUE(testsupport::WaitFor([this] { return Idle(6) && sim->CallCount(kGetRegions) == 1; }))
        << "the regions are read back";
    EXPECT_EQ(View().SelectedROI, -1);
    EXPECT_EQ(main->ROI.Count, 1);

    // The selection is now -1, so a second Shift+Delete must send no write and leave no command
    // pending.
    const int writes = sim->CallCount(kSetRegions);
    keys::Click(main.get(), Qt::Key_Delete, Qt::ShiftModifier);
    QCoreApplication::processEvents();
    EXPECT_EQ(sim->CallCount(kSetRegions), writes) << "nothing selected: nothing deleted, nothing sent";
    EXPECT_EQ(main->PendingCommand.load(), 0);

    keys::Click(main.get(), Qt::Key_Tab);
    const std::vector<Rect> before = SensorRegions();
    // The selection is restored with Tab, but view 1 is not the image definition. The delete key
    // must change nothing there and drop the move cursor.
    main->UIControl.SetUiMode(1);
    keys::Click(main.get(), Qt::Key_Delete, Qt::ShiftModifier);
    EXPECT_EQ(SensorRegions(), before) << "only in the image definition";
    EXPECT_NE(View().ctrl2DMonitor->cursor().shape(), Qt::SizeAllCursor);
}

TEST_F(RegionKeys, SendNothingWhileACommandRuns)
{
    OpenOverview();
    OpenProgramTask();
    OpenImageDefinition();
    keys::Click(main.get(), Qt::Key_Tab);
    const std::vector<Rect> before = SensorRegions();
    sim->ClearCallLog();
    // The region read is made to hang, so a command is still running while the keys are typed.
    sim->ScriptHang(kGetRegions);
    main->ThreadCall(MSG_GET_ROIS);
    ASSERT_TRUE(testsupport::WaitFor([this] { return sim->CallCount(kGetRegions) == 1; }));

    // None of the three region keys may write while the read hangs, and the selection stays at 0.
    keys::Click(main.get(), Qt::Key_Right, Qt::ShiftModifier);
    keys::Click(main.get(), Qt::Key_Delete, Qt::ShiftModifier);
    keys::Click(main.get(), Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(sim->CallCount(kSetRegions), 0);
    EXPECT_EQ(View().SelectedROI, 0);
    sim->ReleaseHang();
    ASSERT_TRUE(testsupport::WaitFor([this] { return Idle(6); }));
    EXPECT_EQ(SensorRegions(), before);
    EXPECT_EQ(sim->CallCount(kGetRegions), 1) << "the slot kept the running command's code";
}
