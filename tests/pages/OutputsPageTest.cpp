// The outputs page and the I/O monitor in a main window without worker
// threads: what a fill shows, what a click hands to the command slot, and
// what a refused value gets.

#include "../mainwindow/MainWindowFixture.h"

#include "CommandCodes.h"
#include "DirectCallSensor.h"
#include "OutputLogic.h"
#include "PageTestKit.h"
#include "PagePattern.h"
#include "cMisc.h"
#include "cRessource.h"
#include "fIOConfig.h"
#include "fIOMonitor.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <limits>

namespace {

// These are the text ids of the range and number messages, the same ids that CheckSwitchPoints
// returns in the logic test.
constexpr int kTextTooBig = 3940;
constexpr int kTextTooSmall = 3941;
constexpr int kTextNotANumber = 3942;
constexpr int kTextMillimetre = 2315;
constexpr int kTextInch = 2316;
constexpr int kTextLogicHysteresisOpen = 3710;
constexpr int kTextLogicHysteresisClosed = 3711;
constexpr int kTextLogicWindowClosed = 3713;
constexpr int kPictureHysteresisOpen = 4210;
constexpr int kPictureCurrentFalling = 4217;
// The tabs are listed in the index order of ctrlPagReference, so the delay tab is index 3.
enum Tab { kTabOut1, kTabOut1A, kTabOut2, kTabDelays };

// Unit 1 means absolute and 0 means percent, and both points always get the same unit.
T_SwitchPoints Points(double first, double second, bool absolute)
{
    T_SwitchPoints points{};
    points.Point1 = first;
    points.Point2 = second;
    points.Unit1 = points.Unit2 = absolute ? 1 : 0;
    return points;
}

class OutputsPage : public MainWindowFixture {
protected:
    // Mode 8 is the view number the end-to-end test waits for in the outputs task. Unit 0 gives
    // millimetres, and trigger mode 3 leaves the test-trigger button disabled, as the analog fill
    // test expects.
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        Start();
        main->show();
        main->UIControl.SetUiMode(8);
        main->UIControl.SetVisualizationMode(4);
        main->Data.Unit = 0;
        main->Data.TriggerMode = 3;
    }

    VizIOConfig& Page() const { return *main->cfIOConfig; }
    VizIOMonitor& Monitor() const { return *main->cfIOMonitor; }
    // The widget is looked up by its object name, so the tests need no page members for the edits
    // and labels.
    template <typename W>
    W* Control(const char* name) const
    {
        return pagetest::Control<W>(main.get(), name);
    }
    // This is the current language's text for an id; messages are compared with it instead of with
    // fixed wording.
    QString Text(int id) const { return main->LanguageRes->GetLanguageText(id); }
    // The range message; lowest: the smallest value the field takes.
    QString Range(int id, const QString& unit, const char* lowest = "0.01") const
    {
        // Only the too-small message names a lower limit, and every other id names 99999.99. For
        // example, Range(kTextTooSmall, "mm") gives the text, then " 0.01 mm!".
        const QString limit = id == kTextTooSmall ? QLatin1String(lowest) : QStringLiteral("99999.99");
        return Text(id) + QLatin1Char(' ') + limit + QLatin1Char(' ') + unit + QStringLiteral("!");
    }

    // The sensor's outputs as the command thread leaves them: cData and the
    // page records hold the same points.
    void Fill(int output1Mode, int output2Mode, T_SwitchPoints out1, T_SwitchPoints analog, T_SwitchPoints out2)
    {
        // cData gets the modes and points first and the page records get the same points, as after
        // a read by the command thread.
        main->Data.SetOutput1Mode(static_cast<std::uint8_t>(output1Mode));
        main->Data.SetOutput2Mode(static_cast<std::uint8_t>(output2Mode));
        main->Data.LoadOut1Points(out1);
        main->Data.LoadAnalogPoints(analog);
        main->Data.LoadOut2Points(out2);
        Page().PageOut1Points = out1;
        Page().PageAnalogPoints = analog;
        Page().PageOut2Points = out2;
        // The page is unlocked before ShowIOConfig, as after a finished read. Each test then
        // starts from an enabled page; the refused-points test checks that it stays enabled.
        Page().UnlockIOConfigPage();
        Page().ShowIOConfig();
    }
    void FillStandard(int output1Mode = 0)
    {
        // Output 1 runs 500 to 1500 mm, the analog range 100 to 3000 mm, and output 2 10 to 30
        // percent.
        Fill(output1Mode, 0, Points(500, 1500, true), Points(100, 3000, true), Points(10, 30, false));
    }

