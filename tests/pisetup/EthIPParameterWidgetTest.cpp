/*
 * Drives EthIPParameterWidget through Tab, which connects the widget's signals the way the manager
 * does. An applied record is echoed back to klpxSettingsChange unless accepting is false.
 * ScopedDialogs and FileDialogDriver record message boxes and file dialogs and answer them without
 * a user. The shown total is the sum of the segments' lengths plus one per checked control byte
 * when segmentation is on, and 450 when it is off. Clicks that would go past 450 are refused,
 * while received records and table edits are shown in red. Further tests cover the table buttons,
 * applying, the question on leaving the tab with unapplied changes, segment files and key
 * handling.
 */
#include "EthIPParameterWidget.h"
#include "EthIPTableModel.h"
#include "EthIpTableView.h"
#include "EthIpTestSupport.h"
#include "FileDialogDriver.h"
#include "SegmentFile.h"
#include "TestEnvironment.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QTest>

#include <QStyle>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

using pisetuptest::Press;
using pisetuptest::RowsOf;
using pisetuptest::ScopedDialogs;
using pisetuptest::SegmentRows;

namespace {

// TotalIsRed compares against this color in both the disabled and the active palette group.
const QColor Red(255, 0, 0);

// An active record with interfaceType 2 enables the tab (the enabling test shows other values
// disable it). A consuming size of 32 is what the discard tests expect back. segmentCount follows
// the list, so count and list always agree here.
KLPXSettings EthIpRecord(std::vector<KLPXSettings::Segment> segments, bool segmentation = true)
{
    KLPXSettings record;
    record.active = true;
    record.interfaceType = 2;
    record.tcpPort = 50011;
    record.protocolVersion = 2;
    record.auxValue = 5000;
    record.ethIpFlag = true;
    record.consumingAssemblySize = 32;
    record.segmentationActive = segmentation;
    record.segmentCount = int(segments.size());
    record.segmentList = std::move(segments);
    return record;
}

// Parent of the tab: the keys the tab passes on end here.
struct KeyCatcher : QWidget {
    void keyPressEvent(QKeyEvent* event) override { keys << event->key(); }
    QList<int> keys;
};

// A tab as a user finds it once a sensor is connected, with its signals recorded.
struct Tab {
    // Every emitted record is logged in applied. When accepting is set, the record is fed back as
    // the manager's echo, and it becomes the tab's stored record.
    Tab()
    {
        // As the manager does: a written record comes back, a refused one does not.
        QObject::connect(&tab, &EthIPParameterWidget::klpxSettingsChanged, [this](KLPXSettings& settings) {
            applied.push_back(settings);
            if (accepting)
                tab.klpxSettingsChange(settings);
        });
        QObject::connect(&tab, &EthIPParameterWidget::updateKLPXSettings, [this] { ++resets; });
        QObject::connect(&tab, &EthIPParameterWidget::updateStatusText, [this](QString text) { statusTexts << text; });
        // Showing the parent gives the widgets real geometry and visibility, which mouse clicks
        // and the width check rely on.
        parent.show();
    }
    void Receive(KLPXSettings record) { tab.klpxSettingsChange(record); }
    QString Total() const { return tab.lineEditAssemblySize->text(); }
    bool TotalIsRed() const
    {
        // The field is disabled once connected, so both colour groups must be red for the total to
        // look red in either state.
        return tab.lineEditAssemblySize->palette().color(QPalette::Disabled, QPalette::Text) == Red
            && tab.lineEditAssemblySize->palette().color(QPalette::Active, QPalette::Text) == Red;
    }
    SegmentRows Rows() const { return RowsOf(*tab.segmentModel()); }
    int SelectedRow() const
    {
        const auto rows = tab.segmentView()->selectionModel()->selectedRows();
        // Gives -1 when no row is selected or when more than one is.
        return rows.size() == 1 ? rows.first().row() : -1;
    }
    void Edit(int row, int column, int value)
    {
        auto* model = tab.segmentModel();
        // The edit goes through the model's setData, as a cell editor's would, so the tab's limit
        // check for table edits runs.
        model->setData(model->index(row, column), value, Qt::EditRole);
    }

    bool accepting = true;
    // Declared before parent and tab, so dialogs are captured from the tab's construction on and
    // the capture outlives the tab.
    ScopedDialogs dialogs;
    KeyCatcher parent;
    EthIPParameterWidget tab{&parent};
    std::vector<KLPXSettings> applied;
    int resets = 0;
    QStringList statusTexts;
};

} // namespace

