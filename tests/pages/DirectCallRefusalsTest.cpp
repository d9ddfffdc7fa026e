// The calls that pages make on the sensor at once, each refused by the
// simulated sensor as a user meets it on the page: one message with the
// code's text, and the sensor-state model and the page keep what the sensor
// holds.

#include "PageFixture.h"
#include "PageTestKit.h"
#include "../mainwindow/ConnectedWindowFixture.h"

#include "UpDownButtons.h"
#include "cROI.h"
#include "f2DView.h"
#include "fFrontendConf.h"
#include "fIOConfig.h"
#include "fImgDefinition.h"
#include "fProg.h"

#include <QComboBox>
#include <QLabel>
#include <QTabWidget>
#include <QToolButton>

#include <functional>

namespace {

// Codes the sensor answers with: none of them ends the connection.
constexpr int kValueOutOfRange = -5007;
constexpr int kUnknownSelector = -5008;
constexpr int kSensorBusy = -7013;

// The results panel's names of the programs 0 to 6.
constexpr int kTextProgramNames[7] = {2314, 2308, 2309, 2310, 2311, 2312, 2313};
// Indices of the outputs page's ctrlPagReference tabs, in tab order.
enum OutputsTab { kTabOut1, kTabOut1A, kTabOut2 };

class DirectCallRefusals : public PageFixture {
protected:
    // Reads the simulated sensor's live state on every call, so checks made after a refusal see
    // what the sensor actually holds.
    sensorsim::SimProduct Sensor() const { return sim->State().Live(); }

    void Go(QAbstractButton* button, int view)
    {
        // Checking that the button is enabled first turns a click that would do nothing into a
        // failure that names the button.
        ASSERT_TRUE(button->isEnabled()) << button->objectName().toStdString();
        QTest::mouseClick(button, Qt::LeftButton);
        ASSERT_TRUE(WaitIdle(view)) << button->objectName().toStdString() << ": view " << main->ViewState;
    }

    // The regions as "left,top,right,bottom" (rows, columns): the program's
    // table and the sensor's list.
    QStringList ProgramRegions() const { return livetest::RegionTexts(main->ROI); }

    // Uses the same "first row,first column,last row,last column" form as ProgramRegions, so the
    // two lists can be compared directly.
    QStringList SensorRegions() const
    {
        QStringList regions;
        for (const T_SensorROI& r : Sensor().rois)
            regions << QStringLiteral("%1,%2,%3,%4").arg(r.FirstRow).arg(r.FirstColumn).arg(r.LastRow).arg(r.LastColumn);
        return regions;
    }

    // The centre of the sensor's first region on the 2D picture.
    QPoint FirstRegionCentre() const
    {
        const T_SensorROI r = Sensor().rois.at(0);
        // The x coordinate comes from the rows and y from the columns, each midpoint times 5, with
        // integer division first. Rows 10 to 31 and columns 40 to 60 give (100, 250).
        return QPoint((r.FirstRow + r.LastRow) / 2 * 5, (r.FirstColumn + r.LastColumn) / 2 * 5);
    }

    void SelectFirstRegion()
    {
        QTest::mouseClick(main->cf2DView->ctrl2DMonitor, Qt::LeftButton, {}, FirstRegionCentre());
        // A negative SelectedROI means the click hit no region, so the row stops here.
        ASSERT_GE(main->cf2DView->SelectedROI, 0);
    }

    // The reports shown since the dialogs were cleared, the questions left out.
    QStringList Reports() const
    {
        // Questions are left out so that the averaging row's confirmation counts neither as a
        // report nor as a second one.
        QStringList texts;
        for (const auto& box : dialogs.Messages())
            if (box.icon != platform::BoxIcon::Question)
                texts << box.text;
        return texts;
    }