    // The edit's old text is typed over, not appended to.
    void Type(QLineEdit* edit, const QString& text) { pagetest::TypeOver(edit, text); }
    void Click(QAbstractButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
    void ShowTab(Tab tab) { Page().ctrlPagReference->setCurrentIndex(tab); }

    // The code the page handed over (0 none); the slot is emptied again, as
    // the command thread would take it.
    int TakeSent()
    {
        // exchange reads and empties the slot in one step, so a code the page sets is counted
        // once. The next call returns 0 unless the page sends again.
        const int code = main->PendingCommand.exchange(0);
        // The command timeout is stopped as well, since no command thread answers the code taken
        // here.
        main->ctrlCommTimeOut->stop();
        return code;
    }
};

} // namespace

// Output 1 is filled with the falling-current function and output 2 with hysteresis closed. The
// analog points are given high first, 3000 then 100.
TEST_F(OutputsPage, FillOfAnAnalogOutputShowsItsRangeTabAndFunctions)
{
    Fill(6, 1, Points(500, 1500, true), Points(3000, 100, true), Points(10, 30, false));

    EXPECT_TRUE(Control<QToolButton>("ctrlBtnOut1_I_down")->isChecked());
    // An analog function shows no logic text.
    EXPECT_TRUE(Control<QLabel>("ctrlLabOut1Logic")->text().isEmpty());
    EXPECT_EQ(Control<QLabel>("ctrlImgIO1")->pixmap().toImage(), main->Graphics.Bitmaps.value(kPictureCurrentFalling).toImage());
    EXPECT_TRUE(Control<QToolButton>("ctrlBtnOut2_HNC")->isChecked());
    EXPECT_EQ(Control<QLabel>("ctrlLabOut2Logic")->text(), Text(kTextLogicHysteresisClosed));

    // An analog output 1 shows its range tab in place of the switching tab, and the delay tab
    // stays hidden.
    QTabWidget* tabs = Page().ctrlPagReference;
    EXPECT_TRUE(tabs->isTabVisible(kTabOut1A));
    EXPECT_FALSE(tabs->isTabVisible(kTabOut1));
    EXPECT_FALSE(tabs->isTabVisible(kTabDelays));
    EXPECT_TRUE(Control<QToolButton>("ctrlBtnAnalogSwitch_abs")->isChecked());
    EXPECT_EQ(Control<QLabel>("ctrlLblASP")->text(), Text(kTextMillimetre));
    // The edits keep the record's order, 3000 before 100, with two decimals.
    EXPECT_EQ(Control<QLineEdit>("ctrlEditAnalogSwitch")->text(), QStringLiteral("3000.00"));
    EXPECT_EQ(Control<QLineEdit>("ctrlEditAnalogBackSwitch")->text(), QStringLiteral("100.00"));
    EXPECT_TRUE(Control<QToolButton>("ctrlBtnOut2_pct")->isChecked());
    EXPECT_EQ(Control<QLabel>("ctrlLblOut2UnitSwitch1")->text(), QStringLiteral("%"));
    EXPECT_EQ(Control<QLineEdit>("ctrlEditOut2Switch2")->text(), QStringLiteral("30.00"));

    // The monitor shows output 1's range low to high, in millimetres without
    // decimals; output 2's points in percent leave its labels alone.
    EXPECT_EQ(Control<QLabel>("ctrlLabOut1SP1")->text(), QStringLiteral("100"));
    // The monitor puts the higher point second even though the analog range was filled 3000 first;
    // millimetres show without decimals.
    EXPECT_EQ(Control<QLabel>("ctrlLabOut1SP2")->text(), QStringLiteral("3000"));
    EXPECT_EQ(Control<QLabel>("ctrlLabOut1_unit")->text(), Text(kTextMillimetre));
    // Output 2's points are in percent, so its monitor labels stay empty.
    EXPECT_TRUE(Control<QLabel>("ctrlLabOut2SP1")->text().isEmpty());
    EXPECT_FALSE(Page().ctrlBtnTestTrigger->isEnabled()) << "free running";
}