TEST(EthIPParameterWidget, NewTabShowsTheDefaultSegmentAndTheWholeAssembly)
{
    Tab t;
    EXPECT_FALSE(t.tab.isEnabled());
    EXPECT_EQ(t.Rows(), SegmentRows({{447, 0}}));
    EXPECT_EQ(t.tab.segmentModel()->index(0, 0).data(), QVariant(1));
    // With segmentation off, the total shows the whole assembly of 450, not the default row's 447.
    EXPECT_EQ(t.Total(), "450");
    EXPECT_FALSE(t.tab.checkBox_segmentation->isChecked());
    EXPECT_EQ(t.tab.spinBox_consumingAssemblyLength->value(), 450);
    EXPECT_EQ(t.tab.findChild<EthIpTableView*>("tableView_segments"), t.tab.segmentView());
    EXPECT_EQ(t.tab.findChildren<QTableView*>().size(), 1);
    EXPECT_FALSE(t.tab.pushButton_help->isEnabled());
    EXPECT_FALSE(t.tab.pushButton_load->isCheckable());
    for (QPushButton* button : {t.tab.pushButton_create, t.tab.pushButton_copy,
                                    t.tab.pushButton_delete, t.tab.pushButton_up, t.tab.pushButton_down,
                                    t.tab.pushButton_load, t.tab.pushButton_store})
        EXPECT_FALSE(button->icon().pixmap(16, 16).isNull()) << button->objectName().toStdString();

    // connected enables the tab, but the total field stays read-only and disabled. The table
    // controls stay off while segmentation is off.
    t.tab.connected("VQS510KL", "4062");
    EXPECT_TRUE(t.tab.isEnabled());
    EXPECT_FALSE(t.tab.lineEditAssemblySize->isEnabled());
    EXPECT_TRUE(t.tab.lineEditAssemblySize->isReadOnly());
    for (QWidget* control : std::initializer_list<QWidget*>{t.tab.pushButton_create, t.tab.pushButton_copy,
                                                             t.tab.checkBox_statusControlByte, t.tab.segmentView()})
        EXPECT_FALSE(control->isEnabled());

    // Segmentation on: the total becomes the row sum, 447. The three control bytes then bring it
    // to 450, exactly the limit, so there is no box and no red.
    t.tab.checkBox_segmentation->click();
    EXPECT_EQ(t.Rows(), SegmentRows({{447, 0}}));
    EXPECT_EQ(t.Total(), "447");
    EXPECT_TRUE(t.tab.pushButton_create->isEnabled());
    t.tab.checkBox_answerContolByte->click();
    t.tab.checkBox_decodingControlByte->click();
    t.tab.checkBox_statusControlByte->click();
    EXPECT_EQ(t.Total(), "450");
    EXPECT_FALSE(t.TotalIsRed());
    EXPECT_TRUE(t.dialogs.Texts().isEmpty());
}

TEST(EthIPParameterWidget, ControlByteOverTheLimitWarnsThenClearsItself)
{
    // 400 + 48 = 448, and two control bytes make 450.
    Tab t;
    t.Receive(EthIpRecord({{400, 0}, {48, 400}}));
    EXPECT_EQ(t.Total(), "448");
    t.tab.checkBox_answerContolByte->click();
    t.tab.checkBox_decodingControlByte->click();
    EXPECT_EQ(t.Total(), "450");
    EXPECT_TRUE(t.dialogs.Texts().isEmpty());

    QString totalWhileChecked;
    t.dialogs.dialogs.SetOnMessage([&](const platform::MessageBoxRequest&) { totalWhileChecked = t.Total(); });
    // A third byte would make 451. The box is shown, and that checkbox unchecks itself while the
    // other two stay checked.
    t.tab.checkBox_statusControlByte->click();
    ASSERT_EQ(t.dialogs.Texts(), QStringList({"Maximum assembly size exeeded!"}));
    const auto box = t.dialogs.dialogs.Messages()[0];
    EXPECT_EQ(box.caption, "Assembly size");
    EXPECT_EQ(box.icon, platform::BoxIcon::Error);
    EXPECT_EQ(box.owner, nullptr);
    EXPECT_FALSE(t.tab.checkBox_statusControlByte->isChecked());
    EXPECT_TRUE(t.tab.checkBox_answerContolByte->isChecked());
    EXPECT_EQ(t.Total(), "450");
    EXPECT_FALSE(t.TotalIsRed());
}