    // program must be 0 to 6, the size of kTextProgramNames.
    QString ProgramName(int program) const { return Text(kTextProgramNames[program]); }
};

TEST_F(DirectCallRefusals, EachRefusalIsToldOnceAndThePagesKeepWhatTheSensorHolds)
{
    StartSensor();
    StartWindow();
    ASSERT_NO_FATAL_FAILURE(ConnectLive());
    ASSERT_NO_FATAL_FAILURE(OpenProgramTask());
    VizProg& program = *main->cfProg;
    VizFrontendConf& frontEnd = *main->cfFrontendConf;
    VizImgDefinition& imageDefinition = *main->cfImgDefinition;
    Viz2DView& view = *main->cf2DView;
    // Finds the outputs page's buttons by object name, since the fixture holds no member for them.
    auto outputButton = [this](const char* name) { return pagetest::Control<QToolButton>(main.get(), name); };

    // The rows run in table order on one connected window. reach moves from where the previous row
    // ended to view; act triggers the refused call; the window must then settle in endView.
    struct Case {
        const char* what;
        const char* call; // the library call the sensor refuses
        int code;
        int view;                       // where the row starts
        std::function<void()> reach;    // from where the last row ended
        std::function<void()> act;
        int endView;
        std::function<void()> keepsTheSensors;
    };
    const Case cases[] = {
        {"program, leaving with Next", "SetProgram", kValueOutOfRange, 4, [] {},
         [&] {
             // Program 4 is refused, yet Next still leads on to view 5, which endView expects.
             pagetest::ChooseItem(program.ctrlCmbProgram, 4);
             QTest::mouseClick(main->ctrlBtnNavNext, Qt::LeftButton);
         },
         5,
         [&] {
             EXPECT_EQ(main->Data.ProgramMode, Sensor().program);
             EXPECT_EQ(main->Data.Unit, Sensor().unit);
             EXPECT_EQ(Calls("SetUnit"), 0) << "the unit goes with the program it was chosen for";
             EXPECT_EQ(main->ctrlLblProgram->text(), ProgramName(Sensor().program));
             EXPECT_EQ(program.ctrlCmbProgram->currentIndex(), Sensor().program);
         }},
        {"unit, leaving with Next", "SetUnit", kValueOutOfRange, 4, [&] { Go(main->ctrlBtnNavBack, 4); },
         [&] {
             // Program 2 is accepted and only the unit is refused; reach went back to view 4
             // first.
             pagetest::ChooseItem(program.ctrlCmbProgram, 2);
             pagetest::ChooseItem(program.ctrlCmbUnits, 1);
             QTest::mouseClick(main->ctrlBtnNavNext, Qt::LeftButton);
         },
         5,
         [&] {
             EXPECT_EQ(Sensor().program, 2) << "the program was taken";
             // The program mode comes with the pictures too, and a fetch that
             // finds nothing new applies the last picture's header again: on a
             // busy PC that picture may still be older than the new program.
             EXPECT_TRUE(testsupport::WaitFor([&] { return main->Data.ProgramMode == 2; }, kPatienceMs))
                 << "the next picture tells program 2";
             EXPECT_EQ(main->Data.Unit, Sensor().unit) << "the values that follow are in the sensor's unit";
             EXPECT_EQ(main->ctrlLblProgram->text(), ProgramName(2));
             EXPECT_EQ(program.ctrlCmbUnits->currentIndex(), 0);
         }},
        {"averaging, leaving with Next", "SetAverageDetermination", kValueOutOfRange, 5, [] {},
         [&] {
             // Tab 1 holds the averaging spin box. The Yes answer is queued before Next because
             // leaving asks Text(3408) first.
             frontEnd.ctrlPageCtrl->setCurrentIndex(1);
             QTest::mouseClick(frontEnd.ctrlSpinAverageDeterm->UpButton(), Qt::LeftButton);
             dialogs.QueueAnswer(platform::BoxAnswer::Yes);
             QTest::mouseClick(main->ctrlBtnNavNext, Qt::LeftButton);
         },
         6,
         [&] {
             EXPECT_EQ(dialogs.Messages().front().text, Text(3408)) << "asked first";
             EXPECT_EQ(main->Data.AveragingCount, Sensor().averaging);
         }},
        {"regions, duplicate", "SetRegionsOfInterest", kUnknownSelector, 6,
         [&] { ASSERT_TRUE(testsupport::WaitFor([&] { return imageDefinition.ctrlBtnAddROI->isEnabled(); }, kPatienceMs)); },
         [&] {
             SelectFirstRegion();
             QTest::mouseClick(imageDefinition.ctrlBtnDuplROI, Qt::LeftButton);
         },
         6, [&] { EXPECT_EQ(ProgramRegions(), SensorRegions()); }},
        {"regions, delete", "SetRegionsOfInterest", kUnknownSelector, 6, [] {},
         [&] {
             SelectFirstRegion();
             QTest::mouseClick(imageDefinition.ctrlBtnDelROI, Qt::LeftButton);
         },
         6, [&] { EXPECT_EQ(ProgramRegions(), SensorRegions()); }},
        {"regions, moved with the arrow keys", "SetRegionsOfInterest", kUnknownSelector, 6, [] {},
         [&] {
             SelectFirstRegion();
             // Shift+Right moves the selected region, which sends the regions to the sensor.
             keys::Click(main.get(), Qt::Key_Right, Qt::ShiftModifier);
         },
         6, [&] { EXPECT_EQ(ProgramRegions(), SensorRegions()); }},
        {"regions, dragged with the mouse", "SetRegionsOfInterest", kUnknownSelector, 6, [] {},
         [&] { livetest::Drag(view.ctrl2DMonitor, FirstRegionCentre(), FirstRegionCentre() + QPoint(20, 10)); },
         6, [&] { EXPECT_EQ(ProgramRegions(), SensorRegions()); }},
        {"regions, a new one drawn", "SetRegionsOfInterest", kUnknownSelector, 6, [] {},
         [&] {
             QTest::mouseClick(imageDefinition.ctrlBtnAddROI, Qt::LeftButton);
             // After Add, a drag on the 2D monitor draws the new region.
             livetest::Drag(view.ctrl2DMonitor, QPoint(190, 20), QPoint(235, 70));
         },
         6, [&] { EXPECT_EQ(ProgramRegions(), SensorRegions()); }},
        {"output 1 function", "SetConfigureOutput", kUnknownSelector, 8, [&] { Go(main->ctrlBtnNavNext, 8); },
         [&] { QTest::mouseClick(outputButton("ctrlBtnOut1_I"), Qt::LeftButton); }, 8,
         [&] {
             EXPECT_EQ(main->Data.Output1Mode, Sensor().output1Mode);
             EXPECT_EQ(main->Data.bAnalogOutput, 0);
             // The refused function leaves the output on HNO, the sensor's, and keeps the analog
             // flag at 0.
             EXPECT_TRUE(outputButton("ctrlBtnOut1_HNO")->isChecked());
             EXPECT_EQ(main->cfIOConfig->ctrlPagReference->currentIndex(), kTabOut1) << "output 1's tab, as it is";
         }},
        {"output 2 function", "SetConfigureOutput", kUnknownSelector, 8, [] {},
         [&] { QTest::mouseClick(outputButton("ctrlBtnOut2_HNC"), Qt::LeftButton); }, 8,
         [&] {
             EXPECT_EQ(main->Data.Output2Mode, Sensor().output2Mode);
             EXPECT_TRUE(outputButton("ctrlBtnOut2_HNO")->isChecked());
             EXPECT_EQ(main->cfIOConfig->ctrlPagReference->currentIndex(), kTabOut2);
         }},
        {"test trigger of the front end", "TriggerImage", kSensorBusy, 5,
         [&] {
             Go(main->ctrlBtnTaskFrontendConf, 5);
             frontEnd.ctrlPageCtrl->setCurrentIndex(2);
             // Item 0 of the trigger-mode combo must leave the sensor in trigger mode 1 before the
             // test trigger is pressed.
             pagetest::ChooseItem(frontEnd.ctrlCmbTriggerMode, 0);
             ASSERT_TRUE(WaitIdle(5));
             ASSERT_EQ(Sensor().triggerMode, 1);
         },
         [&] { QTest::mouseClick(frontEnd.ctrlBtnTestTrigger, Qt::LeftButton); }, 5, [] {}},
        {"test trigger of the image definition", "TriggerImage", kSensorBusy, 6, [&] { Go(main->ctrlBtnNavNext, 6); },
         [&] { QTest::mouseClick(imageDefinition.ctrlBtnTestTrigger, Qt::LeftButton); }, 6, [] {}},
        {"test trigger of the outputs", "TriggerImage", kSensorBusy, 8, [&] { Go(main->ctrlBtnNavNext, 8); },
         [&] { QTest::mouseClick(main->cfIOConfig->ctrlBtnTestTrigger, Qt::LeftButton); }, 8, [] {}},
    };
    for (const Case& c : cases) {
        c.reach();
        // An ASSERT inside reach or act only returns from its lambda, so HasFatalFailure is what
        // stops the loop.
        ASSERT_FALSE(HasFatalFailure()) << c.what;
        ASSERT_TRUE(WaitIdle(c.view)) << c.what << ": view " << main->ViewState;
        // The call log and dialogs are cleared after reach, so only the calls and boxes caused by
        // act are counted.
        sim->ClearCallLog();
        dialogs.Clear();
        // Only the next call of this method is refused with the code, here and in the checks
        // below.
        sim->ScriptResult(sensorsim::VqsMethod(c.call), c.code);
        c.act();
        ASSERT_FALSE(HasFatalFailure()) << c.what;
        ASSERT_TRUE(WaitIdle(c.endView)) << c.what << ": view " << main->ViewState;
        // Exactly one call: the page neither retries the refused call nor skips it.
        ASSERT_EQ(Calls(c.call), 1) << c.what;
        EXPECT_EQ(Reports(), QStringList{CodeText(c.code)}) << c.what << ": told once, with the code's text";
        c.keepsTheSensors();
        // A screenshot named after the refused call and the view reached.
        Shot(QStringLiteral("refused-") + QString::fromLatin1(c.call) + QLatin1Char('-') + QString::number(main->ViewState));
        // Adds a note naming the row, since the checks inside keepsTheSensors do not say which row
        // they belong to.
        if (HasFailure())
            ADD_FAILURE() << "in the row: " << c.what;
    }
}

} // namespace