TEST_F(OutputsPage, FillOfSwitchingOutputsInInches)
{
    // The fill uses inches and trigger mode 2, so the test-trigger button is enabled.
    main->Data.Unit = 1;
    main->Data.TriggerMode = 2;
    // Output 1's points are 11.5 then 3.25, both absolute.
    Fill(0, 3, Points(11.5, 3.25, true), Points(0, 1, true), Points(1, 2, true));

    EXPECT_TRUE(Control<QToolButton>("ctrlBtnOut1_HNO")->isChecked());
    EXPECT_EQ(Control<QLabel>("ctrlLabOut1Logic")->text(), Text(kTextLogicHysteresisOpen));
    EXPECT_EQ(Control<QLabel>("ctrlImgIO1")->pixmap().toImage(), main->Graphics.Bitmaps.value(kPictureHysteresisOpen).toImage());
    EXPECT_TRUE(Control<QToolButton>("ctrlBtnOut2_FNC")->isChecked());
    EXPECT_EQ(Control<QLabel>("ctrlLabOut2Logic")->text(), Text(kTextLogicWindowClosed));
    EXPECT_TRUE(Page().ctrlPagReference->isTabVisible(kTabOut1));
    EXPECT_FALSE(Page().ctrlPagReference->isTabVisible(kTabOut1A));
    // Each unit label follows Data.Unit, so each one reads inch here.
    for (QLabel* unit : {Control<QLabel>("ctrlLblOut1UnitSwitch1"), Control<QLabel>("ctrlLblOut1UnitSwitch2"), Control<QLabel>("ctrlLblOut2UnitSwitch1")})
        EXPECT_EQ(unit->text(), Text(kTextInch)) << unit->objectName().toStdString();
    EXPECT_EQ(Control<QLineEdit>("ctrlEditOut1Switch1")->text(), QStringLiteral("11.50"));
    // In inches the monitor keeps two decimals, and it orders the points low to high: 3.25, then
    // 11.50.
    EXPECT_EQ(Control<QLabel>("ctrlLabOut1SP1")->text(), QStringLiteral("3.25"));
    EXPECT_EQ(Control<QLabel>("ctrlLabOut1SP2")->text(), QStringLiteral("11.50"));
    EXPECT_EQ(Control<QLabel>("ctrlLabOut1_unit")->text(), Text(kTextInch));
    // Output 2 is absolute in inches, so its labels are filled, unlike the percent case above.
    EXPECT_EQ(Control<QLabel>("ctrlLabOut2SP2")->text(), QStringLiteral("2.00"));
    EXPECT_TRUE(Page().ctrlBtnTestTrigger->isEnabled()) << "triggered mode";
}

