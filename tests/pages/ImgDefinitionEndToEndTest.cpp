// The image-definition page as a user works it against the simulated
// sensor, in each evaluation type: set and teach the reference values, draw,
// copy and delete regions, and watch the sensor's results follow.

#include "PageFixture.h"
#include "PageTabs.h"
#include "PageTestKit.h"

#include "cMisc.h"
#include "f2DView.h"
#include "fImgDefinition.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QToolButton>

namespace {

using livetest::Drag;

// Drives the page against the simulated sensor, with worker threads. Helpers wait for the worker
// to go idle and expect no message box after each press.
class ImgDefinitionEndToEnd : public PageFixture {
protected:
    // Connected, in the image definition of the evaluation type.
    void Open(int program, std::vector<T_SensorROI> regions = {{20, 15, 43, 34}})
    {
        // The program is written into the simulated state before the window starts, and the
        // regions are written while the task opens.
        StartSensor();
        sim->UpdateState([&](sensorsim::SimState& s) { s.Live().program = program; });
        StartWindow();
        // The regions as the task reads them.
        OpenTask(main->ctrlBtnTaskImgDefinition, 6,
                 [&] { sim->UpdateState([&](sensorsim::SimState& s) { s.Live().rois = regions; }); });
        // An ASSERT inside OpenTask returns only from OpenTask. This check stops the helper, and
        // every test checks HasFatalFailure again after Open.
        if (HasFatalFailure())
            return;
        // The wait below needs the editing flag set and Add enabled, so the page is known to be
        // usable before any test step.
        page = main->cfImgDefinition;
        // The sensor in region editing, as its pictures say: the region buttons are offered.
        ASSERT_TRUE(testsupport::WaitFor(
            [this] { return main->Data.bROIEditing != 0 && page->ctrlBtnAddROI->isEnabled(); }, kPatienceMs));
    }

    // Returns the live product by value, so each call reads the sensor state at that moment. Tests
    // call it again after every action.
    sensorsim::SimProduct Sensor() const { return sim->State().Live(); }

    // The Set button must already be enabled before typing. A disabled button then fails with its
    // name instead of a click that does nothing.
    void SetValue(QLineEdit* edit, QAbstractButton* set, const QString& text)
    {
        ASSERT_TRUE(set->isEnabled()) << set->objectName().toStdString();
        pagetest::TypeOver(edit, text);
        Press(set);
    }

    // The message text is streamed only when the expectation fails. That happens only when the
    // list is non-empty, so front() is never read on an empty list.
    void Press(QAbstractButton* button)
    {
        ASSERT_TRUE(button->isEnabled()) << button->objectName().toStdString();
        QTest::mouseClick(button, Qt::LeftButton);
        ASSERT_TRUE(WaitIdle(6)) << button->objectName().toStdString();
        EXPECT_TRUE(dialogs.Messages().empty()) << button->objectName().toStdString() << ": "
                                                << dialogs.Messages().front().text.toStdString();
    }

    // The leading :: reaches the free function, which this member's own name hides.
    void ShowTab(const char* name) { ::ShowTab(page->ctrlPageCtrl, name); }

    QString Result() const { return main->ctrlLblOutActResult->text(); }