TEST(EthIPParameterWidget, AControlByteClickedOverTheLimitClearsItselfAndTheTotalFollows)
{
    enum Byte { Reply, Decoding, Status };
    struct Case {
        const char* name;
        std::vector<KLPXSettings::Segment> segments;
        std::vector<Byte> clicks;
        const char* total;
        int messages;
        std::vector<bool> checked; // Reply, Decoding, Status
    };
    // "the second byte": 449 + status = 450, so reply would make 451. "the only byte": 450 +
    // decoding = 451. "clicked again": each click is refused separately, so there are two boxes.
    // "within the limit": 447 + 3 = 450.
    const Case cases[] = {
        {"the third byte", {{400, 0}, {48, 400}}, {Reply, Decoding, Status}, "450", 1, {true, true, false}},
        {"the second byte", {{449, 0}}, {Status, Reply}, "450", 1, {false, false, true}},
        {"the only byte", {{450, 0}}, {Decoding}, "450", 1, {false, false, false}},
        {"clicked again", {{450, 0}}, {Decoding, Decoding}, "450", 2, {false, false, false}},
        {"within the limit", {{447, 0}}, {Reply, Decoding, Status}, "450", 0, {true, true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Tab t;
        t.Receive(EthIpRecord(c.segments));
        QCheckBox* boxes[] = {t.tab.checkBox_answerContolByte, t.tab.checkBox_decodingControlByte,
                              t.tab.checkBox_statusControlByte};
        for (Byte byte : c.clicks)
            QTest::mouseClick(boxes[byte], Qt::LeftButton);
        // QStringList(n, text) builds n copies of the box text, so zero messages means an empty
        // list.
        EXPECT_EQ(t.dialogs.Texts(), QStringList(c.messages, "Maximum assembly size exeeded!"));
        EXPECT_EQ(t.Total(), c.total);
        EXPECT_FALSE(t.TotalIsRed());
        EXPECT_EQ((std::vector<bool>{boxes[0]->isChecked(), boxes[1]->isChecked(), boxes[2]->isChecked()}), c.checked);
    }
}

TEST(EthIPParameterWidget, TableEditOverTheLimitOnlyWithControlBytesStaysRedUntilSegmentationIsOff)
{
    Tab t;
    KLPXSettings record = EthIpRecord({{447, 0}});
    record.replyControlByte = record.decodingControlByte = record.statusControlByte = true;
    t.Receive(record);
    EXPECT_EQ(t.Total(), "450");

    // 449 + 3 = 452. A table edit is kept and only flagged: one box, a red total, and the control
    // bytes stay checked.
    t.Edit(0, 2, 449);
    EXPECT_EQ(t.Rows(), SegmentRows({{449, 0}}));
    EXPECT_EQ(t.dialogs.Texts(), QStringList({"Maximum assembly size exeeded!"}));
    EXPECT_EQ(t.Total(), "452");
    EXPECT_TRUE(t.TotalIsRed());
    EXPECT_TRUE(t.tab.checkBox_statusControlByte->isChecked());

    // Segmentation off shows 450 again and disables the control bytes and delete. The rows are
    // kept.
    t.tab.checkBox_segmentation->click();
    EXPECT_EQ(t.Total(), "450");
    EXPECT_FALSE(t.TotalIsRed());
    EXPECT_EQ(t.Rows(), SegmentRows({{449, 0}}));
    EXPECT_FALSE(t.tab.pushButton_delete->isEnabled());
    EXPECT_FALSE(t.tab.checkBox_statusControlByte->isEnabled());
}

TEST(EthIPParameterWidget, ReceivedRecordIsShownAsItIsWhateverTheTableHeldBefore)
{
    Tab t;
    t.Receive(EthIpRecord({{450, 0}}));
    KLPXSettings record = EthIpRecord({{100, 0}, {340, 100}});
    record.replyControlByte = record.decodingControlByte = record.statusControlByte = true;
    // A received record replaces the table and the checkboxes without any check against the
    // earlier content: 100 + 340 + 3 = 443, and the consuming size of 32 comes from the record.
    t.Receive(record);
    EXPECT_TRUE(t.dialogs.Texts().isEmpty());
    EXPECT_TRUE(t.tab.checkBox_answerContolByte->isChecked());
    EXPECT_TRUE(t.tab.checkBox_decodingControlByte->isChecked());
    EXPECT_TRUE(t.tab.checkBox_statusControlByte->isChecked());
    EXPECT_EQ(t.Rows(), SegmentRows({{100, 0}, {340, 100}}));
    EXPECT_EQ(t.Total(), "443");
    EXPECT_EQ(t.tab.spinBox_consumingAssemblyLength->value(), 32);

    // A record over the limit is still shown whole, flagged in red.
    KLPXSettings over = EthIpRecord({{449, 0}});
    over.replyControlByte = over.statusControlByte = true;
    // Clearing the capture lets only this receive's box count.
    t.dialogs.dialogs.Clear();
    t.Receive(over);
    EXPECT_EQ(t.dialogs.Texts(), QStringList({"Maximum assembly size exeeded!"}));
    EXPECT_TRUE(t.tab.checkBox_answerContolByte->isChecked());
    EXPECT_TRUE(t.tab.checkBox_statusControlByte->isChecked());
    // 449 + 2 = 451: shown whole, with both bytes still checked.
    EXPECT_EQ(t.Total(), "451");
    EXPECT_TRUE(t.TotalIsRed());
}

TEST(EthIPParameterWidget, ReceivedRecordDecidesWhetherTheTabIsEnabled)
{
    struct Case {
        bool active;
        int interfaceType;
        bool enabled;
    };
    // Only an active record with interfaceType 2 enables the tab. connectionFault disables it in
    // every case.
    for (const Case c : {Case{true, 2, true}, Case{false, 2, false}, Case{true, 0, false}, Case{true, 1, false}}) {
        SCOPED_TRACE(testing::Message() << c.active << " " << c.interfaceType);
        Tab t;
        t.tab.connected("VQS510KL", "4062");
        KLPXSettings record = EthIpRecord({{447, 0}});
        record.active = c.active;
        record.interfaceType = c.interfaceType;
        t.Receive(record);
        EXPECT_EQ(t.tab.isEnabled(), c.enabled);
        t.tab.connectionFault("[300] Connection to the device lost.");
        EXPECT_FALSE(t.tab.isEnabled());
    }
}

TEST(EthIPParameterWidget, DeletingSelectsTheRowAboveAndTheLastOneSwitchesSegmentationOff)
{
    Tab t;
    t.Receive(EthIpRecord({{10, 0}, {20, 10}, {30, 30}}));
    // Deleting row 1 of three selects the row above, row 0, and the total becomes 10 + 30 = 40.
    t.tab.segmentView()->selectRow(1);
    Press(t.tab.pushButton_delete);
    EXPECT_EQ(t.Rows(), SegmentRows({{10, 0}, {30, 30}}));
    EXPECT_EQ(t.SelectedRow(), 0);
    EXPECT_EQ(t.Total(), "40");

    Press(t.tab.pushButton_delete);
    EXPECT_EQ(t.SelectedRow(), 0);
    // Deleting the last row turns segmentation off and disables delete and the view, so the total
    // shows 450.
    Press(t.tab.pushButton_delete);
    EXPECT_EQ(t.tab.segmentModel()->rowCount(), 0);
    EXPECT_FALSE(t.tab.checkBox_segmentation->isChecked());
    EXPECT_FALSE(t.tab.pushButton_delete->isEnabled());
    EXPECT_FALSE(t.tab.segmentView()->isEnabled());
    EXPECT_EQ(t.Total(), "450");

    // Turning segmentation back on recreates the default row of 447.
    t.tab.checkBox_segmentation->click();
    EXPECT_EQ(t.Rows(), SegmentRows({{447, 0}}));
    EXPECT_EQ(t.Total(), "447");
}

TEST(EthIPParameterWidget, CreateAndCopyStayOnlyWithinTheLimit)
{
    Tab t;
    t.Receive(EthIpRecord({{200, 0}, {100, 200}}));
    // Copy does nothing when no row is selected.
    Press(t.tab.pushButton_copy); // nothing selected
    EXPECT_EQ(t.Rows(), SegmentRows({{200, 0}, {100, 200}}));

    t.tab.segmentView()->selectRow(0);
    // Copying row 0 would make 300 + 200 = 500, over 450, so the copy is refused.
    Press(t.tab.pushButton_copy);
    EXPECT_EQ(t.dialogs.Texts(), QStringList({"The maximum assembly size was exeeded"}));
    EXPECT_EQ(t.Rows(), SegmentRows({{200, 0}, {100, 200}}));
    EXPECT_EQ(t.Total(), "300");

    t.tab.segmentView()->selectRow(1);
    // Copying row 1 makes 400, and the copy is appended at the end.
    Press(t.tab.pushButton_copy);
    EXPECT_EQ(t.Rows(), SegmentRows({{200, 0}, {100, 200}, {100, 200}}));
    EXPECT_EQ(t.Total(), "400");

    // Create inserts a default {10, 0} row at the top: 410.
    Press(t.tab.pushButton_create);
    EXPECT_EQ(t.Rows(), SegmentRows({{10, 0}, {200, 0}, {100, 200}, {100, 200}}));
    EXPECT_EQ(t.Total(), "410");

    t.Edit(0, 2, 45);
    t.dialogs.dialogs.Clear();
    // After the top row is edited to 45 the total is 445. Another default row would make 455, so
    // create is refused.
    Press(t.tab.pushButton_create);
    EXPECT_EQ(t.dialogs.Texts(), QStringList({"The maximum assembly size was exeeded"}));
    EXPECT_EQ(t.Rows(), SegmentRows({{45, 0}, {200, 0}, {100, 200}, {100, 200}}));
    EXPECT_EQ(t.Total(), "445");
}

TEST(EthIPParameterWidget, UpAndDownMoveTheSelectedSegment)
{
    Tab t;
    t.Receive(EthIpRecord({{10, 0}, {20, 10}, {30, 30}}));
    t.tab.segmentView()->selectRow(0);
    // Two downs move row 0 to the bottom, and the selection follows the moved row.
    Press(t.tab.pushButton_down);
    Press(t.tab.pushButton_down);
    EXPECT_EQ(t.Rows(), SegmentRows({{20, 10}, {30, 30}, {10, 0}}));
    EXPECT_EQ(t.SelectedRow(), 2);
    Press(t.tab.pushButton_up);
    EXPECT_EQ(t.Rows(), SegmentRows({{20, 10}, {10, 0}, {30, 30}}));
    EXPECT_EQ(t.SelectedRow(), 1);
}

TEST(EthIPParameterWidget, ApplySendsTheControlsAndTheTableEvenWithoutSegmentation)
{
    Tab t;
    KLPXSettings record = EthIpRecord({{10, 0}});
    // textBuffer and fourthControlByte are not shown by the tab. The expected record keeps them,
    // so they must pass through Apply unchanged.
    std::strcpy(record.textBuffer, "kept");
    record.fourthControlByte = true;
    t.Receive(record);
    // Create puts a second {10, 0} in front of the received one, so two rows go out even with
    // segmentation off.
    Press(t.tab.pushButton_create);
    t.tab.checkBox_decodingControlByte->click();
    t.tab.checkBox_segmentation->click(); // off: the rows stay and still go out
    t.tab.spinBox_consumingAssemblyLength->setValue(120);
    Press(t.tab.pushButton_ok);

    ASSERT_EQ(t.applied.size(), 1u);
    KLPXSettings expected = record;
    expected.segmentationActive = false;
    expected.decodingControlByte = true;
    expected.consumingAssemblySize = 120;
    // The expected record carries ethIpFlag false although the received record had it true.
    expected.ethIpFlag = false;
    expected.segmentCount = 2;
    expected.segmentList = {{10, 0}, {10, 0}};
    EXPECT_TRUE(t.applied[0] == expected);
    EXPECT_EQ(t.statusTexts, QStringList({"Please reboot the sensor to apply these changes."}));
}

// What the status bar says and whether leaving asks, after the manager wrote
// the record or refused it.
TEST(EthIPParameterWidget, OnlyAnAcceptedApplyAsksForTheRebootAndBecomesTheSensorsRecord)
{
    for (const bool accepted : {true, false}) {
        SCOPED_TRACE(accepted ? "accepted" : "refused");
        Tab t;
        // When refused, the echo is skipped, so the tab's stored record stays the received one.
        t.accepting = accepted;
        const KLPXSettings record = EthIpRecord({{10, 0}});
        t.Receive(record);
        t.tab.spinBox_consumingAssemblyLength->setValue(120);
        Press(t.tab.pushButton_ok);
        ASSERT_EQ(t.applied.size(), 1u);
        EXPECT_EQ(t.statusTexts, accepted ? QStringList{"Please reboot the sensor to apply these changes."}
                                          : QStringList{});
        EXPECT_EQ(t.tab.spinBox_consumingAssemblyLength->value(), 120) << "the edit stays either way";
        t.statusTexts.clear();
        // Passing the tab itself is what it gets when it is the tab being left. Only a difference
        // from the stored record makes it ask.
        t.tab.widgetChanged(&t.tab);
        EXPECT_EQ(t.dialogs.dialogs.Messages().size(), accepted ? 0u : 1u) << "leaving asks after a refusal";
    }
}

TEST(EthIPParameterWidget, LeavingWithUnappliedChangesOffersApplyOrDiscard)
{
    struct Case {
        const char* name;
        std::function<void(Tab&)> change;
    };
    // Each kind of edit alone counts as unapplied: size, segmentation, a control byte, a cell, row
    // order and an added row.
    const Case changes[] = {
        {"consuming size", [](Tab& t) { t.tab.spinBox_consumingAssemblyLength->setValue(100); }},
        {"segmentation", [](Tab& t) { t.tab.checkBox_segmentation->click(); }},
        {"control byte", [](Tab& t) { t.tab.checkBox_statusControlByte->click(); }},
        {"segment value", [](Tab& t) { t.Edit(1, 1, 200); }},
        {"segment order", [](Tab& t) {
             t.tab.segmentView()->selectRow(0);
             Press(t.tab.pushButton_down);
         }},
        {"segment added", [](Tab& t) { Press(t.tab.pushButton_create); }},
    };
    const KLPXSettings record = EthIpRecord({{10, 0}, {20, 10}});
    for (const Case& c : changes) {
        for (const auto answer : {platform::BoxAnswer::Discard, platform::BoxAnswer::Apply}) {
            SCOPED_TRACE(testing::Message() << c.name << (answer == platform::BoxAnswer::Apply ? " apply" : " discard"));
            Tab t;
            t.Receive(record);
            c.change(t);
            const SegmentRows edited = t.Rows();
            const int editedSize = t.tab.spinBox_consumingAssemblyLength->value();
            // The answer is queued before widgetChanged, which shows the box and takes the queued
            // answer.
            t.dialogs.dialogs.QueueAnswer(answer);
            t.tab.widgetChanged(&t.tab);

            const auto boxes = t.dialogs.dialogs.Messages();
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_EQ(boxes[0].caption, "Oops!!");
            EXPECT_EQ(boxes[0].text, "In the previous tab changes were made which have not yet been applied. "
                                     "Shall these settings be applied?");
            EXPECT_EQ(boxes[0].buttons, platform::BoxButtons::ApplyDiscard);
            EXPECT_EQ(boxes[0].icon, platform::BoxIcon::Warning);
            EXPECT_EQ(boxes[0].owner, &t.tab);
            ASSERT_FALSE(t.statusTexts.isEmpty());
            // The status bar is cleared first, before any text the answer adds.
            EXPECT_EQ(t.statusTexts.first(), QString());
            if (answer == platform::BoxAnswer::Apply) {
                ASSERT_EQ(t.applied.size(), 1u);
                EXPECT_EQ(pisetup::SegmentsOf(t.applied[0]), edited);
                EXPECT_EQ(t.applied[0].consumingAssemblySize, editedSize);
            } else {
                EXPECT_TRUE(t.applied.empty());
                // Discard restores everything from the stored record: its rows, the size 32,
                // segmentation on and the status byte off.
                EXPECT_EQ(t.Rows(), pisetup::SegmentsOf(record));
                EXPECT_EQ(t.tab.spinBox_consumingAssemblyLength->value(), 32);
                EXPECT_TRUE(t.tab.checkBox_segmentation->isChecked());
                EXPECT_FALSE(t.tab.checkBox_statusControlByte->isChecked());
            }
            // Whatever the answer, the controls now match the stored record.
            t.dialogs.dialogs.Clear();
            t.tab.widgetChanged(&t.tab);
            EXPECT_TRUE(t.dialogs.dialogs.Messages().empty());
        }
    }
}

TEST(EthIPParameterWidget, LeaveQuestionOnlyForThisEnabledTab)
{
    Tab t;
    KLPXSettings record = EthIpRecord({{10, 0}});
    t.Receive(record);
    // Nothing was changed, so nothing is asked.
    t.tab.widgetChanged(&t.tab); // nothing changed
    QWidget other;
    t.tab.spinBox_consumingAssemblyLength->setValue(99);
    // Leaving another widget does not ask, even with a change pending here.
    t.tab.widgetChanged(&other); // another tab was left
    EXPECT_TRUE(t.dialogs.dialogs.Messages().empty());

    // A segment count that disagrees with the list counts as a change.
    KLPXSettings miscounted = record;
    miscounted.segmentCount = 3;
    // The list holds one row but the count says 3. The tab sees a difference and asks even with no
    // edit made.
    t.Receive(miscounted);
    t.tab.widgetChanged(&t.tab);
    EXPECT_EQ(t.dialogs.dialogs.Messages().size(), 1u);

    t.dialogs.dialogs.Clear();
    t.tab.spinBox_consumingAssemblyLength->setValue(99);
    // After disconnected, a pending change no longer asks.
    t.tab.disconnected();
    t.tab.widgetChanged(&t.tab);
    EXPECT_TRUE(t.dialogs.dialogs.Messages().empty());
}

// A table loaded from a file may hold more than 999 bytes: the total shows
// whole, in the field's own font.
TEST(EthIPParameterWidget, ATotalOfFourDigitsShowsWhole)
{
    Tab t;
    // 4 × 450 + 202 = 2002, which is over the limit, loaded whole.
    t.Receive(EthIpRecord({{450, 0}, {450, 0}, {450, 0}, {450, 0}, {202, 0}}));
    ASSERT_EQ(t.Total(), QStringLiteral("2002"));
    const QLineEdit* field = t.tab.lineEditAssemblySize;
    // The room is the contents width minus a default frame width on each side. The four digits
    // must fit in it in the field's font.
    const int room = field->contentsRect().width() - 2 * field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
    EXPECT_LE(field->fontMetrics().horizontalAdvance(QStringLiteral("2002")), room);
}

// A folder where no file can be made, whoever runs the test.
TEST(EthIPParameterWidget, ASegmentFileThatCannotBeWrittenIsTold)
{
    Tab t;
    t.Receive(EthIpRecord({{10, 0}}));
    pisetuptest::FileDialogDriver files;
    // No file can be created under /proc/self, whoever runs the test, so the write fails.
    files.QueueName("/proc/self/segments.vxx");
    Press(t.tab.pushButton_store);
    ASSERT_EQ(files.Dialogs().size(), 1u);
    EXPECT_FALSE(QFile::exists("/proc/self/segments.vxx"));
    const auto boxes = t.dialogs.dialogs.Messages();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "Oops!!");
    EXPECT_EQ(boxes[0].text, "The segment file /proc/self/segments.vxx could not be written.");
    EXPECT_EQ(boxes[0].owner, &t.tab);
    // The store button must not be left pressed after the failure box.
    EXPECT_FALSE(t.tab.pushButton_store->isDown());
}

TEST(EthIPParameterWidget, SavesAndLoadsSegmentFiles)
{
    const QString folder = testsupport::FreshFolder("segment-files");
    Tab t;
    t.Receive(EthIpRecord({{10, 0}, {20, 10}}));

    // Typed without an extension, as a user does.
    pisetuptest::FileDialogDriver files;
    // The name typed without an extension is saved with .vxx added, and no file appears under the
    // bare name.
    files.QueueName(folder + "/segments");
    Press(t.tab.pushButton_store);
    ASSERT_EQ(files.Dialogs().size(), 1u);
    const auto save = files.Dialogs()[0];
    EXPECT_EQ(save.acceptMode, QFileDialog::AcceptSave);
    EXPECT_EQ(save.caption, "Please select the file with the EtherNet/IP segments to be saved");
    EXPECT_EQ(save.nameFilters, QStringList{"Segment Files (*.vxx)"});
    EXPECT_EQ(save.parent, &t.tab);
    EXPECT_TRUE(save.confirmsOverwrite);
    EXPECT_FALSE(t.tab.pushButton_store->isDown());
    EXPECT_FALSE(QFile::exists(folder + "/segments"));
    QFile file(folder + "/segments.vxx");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    SegmentRows saved;
    EXPECT_TRUE(pisetup::ReadSegmentFile(file, saved));
    EXPECT_EQ(saved, SegmentRows({{10, 0}, {20, 10}}));
    // Two rows give 146 bytes. The same size after the refused replace shows the file was
    // untouched.
    EXPECT_EQ(file.size(), 130 + 16);
    file.close();

    // Saving under the same name asks before the file is replaced.
    t.Receive(EthIpRecord({{30, 5}}));
    // Answering no to the replace question keeps the existing file.
    files.SetReplaceAnswer(false);
    files.QueueName(folder + "/segments");
    Press(t.tab.pushButton_store);
    EXPECT_EQ(files.DialogBoxes(), QStringList{"segments.vxx already exists.\nDo you want to replace it?"});
    EXPECT_EQ(testsupport::FileBytes(folder + "/segments.vxx").size(), 130 + 16) << "kept as it was";

    // Loading replaces only the table: the controls and the stored record stay.
    Tab other;
    other.Receive(EthIpRecord({{447, 0}}));
    files.QueueName(folder + "/segments.vxx", "segments.vxx");
    Press(other.tab.pushButton_load);
    // The driver counts across the tabs: two save dialogs and then this load.
    ASSERT_EQ(files.Dialogs().size(), 3u);
    const auto load = files.Dialogs()[2];
    EXPECT_EQ(load.caption, "Please select the file with the EtherNet/IP segments to be loaded");
    EXPECT_EQ(load.acceptMode, QFileDialog::AcceptOpen);
    EXPECT_EQ(load.nameFilters, QStringList{"Segment Files (*.vxx)"});
    EXPECT_EQ(load.listed, QStringList{"segments.vxx"}) << "the saved file is offered";
    EXPECT_EQ(other.Rows(), SegmentRows({{10, 0}, {20, 10}}));
    EXPECT_EQ(other.Total(), "30");
    EXPECT_FALSE(other.tab.pushButton_load->isDown());
    EXPECT_TRUE(other.dialogs.Texts().isEmpty());
    other.tab.widgetChanged(&other.tab);
    // A loaded table is not yet applied, so leaving the tab asks.
    EXPECT_EQ(other.dialogs.dialogs.Messages().size(), 1u); // not applied yet
}

TEST(EthIPParameterWidget, RefusedOrCancelledFilesChangeNothing)
{
    const QString folder = testsupport::FreshFolder("bad-segment-files");
    QFile wrongVersion(folder + "/old.vxx");
    ASSERT_TRUE(wrongVersion.open(QIODevice::WriteOnly));
    // This file is written with QDataStream Qt_4_6 and holds a header, a version text and a zero
    // count. The reader refuses its version text.
    QDataStream out(&wrongVersion);
    out.setVersion(QDataStream::Qt_4_6);
    out << QString("velbor::segmentation::data") << QString("velbor::segmentation::version:0.1") << quint32(0);
    wrongVersion.close();
    QFile truncated(folder + "/cut.vxx");
    ASSERT_TRUE(truncated.open(QIODevice::WriteOnly));
    pisetup::WriteSegmentFile(truncated, {{10, 0}});
    // A valid one-row file cut to 70 bytes leaves a truncated body.
    truncated.resize(70);
    truncated.close();

    for (const QString& path : {folder + "/old.vxx", folder + "/cut.vxx"})
    {
        SCOPED_TRACE(path.toStdString());
        Tab t;
        t.Receive(EthIpRecord({{30, 5}}));
        pisetuptest::FileDialogDriver files;
        files.QueueName(path);
        Press(t.tab.pushButton_load);
        const auto boxes = t.dialogs.dialogs.Messages();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text, "Invalid file selected");
        EXPECT_EQ(boxes[0].caption, "Oops!!");
        EXPECT_EQ(boxes[0].icon, platform::BoxIcon::Warning);
        EXPECT_EQ(boxes[0].owner, &t.tab);
        // A refused file leaves the table as it was received.
        EXPECT_EQ(t.Rows(), SegmentRows({{30, 5}}));
    }

    // A name that is no file (the dialog does not take it), cancelled dialogs.
    Tab t;
    t.Receive(EthIpRecord({{30, 5}}));
    pisetuptest::FileDialogDriver files;
    files.QueueName(folder + "/missing.vxx");
    Press(t.tab.pushButton_load);
    // Only one name is queued, so this load dialog and the store dialog below yield no file.
    Press(t.tab.pushButton_load);
    Press(t.tab.pushButton_store);
    EXPECT_EQ(files.Dialogs().size(), 3u);
    // The single box comes from the file dialog itself about the missing file. The widget shows no
    // message box of its own.
    EXPECT_EQ(files.DialogBoxes().size(), 1u) << "the dialog's own word on the missing file";
    EXPECT_TRUE(t.dialogs.dialogs.Messages().empty());
    EXPECT_EQ(t.Rows(), SegmentRows({{30, 5}}));
    // Neither the refused loads nor the cancelled store created a file in the folder.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList({"cut.vxx", "old.vxx"}));
}