// Each row types two values, presses Set and expects one information box. Only the fields named in
// the row are marked while the box is open, and only the marked fields get the record's value
// back.
TEST_F(OutputsPage, RefusedPointsGetTheirMessageAndTheRecordBack)
{
    enum Which { kOut1, kOut2, kAnalog };
    const QString mm = QStringLiteral("mm");
    const struct {
        Which which;
        const char* first;
        const char* second;
        QString message;
        bool firstMarked, secondMarked;
    } cases[] = {
        {kOut1, "abc", "100", Text(kTextNotANumber), true, false},
        {kOut1, "100", "0", Range(kTextTooSmall, mm), false, true},
        {kOut1, "100000", "5", Range(kTextTooBig, mm), true, false},
        {kOut1, "100", "100.005", main->LanguageRes->GetResultText(-7201), true, true},
        {kOut2, "0", "10", Range(kTextTooSmall, QStringLiteral("%")), true, false},
        {kOut2, "20", "20", main->LanguageRes->GetResultText(-7201), true, true},
        {kAnalog, "0", "0", Range(kTextTooSmall, mm), false, true},
        {kAnalog, "-1", "50", Range(kTextTooSmall, mm, "0.00"), true, false}, // the start takes 0
        {kAnalog, "300", "200", Text(kTextAnalogEndBelowStart), true, true},
        {kAnalog, "100", "100", Text(kTextAnalogPointsEqual), true, true},
    };
    for (const auto& c : cases) {
        const std::string where = std::string(c.first) + " / " + c.second;
        // The fill is repeated for every row, which resets the edits and records; analog rows use
        // mode 4 so the analog tab exists.
        FillStandard(c.which == kAnalog ? 4 : 0);
        QLineEdit* first = c.which == kOut1 ? Control<QLineEdit>("ctrlEditOut1Switch1")
            : c.which == kOut2              ? Control<QLineEdit>("ctrlEditOut2Switch1")
                                            : Control<QLineEdit>("ctrlEditAnalogSwitch");
        QLineEdit* second = c.which == kOut1 ? Control<QLineEdit>("ctrlEditOut1Switch2")
            : c.which == kOut2               ? Control<QLineEdit>("ctrlEditOut2Switch2")
                                             : Control<QLineEdit>("ctrlEditAnalogBackSwitch");
        QPushButton* set = c.which == kOut1 ? Control<QPushButton>("ctrlBtnOut1_Set")
            : c.which == kOut2              ? Control<QPushButton>("ctrlBtnOut2_Set")
                                            : Control<QPushButton>("ctrlBtnAnalogSwitch_Set");
        // This is a reference into the page record, which the refusal is expected to leave alone;
        // the marked edits are compared with it.
        const T_SwitchPoints& record = c.which == kOut1 ? Page().PageOut1Points
            : c.which == kOut2                          ? Page().PageOut2Points
                                                        : Page().PageAnalogPoints;
        ShowTab(c.which == kOut1 ? kTabOut1 : c.which == kOut2 ? kTabOut2 : kTabOut1A);
        Type(first, QLatin1String(c.first));
        Type(second, QLatin1String(c.second));
        bool firstMarked = false;
        bool secondMarked = false;
        dialogs.Clear();
        // The marking is read inside the callback because fields are marked only while the box is
        // shown and are restored once it closes.
        dialogs.SetOnMessage([&](const platform::MessageBoxRequest&) {
            firstMarked = IsMarkedBad(first);
            secondMarked = IsMarkedBad(second);
        });
        Click(set);
        // The callback captures locals of this iteration by reference, so it is removed before
        // they go out of scope.
        dialogs.SetOnMessage(nullptr);

        ASSERT_EQ(dialogs.Messages().size(), 1u) << where;
        EXPECT_EQ(dialogs.Messages().front().text, c.message) << where;
        EXPECT_EQ(dialogs.Messages().front().icon, platform::BoxIcon::Information) << where;
        EXPECT_EQ(firstMarked, c.firstMarked) << where;
        EXPECT_EQ(secondMarked, c.secondMarked) << where;
        EXPECT_FALSE(IsMarkedBad(first) || IsMarkedBad(second)) << where << ": the fonts are restored";
        // A marked field gets the record's point back, formatted with two decimals.
        if (c.firstMarked) {
            EXPECT_EQ(first->text(), FormatTwoDecimals(record.Point1)) << where;
        }
        if (c.secondMarked) {
            EXPECT_EQ(second->text(), FormatTwoDecimals(record.Point2)) << where;
        }
        // A refused value sends no command and leaves the page unlocked.
        EXPECT_EQ(TakeSent(), 0) << where << ": nothing sent";
        EXPECT_TRUE(Page().ctrlPagReference->isEnabled()) << where;
    }
}