    VizImgDefinition* page = nullptr;
};

// Volume program: set the plane, the reference object and the object height, then teach the plane
// and the reference.
TEST_F(ImgDefinitionEndToEnd, VolumeSetsAndTeachesThePlaneTheObjectAndTheHeight)
{
    Open(0);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(page->ctrlPageCtrl->isTabVisible(1));
    ShowTab("ctrlTabParam_Vol");
    EXPECT_EQ(page->ctrlEditBackground->text(), QStringLiteral("2000"));

    // Below every point of the scene: nothing lies above the plane. The
    // volume is in the volume program's unit, which the program task set on
    // the way here.
    SetValue(page->ctrlEditBackground, page->ctrlBtnSetBackground, QStringLiteral("1000"));
    // 1000 is exact in a double, so an exact compare holds.
    EXPECT_DOUBLE_EQ(Sensor().referencePlane, 1000.0);
    EXPECT_EQ(page->ctrlEditBackground->text(), QStringLiteral("1000"));
    // The result arrives asynchronously, so the test waits for it. With the plane below every
    // point, the volume is zero followed by the unit text 2317.
    EXPECT_TRUE(testsupport::WaitFor(
        [this] { return Result() == FormatByMagnitude(0) + QLatin1Char(' ') + Text(2317); }, kPatienceMs))
        << Result().toStdString();

    SetValue(page->ctrlEditReference, page->ctrlBtnSetReference, QStringLiteral("1234.5"));
    EXPECT_DOUBLE_EQ(Sensor().referenceObject, 1234.5);
    // The reference is read back with two decimals: 1234.5 gives 1234.50.
    EXPECT_EQ(page->ctrlEditReference->text(), QStringLiteral("1234.50"));

    SetValue(page->ctrlEditObjectHeight, page->ctrlBtnSetObjectHeight, QStringLiteral("40"));
    // The height is typed in millimetres and stored in metres: 40 gives 0.04.
    EXPECT_NEAR(Sensor().segmentOffsetMetres, 0.04, 1e-6);
    EXPECT_EQ(page->ctrlEditObjectHeight->text(), QStringLiteral("40")) << "read back in millimetres";
    EXPECT_TRUE(main->ctrlBtnVisSegmented->isChecked()) << "the height shows in the segmentation picture";

    Press(page->ctrlBtnTeachBackground);
    EXPECT_GT(Sensor().referencePlane, 1800.0) << "the floor about 2 m away";
    // The taught plane is shown without decimals, formatted from the value the window now holds.
    EXPECT_EQ(page->ctrlEditBackground->text(), FormatFixed(main->Data.ReferencePlaneValue, 0));
    EXPECT_TRUE(page->ctrlBtnSetBackground->isEnabled());
    EXPECT_TRUE(main->ctrlBtnVisSegmented->isChecked()) << "Set and Teach keep the visualization";

    // With no selection, the teach must choose a region itself; with a single region, it chooses
    // slot 0.
    main->cf2DView->SelectedROI = -1;
    Press(page->ctrlBtnTeachReference);
    EXPECT_EQ(main->cf2DView->SelectedROI, 0) << "the only region is taught";
    // The taught value replaces the 1234.5 that was typed earlier.
    EXPECT_NE(Sensor().referenceObject, 1234.5);
    EXPECT_EQ(page->ctrlEditReference->text(), FormatTwoDecimals(main->Data.ReferenceObjectValue));
}

TEST_F(ImgDefinitionEndToEnd, RegionsAreDrawnCopiedAndDeletedOnTheSensor)
{
    Open(0);
    ASSERT_FALSE(HasFatalFailure());
    Viz2DView& view = *main->cf2DView;
    ASSERT_TRUE(testsupport::WaitFor([&] { return view.isVisible(); }, kPatienceMs));
    ASSERT_TRUE(page->ctrlBtnAddROI->isEnabled());
    // Add puts the view into drawing mode. The drag from (150,20) to (230,70) on the monitor then
    // draws the second region.
    QTest::mouseClick(page->ctrlBtnAddROI, Qt::LeftButton);
    Drag(view.ctrl2DMonitor, QPoint(150, 20), QPoint(230, 70));
    // This is checked without waiting: the drawn region is already on the sensor when the drag
    // returns.
    ASSERT_EQ(Sensor().rois.size(), 2u) << "the drawn region is on the sensor";
    ASSERT_GE(view.SelectedROI, 0);
    ASSERT_TRUE(testsupport::WaitFor([this] {
        return main->ctrlLblOutMaxResult->isVisible() && !main->ctrlLblOutMaxResult->text().isEmpty();
    }, kPatienceMs)) << "two regions: the results panel shows the largest";

    ASSERT_TRUE(page->ctrlBtnDuplROI->isEnabled());
    QTest::mouseClick(page->ctrlBtnDuplROI, Qt::LeftButton);
    ASSERT_EQ(Sensor().rois.size(), 3u);
    const T_SensorROI drawn = Sensor().rois[1];
    const T_SensorROI copy = Sensor().rois[2];
    // The copy lies two rows and two columns past the drawn region.
    EXPECT_EQ(copy.FirstRow - drawn.FirstRow, 2);
    EXPECT_EQ(copy.FirstColumn - drawn.FirstColumn, 2);

    // The log is cleared so that only the calls caused by the delete are counted.
    sim->ClearCallLog();
    ASSERT_TRUE(page->ctrlBtnDelROI->isEnabled());
    QTest::mouseClick(page->ctrlBtnDelROI, Qt::LeftButton);
    EXPECT_EQ(Sensor().rois.size(), 2u);
    ASSERT_TRUE(WaitIdle(6));
    EXPECT_EQ(Calls("GetRegionsOfInterest"), 1) << "read back after the delete";
    EXPECT_EQ(main->ROI.Count, 2);
    // The delete clears the selection, so Delete goes disabled.
    EXPECT_FALSE(page->ctrlBtnDelROI->isEnabled()) << "nothing selected";
}

// Level program: set empty and full, see a refused full level, then teach empty before full.
TEST_F(ImgDefinitionEndToEnd, LevelSetsAndTeachesBothLevelsInOrder)
{
    Open(4);
    ASSERT_FALSE(HasFatalFailure());
    ShowTab("ctrlTabParam_Level");
    SetValue(page->ctrlEditEmpty, page->ctrlBtnSetEmpty, QStringLiteral("2500"));
    // After this Set, the process value is the level measured from a plane at 2500.
    EXPECT_DOUBLE_EQ(Sensor().referencePlane, 2500.0);
    // The level is measured up from the empty reference: about half a metre.
    EXPECT_TRUE(testsupport::WaitFor(
        [this] { return main->Data.ProcessValue > 300 && main->Data.ProcessValue < 1000; }, kPatienceMs))
        << main->Data.ProcessValue;

    SetValue(page->ctrlEditFull, page->ctrlBtnSetFull, QStringLiteral("1800"));
    EXPECT_DOUBLE_EQ(Sensor().referenceObject, 1800.0);

    // A full level beyond the empty level is refused and not sent.
    pagetest::TypeOver(page->ctrlEditFull, QStringLiteral("2600"));
    QTest::mouseClick(page->ctrlBtnSetFull, Qt::LeftButton);
    // There is exactly one box, with the order refusal. The edit is refilled with the stored
    // 1800.00 and the sensor keeps 1800.
    ASSERT_EQ(dialogs.Messages().size(), 1u);
    EXPECT_EQ(dialogs.Messages().front().text, Text(3929));
    EXPECT_EQ(page->ctrlEditFull->text(), QStringLiteral("1800.00"));
    EXPECT_DOUBLE_EQ(Sensor().referenceObject, 1800.0);
    // The refusal's box is cleared, or the next Press would fail on its no-message check.
    dialogs.Clear();

    SetValue(page->ctrlEditObjectHeight2, page->ctrlBtnSetObjectHeight2, QStringLiteral("75"));
    // 75 mm is stored as 0.075 m.
    EXPECT_NEAR(Sensor().segmentOffsetMetres, 0.075, 1e-6);

    Press(page->ctrlBtnTeachEmpty);
    EXPECT_EQ(page->ctrlEditEmpty->text(), FormatTwoDecimals(main->Data.ReferencePlaneValue));
    Press(page->ctrlBtnTeachFull);
    EXPECT_EQ(main->cf2DView->SelectedROI, 0);
    EXPECT_EQ(page->ctrlEditFull->text(), FormatTwoDecimals(main->Data.ReferenceObjectValue));
    // The tolerance allows for the float that the window holds against the sensor's double.
    EXPECT_NEAR(Sensor().referenceObject, main->Data.ReferenceObjectValue, 0.01);
}

// Distance program: there is no volume tab, and Set and Teach act on the reference distance.
TEST_F(ImgDefinitionEndToEnd, DistanceSetsAndTeachesTheReferenceDistance)
{
    Open(1);
    ASSERT_FALSE(HasFatalFailure());
    ShowTab("ctrlTabParam_Dist");
    EXPECT_FALSE(page->ctrlPageCtrl->isTabVisible(1)) << "no volume tab";
    SetValue(page->ctrlEditRefDistance, page->ctrlBtnSetRefDistance, QStringLiteral("1750"));
    EXPECT_DOUBLE_EQ(Sensor().referenceObject, 1750.0);
    // Unlike the volume background, the distance is read back with two decimals.
    EXPECT_EQ(page->ctrlEditRefDistance->text(), QStringLiteral("1750.00"));
    Press(page->ctrlBtnTeachRefDistance);
    // The teach replaces the typed 1750 with the measured distance of the region.
    EXPECT_NE(Sensor().referenceObject, 1750.0);
    EXPECT_TRUE(testsupport::WaitFor(
        [this] { return main->Data.ProcessValue > 1500 && main->Data.ProcessValue < 2100; }, kPatienceMs))
        << "the distance of the region";
}

// With no regions, a teach leaves slot 0 selected, and deleting that selection must send nothing.
TEST_F(ImgDefinitionEndToEnd, WithoutRegionsADeleteNeverReachesTheSensor)
{
    Open(4, {});
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(main->ROI.Count, 0);
    // Teaching the full level without a region selects slot 0, which holds
    // none; the sensor refuses the teach.
    QTest::mouseClick(page->ctrlBtnTeachFull, Qt::LeftButton);
    ASSERT_TRUE(WaitIdle(6));
    ASSERT_EQ(main->cf2DView->SelectedROI, 0);
    EXPECT_FALSE(page->ctrlBtnDelROI->isEnabled());
    // The box from the refused teach and the calls made so far are cleared, so only the delete is
    // checked.
    dialogs.Clear();
    sim->ClearCallLog();
    // The keyboard and the 2D view's menu delete the selection directly.
    EXPECT_EQ(page->DeleteSelectedROI(), 0);
    EXPECT_EQ(Calls("SetRegionsOfInterest"), 0);
    EXPECT_EQ(main->cf2DView->SelectedROI, -1);
    EXPECT_TRUE(Sensor().rois.empty());
}

// Each visible tab of each program is checked for layout faults in English and German, and a
// picture is saved for each.
TEST_F(ImgDefinitionEndToEnd, ThePageInEnglishAndGermanFits)
{
    for (int program : {0, 4, 1}) {
        Open(program);
        ASSERT_FALSE(HasFatalFailure());
        for (int language : {kEnglish, kGerman}) {
            UseLanguage(language);
            for (int tab = 0; tab < page->ctrlPageCtrl->count(); ++tab) {
                // Hidden tabs are skipped; only the tabs this program shows are laid out.
                if (!page->ctrlPageCtrl->isTabVisible(tab))
                    continue;
                page->ctrlPageCtrl->setCurrentIndex(tab);
                const auto faults = LayoutFaults(page);
                // All faults are joined into one string so a failure lists them together.
                std::string all;
                for (const auto& fault : faults)
                    all += fault + "; ";
                EXPECT_TRUE(faults.empty()) << "program " << program << " language " << language << ": " << all;
                // The picture name carries the program, the language and the tab index.
                Shot(QStringLiteral("imgdef-p%1-%2-tab%3").arg(program).arg(language == kGerman ? "de" : "en").arg(tab));
            }
        }
        // The window is destroyed before the sensor is stopped and released, so the next Open
        // starts a fresh sensor and window.
        main.reset();
        sim->Stop();
        sim.reset();
    }
}

} // namespace