TEST(EthIPParameterWidget, ReturnAndEnterAreSwallowedOtherKeysGoOn)
{
    Tab t;
    t.Receive(EthIpRecord({{10, 0}, {20, 10}}));
    t.tab.segmentView()->selectRow(0);
    for (int key : {int(Qt::Key_Return), int(Qt::Key_Enter), int(Qt::Key_Escape), int(Qt::Key_Down)})
        QTest::keyClick(t.tab.segmentView(), Qt::Key(key));
    // Return and Enter stop at the view. Escape and Down reach the parent, which is why the
    // selection stays on row 0 and nothing is applied.
    EXPECT_EQ(t.parent.keys, QList<int>({Qt::Key_Escape, Qt::Key_Down}));
    EXPECT_EQ(t.SelectedRow(), 0);
    EXPECT_TRUE(t.applied.empty());
}

TEST(EthIPParameterWidget, SensorRefusalIsShownWithTheManagersText)
{
    Tab t;
    // The manager's text is shown verbatim in an error box with no owner.
    t.tab.invalidParameter("[401] Problems while applying the process interface settings: Error: 1");
    const auto boxes = t.dialogs.dialogs.Messages();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "Invalid parameter applied");
    EXPECT_EQ(boxes[0].text, "[401] Problems while applying the process interface settings: Error: 1");
    EXPECT_EQ(boxes[0].icon, platform::BoxIcon::Error);
    EXPECT_EQ(boxes[0].owner, nullptr);
}