// Accepted points go into the page record in the order typed and in the chosen unit, and then one
// set command is handed over.
TEST_F(OutputsPage, AcceptedPointsAreSentInTheWantedUnit)
{
    FillStandard();
    Type(Control<QLineEdit>("ctrlEditOut1Switch1"), QStringLiteral("200"));
    Type(Control<QLineEdit>("ctrlEditOut1Switch2"), QStringLiteral("100"));
    Click(Control<QPushButton>("ctrlBtnOut1_Set"));
    EXPECT_EQ(TakeSent(), MSG_SET_OUT1_SWITCHPOINT);
    EXPECT_EQ(Page().PageOut1Points.Point1, 200.0) << "sent in the order typed";
    EXPECT_EQ(Page().PageOut1Points.Point2, 100.0);
    // Both units are 1, so the points stay absolute.
    EXPECT_EQ(Page().PageOut1Points.Unit1 + Page().PageOut1Points.Unit2, 2);
    EXPECT_EQ(Control<QLineEdit>("ctrlEditOut1Switch1")->text(), QStringLiteral("200.00"));
    // After a set the page and the task button are locked until a refill unlocks them.
    EXPECT_FALSE(Page().ctrlPagReference->isEnabled()) << "locked until the refill";
    EXPECT_FALSE(main->ctrlBtnTaskIOConfig->isEnabled());

    FillStandard();
    ShowTab(kTabOut2);
    Type(Control<QLineEdit>("ctrlEditOut2Switch1"), QStringLiteral("40"));
    Type(Control<QLineEdit>("ctrlEditOut2Switch2"), QStringLiteral("38"));
    Click(Control<QPushButton>("ctrlBtnOut2_Set"));
    EXPECT_EQ(TakeSent(), MSG_SET_OUT2_SWITCHPOINT);
    EXPECT_EQ(Page().PageOut2Points.Point1, 40.0);
    // Output 2 was filled in percent and stays in percent: both units are 0.
    EXPECT_EQ(Page().PageOut2Points.Unit1 + Page().PageOut2Points.Unit2, 0) << "percent";

    // Analog mode 5 is used here. A start of 0 passes, and the analog edit keeps "0" instead of
    // reformatting it to two decimals.
    FillStandard(5);
    Type(Control<QLineEdit>("ctrlEditAnalogSwitch"), QStringLiteral("0"));
    Type(Control<QLineEdit>("ctrlEditAnalogBackSwitch"), QStringLiteral("2500"));
    Click(Control<QPushButton>("ctrlBtnAnalogSwitch_Set"));
    EXPECT_EQ(TakeSent(), MSG_SET_ANALOG_SWITCHPOINT);
    EXPECT_EQ(Page().PageAnalogPoints.Point1, 0.0);
    EXPECT_EQ(Page().PageAnalogPoints.Point2, 2500.0);
    EXPECT_EQ(Control<QLineEdit>("ctrlEditAnalogSwitch")->text(), QStringLiteral("0")) << "analog edits stay as typed";
    EXPECT_TRUE(dialogs.Messages().empty());
}

// Pressing the unit already checked sends nothing. Pressing the other one flips both units in the
// record at once and hands over a read of those points, which locks the page.
TEST_F(OutputsPage, UnitButtonsReadThePointsOnlyOnAChange)
{
    const struct {
        const char* percent;
        const char* absolute;
        int output1Mode;
        Tab tab;
        // These pointers into the page records stay valid through the loop because Fill assigns to
        // the records and does not replace them.
        const T_SwitchPoints* record;
        int read;
    } cases[] = {
        {"ctrlBtnOut1_pct", "ctrlBtnOut1_abs", 0, kTabOut1, &Page().PageOut1Points, MSG_GET_OUT1_SWITCHPOINT},
        {"ctrlBtnOut2_pct", "ctrlBtnOut2_abs", 0, kTabOut2, &Page().PageOut2Points, MSG_GET_OUT2_SWITCHPOINT},
        {"ctrlBtnAnalogSwitch_pct", "ctrlBtnAnalogSwitch_abs", 4, kTabOut1A, &Page().PageAnalogPoints,
         MSG_GET_ANALOG_SWITCHPOINT},
    };
    for (const auto& c : cases) {
        for (bool absolute : {true, false}) {
            const T_SwitchPoints now = Points(10, 20, absolute);
            // The same points go into every record, so each case's record starts in the unit being
            // pressed.
            Fill(c.output1Mode, 0, now, now, now);
            ShowTab(c.tab);
            QToolButton* pressed = Control<QToolButton>(absolute ? c.absolute : c.percent);
            QToolButton* other = Control<QToolButton>(absolute ? c.percent : c.absolute);
            ASSERT_TRUE(pressed->isChecked()) << c.percent;
            Click(pressed);
            EXPECT_EQ(TakeSent(), 0) << pressed->objectName().toStdString() << ": the unit is unchanged";
            Click(other);
            EXPECT_EQ(TakeSent(), c.read) << other->objectName().toStdString();
            // The unit is flipped before the read, so an absolute record turns to 0 (percent) and
            // a percent record turns to 1.
            EXPECT_EQ(c.record->Unit1, absolute ? 0 : 1) << other->objectName().toStdString();
            EXPECT_EQ(c.record->Unit2, absolute ? 0 : 1) << other->objectName().toStdString();
            EXPECT_FALSE(Page().ctrlPagReference->isEnabled());
        }
    }
}

