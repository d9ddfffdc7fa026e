// The outputs task of a second product whose read fails: neither the page nor
// the I/O monitor shows anything of the product edited before, and nothing
// can be sent until a read succeeds.

#include "ProductsFixture.h"

#include "fIOConfig.h"
#include "fIOMonitor.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

namespace {

// Task numbers passed to WaitIdle: the program task that Edit opens, and the outputs task.
constexpr int kProgramTask = 4;
constexpr int kOutputsTask = 8;

// The six switch-point edits of the outputs page that must be empty after a failed read.
const char* const kPointEdits[] = {"ctrlEditOut1Switch1", "ctrlEditOut1Switch2", "ctrlEditOut2Switch1",
                                   "ctrlEditOut2Switch2", "ctrlEditAnalogSwitch", "ctrlEditAnalogBackSwitch"};

class ProductOutputsRead : public ProductsFixture {
protected:
    // The two products differ in every switch point, and only the first has output2Mode 1, so any
    // value left over from product 1 shows up as a wrong value.
    void SetUp() override
    {
        ProductsFixture::SetUp();
        // Two products whose switch points all differ.
        sim->UpdateState([](sensorsim::SimState& s) {
            s.products[0].out1 = {1200, 1800};
            s.products[0].out2 = {1000, 1600};
            s.products[0].analog = {500, 2500};
            s.products[0].output2Mode = 1;
            s.products[1].out1 = {1300, 1700};
            s.products[1].out2 = {1100, 1500};
            s.products[1].analog = {600, 2400};
        });
    }

    VizIOConfig& Outputs() const { return *main->cfIOConfig; }
    VizIOMonitor& Monitor() const { return *main->cfIOMonitor; }
    // The controls are found by object name under the main window; Shown reads an edit,
    // MonitorShows reads a label of the I/O monitor.
    QString Shown(const char* name) const { return pagetest::Control<QLineEdit>(main.get(), name)->text(); }
    QString MonitorShows(const char* name) const { return pagetest::Control<QLabel>(main.get(), name)->text(); }

    // From the overview: the product of the slot opened for editing, then its outputs.
    void EditOutputsOf(int number)
    {
        ClickSlot(number);
        QTest::mouseClick(Products().ctrlBtnEdit, Qt::LeftButton);
        ASSERT_TRUE(WaitIdle(kProgramTask)) << "the program task of slot " << number;
        EnterOutputs();
    }

    void EnterOutputs()
    {
        QTest::mouseClick(main->ctrlBtnTaskIOConfig, Qt::LeftButton);
        ASSERT_TRUE(WaitIdle(kOutputsTask)) << "the outputs of the product";
    }

    void LeaveToOverview()
    {
        QTest::mouseClick(main->ctrlBtnNavEsc, Qt::LeftButton);
        ASSERT_TRUE(WaitIdle(3));
    }

    // Sums the calls of all seven write methods, so a single zero proves that nothing was sent to
    // the sensor.
    int Writes() const
    {
        int calls = 0;
        for (const char* write : {"SetDigitalSwitchPoint1Out1", "SetDigitalSwitchPoint2Out1", "SetDigitalSwitchPoint1Out2",
                                  "SetDigitalSwitchPoint2Out2", "SetAnalogSwitchPoints", "SetConfigureOutput",
                                  "SetIOConfigControlMode"})
            calls += sim->CallCount(sensorsim::VqsMethod(write));
        return calls;
    }
};

TEST_F(ProductOutputsRead, AFailedReadShowsNoValueOfTheProductBeforeAndSendsNothing)
{
    // The first call of the read, one in its middle and its last switch points.
    const char* refusedCalls[] = {"GetConfigureOutput", "GetDigitalSwitchPointsOut1", "GetDigitalSwitchPointsOut2"};
    // Each pass fails a different call of the read: its first call, one in the middle, and its
    // last switch points.
    for (const char* refused : refusedCalls) {
        OpenProducts();
        EditOutputsOf(1);
        // Product 1's values are read first, so there is a known earlier state that must not show
        // through; switch points appear with two decimals.
        ASSERT_EQ(Shown("ctrlEditOut1Switch1"), QStringLiteral("1200.00")) << refused;
        ASSERT_EQ(Shown("ctrlEditOut2Switch2"), QStringLiteral("1600.00")) << refused;
        ASSERT_TRUE(Monitor().Out2Buttons[1]->isChecked()) << refused;
        LeaveToOverview();

        // Every call of the refused method now fails with -5007, not only the next one.
        sim->ScriptResultAlways(sensorsim::VqsMethod(refused), -5007);
        dialogs.Clear();
        // The call log is cleared so that Writes counts only what happens after the failed read.
        sim->ClearCallLog();
        EditOutputsOf(2);
        ASSERT_EQ(dialogs.Messages().size(), 1u) << refused << ": the failed read is told once";
        EXPECT_TRUE(dialogs.Messages().front().text.contains(CodeText(-5007))) << refused;
        for (const char* edit : kPointEdits)
            EXPECT_EQ(Shown(edit), QString()) << refused << ": " << edit;
        for (const char* label : {"ctrlLabOut1SP1", "ctrlLabOut1SP2", "ctrlLabOut2SP1", "ctrlLabOut2SP2"})
            EXPECT_EQ(MonitorShows(label), QString()) << refused << ": " << label;
        EXPECT_FALSE(Monitor().Out2Buttons[1]->isChecked()) << refused << ": the function before";
        EXPECT_FALSE(Outputs().ctrlPagReference->isEnabled()) << refused;
        EXPECT_FALSE(Outputs().ctrlBtnTestTrigger->isEnabled()) << refused;
        EXPECT_TRUE(main->ctrlBtnNavEsc->isEnabled()) << refused << ": the user can leave";

        // A set button and two monitor buttons are clicked; none of them may queue a command or
        // send a write.
        QTest::mouseClick(pagetest::Control<QPushButton>(main.get(), "ctrlBtnOut1_Set"), Qt::LeftButton);
        QTest::mouseClick(Monitor().Out1Buttons[1], Qt::LeftButton);
        QTest::mouseClick(Monitor().Out2Buttons[2], Qt::LeftButton);
        EXPECT_EQ(main->PendingCommand.load(), 0) << refused;
        EXPECT_EQ(Writes(), 0) << refused;

        // Entering again reads anew.
        sim->ScriptResultAlways(sensorsim::VqsMethod(refused), 0);
        // Going to the program task and back to the outputs forces a new read, which now succeeds
        // with product 2's values and its output mode.
        QTest::mouseClick(main->ctrlBtnTaskProgram, Qt::LeftButton);
        ASSERT_TRUE(WaitIdle(kProgramTask)) << refused;
        EnterOutputs();
        EXPECT_EQ(Shown("ctrlEditOut1Switch1"), QStringLiteral("1300.00")) << refused << ": the second product's";
        EXPECT_EQ(Shown("ctrlEditOut2Switch2"), QStringLiteral("1500.00")) << refused;
        EXPECT_FALSE(MonitorShows("ctrlLabOut2SP2").isEmpty()) << refused;
        EXPECT_TRUE(Monitor().Out2Buttons[0]->isChecked()) << refused;
        EXPECT_TRUE(Outputs().ctrlPagReference->isEnabled()) << refused;
        EXPECT_TRUE(Monitor().Out1Buttons[1]->isEnabled()) << refused;
        EXPECT_EQ(Writes(), 0) << refused;
        // The window is destroyed, so the next pass opens the products from a new window.
        main.reset();
        sim->UpdateState([](sensorsim::SimState& s) { s.activeSlot = 1; });
    }
}

} // namespace