// While another command waits in the slot, set, unit and function clicks each change nothing and
// show no box.
TEST_F(OutputsPage, NothingIsTakenWhileACommandIsPending)
{
    FillStandard();
    main->PendingCommand = MSG_GET_FRONTENDPARAM;
    Type(Control<QLineEdit>("ctrlEditOut1Switch1"), QStringLiteral("200"));
    Click(Control<QPushButton>("ctrlBtnOut1_Set"));
    Click(Control<QToolButton>("ctrlBtnOut1_pct"));
    Click(Control<QToolButton>("ctrlBtnOut1_FNO"));
    EXPECT_EQ(main->PendingCommand.load(), MSG_GET_FRONTENDPARAM) << "the pending command is kept";
    EXPECT_EQ(Page().PageOut1Points.Point1, 500.0);
    EXPECT_EQ(Page().PageOut1Points.Unit1, 1);
    EXPECT_TRUE(Control<QToolButton>("ctrlBtnOut1_abs")->isChecked());
    EXPECT_EQ(main->Data.Output1Mode, 0);
    EXPECT_TRUE(Control<QToolButton>("ctrlBtnOut1_HNO")->isChecked());
    EXPECT_TRUE(dialogs.Messages().empty());
    // The slot is emptied at the end, so the code planted by this test does not stay pending.
    TakeSent();
}

// A function click sets the mode in cData at once and then hands over a read of the I/O
// configuration, which locks the page and navigation.
TEST_F(OutputsPage, FunctionButtonsSetTheOutputAndReadItBack)
{
    DirectCallSensor sensor;
    ASSERT_TRUE(sensor.Connected());
    FillStandard();
    Click(Control<QToolButton>("ctrlBtnOut1_HNO"));
    // A click on the function already checked sends nothing.
    EXPECT_EQ(TakeSent(), 0) << "the pressed function sends nothing";

    Click(Control<QToolButton>("ctrlBtnOut1_I"));
    EXPECT_EQ(TakeSent(), MSG_GET_IOCONFIGS);
    // Output1Mode is 4 before any read, so the click itself set it.
    EXPECT_EQ(main->Data.Output1Mode, 4);
    EXPECT_EQ(main->Data.bAnalogOutput, 1);
    EXPECT_EQ(Page().ctrlPagReference->currentIndex(), kTabOut1A) << "the analog tab, shown";
    EXPECT_TRUE(Page().ctrlPagReference->isTabVisible(kTabOut1A));
    EXPECT_FALSE(Page().ctrlPagReference->isEnabled());
    EXPECT_FALSE(main->ctrlBtnNavNext->isEnabled());

    // Going from analog mode 4 to a switching function clears bAnalogOutput and brings back output
    // 1's switching tab.
    FillStandard(4);
    Click(Control<QToolButton>("ctrlBtnOut1_FNO"));
    EXPECT_EQ(TakeSent(), MSG_GET_IOCONFIGS);
    EXPECT_EQ(main->Data.bAnalogOutput, 0);
    EXPECT_EQ(Page().ctrlPagReference->currentIndex(), kTabOut1);

    FillStandard();
    // Output 2's hysteresis-closed button gives mode 1, and its tab is shown.
    Click(Control<QToolButton>("ctrlBtnOut2_HNC"));
    EXPECT_EQ(TakeSent(), MSG_GET_IOCONFIGS);
    EXPECT_EQ(main->Data.Output2Mode, 1);
    EXPECT_EQ(Page().ctrlPagReference->currentIndex(), kTabOut2);
}

// The region limit is raised to 8 so that regions can be added. With one region, all three combos
// stay disabled and empty even though both logics are set.
TEST_F(OutputsPage, MultiROILogicNeedsSeveralRegions)
{
    main->Data.Ranges[kRangeMaxROICount] = 8;
    main->ROI.SetLimits();
    ASSERT_GE(main->ROI.AddROI(2, 2, 10, 10), 0);
    main->Data.MultiROILogic1 = 1;
    main->Data.MultiROILogic2 = 2;
    FillStandard();
    for (QComboBox* combo : {Control<QComboBox>("ctrlCmbMultiROI_1"), Control<QComboBox>("ctrlCmbMultiROI_1A"), Control<QComboBox>("ctrlCmbMultiROI_2")}) {
        EXPECT_FALSE(combo->isEnabled()) << combo->objectName().toStdString();
        EXPECT_EQ(combo->currentIndex(), -1) << combo->objectName().toStdString();
        EXPECT_TRUE(combo->currentText().isEmpty()) << combo->objectName().toStdString();
    }
    EXPECT_FALSE(Control<QLabel>("ctrlLabMultiROI_1")->isEnabled());

    // With a second region the combos follow the logic: logic 1 shows index 0 and logic 2 shows
    // index 1.
    ASSERT_GE(main->ROI.AddROI(20, 20, 30, 30), 0);
    FillStandard();
    EXPECT_TRUE(Control<QComboBox>("ctrlCmbMultiROI_1")->isEnabled());
    EXPECT_EQ(Control<QComboBox>("ctrlCmbMultiROI_1")->currentIndex(), 0);
    EXPECT_EQ(Control<QComboBox>("ctrlCmbMultiROI_2")->currentIndex(), 1);
    EXPECT_EQ(TakeSent(), 0) << "a fill sends nothing";

    ShowTab(kTabOut1);
    // Key Down moves the logic from 1 to 2 and hands over the control-mode command at once. Unlike
    // a points set, this does not lock the page.
    QTest::keyClick(Control<QComboBox>("ctrlCmbMultiROI_1"), Qt::Key_Down);
    EXPECT_EQ(main->Data.MultiROILogic1, 2);
    EXPECT_EQ(TakeSent(), MSG_SET_IOCONFIG_CONTROLMODE);
    EXPECT_TRUE(Page().ctrlPagReference->isEnabled()) << "no lock";

    QTest::keyClick(Control<QComboBox>("ctrlCmbMultiROI_2"), Qt::Key_Up);
    EXPECT_EQ(main->Data.MultiROILogic2, 1);
    EXPECT_EQ(TakeSent(), MSG_SET_IOCONFIG_CONTROLMODE);

    // Output 1 analog: its own tab's combo sets the same logic.
    FillStandard(4);
    ASSERT_EQ(Page().ctrlPagReference->currentIndex(), kTabOut1A);
    QComboBox* analog = Control<QComboBox>("ctrlCmbMultiROI_1A");
    ASSERT_TRUE(analog->isEnabled());
    EXPECT_EQ(analog->currentIndex(), 1) << "the logic the switching tab chose";
    QTest::keyClick(analog, Qt::Key_Up);
    EXPECT_EQ(main->Data.MultiROILogic1, 1) << "the analog tab's choice, not the hidden tab's";
    EXPECT_EQ(TakeSent(), MSG_SET_IOCONFIG_CONTROLMODE);
}

// 2.34 and 0.05 show as 2.3 and 0.1, rounded to the tenths the steps use, with 0.05 rounding up
// like 0.25 does in the logic test.
TEST_F(OutputsPage, DelaysStepInTenthsOfASecond)
{
    main->Data.SetDelays(2.34, 0.05);
    FillStandard();
    EXPECT_FALSE(Page().ctrlPagReference->isTabVisible(kTabDelays));
    EXPECT_EQ(Page().ctrlEditSwitchDelay->text(), QStringLiteral("2.3"));
    EXPECT_EQ(Page().ctrlEditBackSwitchDelay->text(), QStringLiteral("0.1"));

    // The tab is never shown to users; here it is, to step its up-downs.
    Page().ctrlPagReference->setTabVisible(kTabDelays, true);
    ShowTab(kTabDelays);
    QScrollBar* upDown = Page().ctrlSpinSwitchDelay;
    // A point 3 pixels in from the top or bottom of the scroll bar lands on its upper or lower
    // arrow.
    const QPoint upper(upDown->width() / 2, 3);
    const QPoint lower(upDown->width() / 2, upDown->height() - 3);
    QTest::mouseClick(upDown, Qt::LeftButton, {}, upper);
    EXPECT_EQ(Page().ctrlEditSwitchDelay->text(), QStringLiteral("2.4")) << "the upper arrow counts up";
    QTest::mouseClick(upDown, Qt::LeftButton, {}, lower);
    EXPECT_EQ(Page().ctrlEditSwitchDelay->text(), QStringLiteral("2.3"));
    QTest::mouseClick(Page().ctrlBtnSwitchDelay_Set, Qt::LeftButton);
    EXPECT_EQ(TakeSent(), MSG_SET_DELAY);
    // The stored delays equal 2.3f and 0.1f widened to double, so they have passed through single
    // precision.
    EXPECT_EQ(main->Data.SwitchDelay, static_cast<double>(2.3f));
    EXPECT_EQ(main->Data.BackSwitchDelay, static_cast<double>(0.1f));
}

// ShowSwitchPoints sorts the absolute points into low and high, so output 1 gets 100 to 300 and
// output 2 gets 1000 to 2000. The later points in percent do not replace that range.
TEST_F(OutputsPage, PositionBarsFollowTheResultsOfTheIOView)
{
    Monitor().ShowSwitchPoints(1, Points(300, 100, true));
    Monitor().ShowSwitchPoints(2, Points(1000, 2000, true));
    Monitor().ShowSwitchPoints(1, Points(5, 10, false));
    EXPECT_EQ(Monitor().Out1Low, 100.0f) << "points in percent leave the range";
    main->Data.bResultValid = 1;
    QProgressBar* bar1 = Control<QProgressBar>("ctrlPrgOut1");
    QProgressBar* bar2 = Control<QProgressBar>("ctrlPrgOut2");
    auto shown = [this](QWidget* w) { return w->isVisibleTo(main.get()); };

    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Each value is checked against the logic test's curve. One visibility is expected for both
    // bars, since each value here falls on the same side of the hidden rule for both ranges.
    for (float value : {200.0f, -1.0f, 1500.0f, nan, 99.0f}) {
        main->Data.ProcessValue = value;
        main->UpdateResultPanel();
        const BarPosition expected1 = LogisticBarPosition(value, 100, 300);
        const bool valid = expected1.kind == BarPosition::Kind::Shown;
        EXPECT_EQ(shown(bar1), valid) << value;
        EXPECT_EQ(shown(Control<QLabel>("ctrlMemoInvalid1")), !valid) << value;
        EXPECT_EQ(shown(bar2), valid) << value;
        if (valid) {
            EXPECT_EQ(bar1->value(), expected1.position) << value;
            EXPECT_EQ(bar2->value(), LogisticBarPosition(value, 1000, 2000).position) << value;
        }
    }
    main->Data.ProcessValue = 200;
    main->UpdateResultPanel();
    // 200 is the middle of 100 to 300, so bar 1 is at 158, as in the logic test.
    EXPECT_EQ(bar1->value(), 158);

    // Several regions: each output by its logic, 1 the minimum, else the maximum.
    main->Data.Ranges[kRangeMaxROICount] = 8;
    main->ROI.SetLimits();
    ASSERT_GE(main->ROI.AddROI(2, 2, 10, 10), 0);
    ASSERT_GE(main->ROI.AddROI(20, 20, 30, 30), 0);
    main->Data.MultiROILogic1 = 1;
    main->Data.MultiROILogic2 = 2;
    main->Data.MinValue = 100;
    main->Data.MaxValue = 2000;
    main->UpdateResultPanel();
    // Logic 1 takes the minimum, 100, which is output 1's low and gives 105. Logic 2 takes the
    // maximum, 2000, which is output 2's high and gives 211, the same as 300 gives on 100 to 300.
    EXPECT_EQ(bar1->value(), 105);
    EXPECT_EQ(bar2->value(), 211);

    // In view 1 the result panel leaves the bars alone, so a MinValue of -1 does not hide bar 1.
    main->UIControl.SetUiMode(1);
    main->Data.MinValue = -1;
    main->UpdateResultPanel();
    EXPECT_EQ(bar1->value(), 105) << "other views leave the bars alone";
}

// Going to the disconnected state turns both outputs' points back to absolute, checks the absolute
// buttons and leaves the page enabled.
TEST_F(OutputsPage, DisconnectWantsAbsolutePointsAgain)
{
    Fill(0, 0, Points(10, 20, false), Points(10, 20, false), Points(10, 20, false));
    main->ResetToDisconnected();
    EXPECT_EQ(Page().PageOut1Points.Unit1 + Page().PageOut1Points.Unit2, 2);
    EXPECT_EQ(Page().PageOut2Points.Unit1 + Page().PageOut2Points.Unit2, 2);
    EXPECT_TRUE(Control<QToolButton>("ctrlBtnOut1_abs")->isChecked());
    EXPECT_TRUE(Control<QToolButton>("ctrlBtnOut2_abs")->isChecked());
    EXPECT_TRUE(Page().ctrlPagReference->isEnabled());
}
