/*
 * Tests EthIPTableModel, a three-column table of segment rows (row number, offset, length), both
 * directly and through EthIpTableView. Each test builds a CheckedModel, which attaches Qt's
 * QAbstractItemModelTester in warning mode along with a message handler that collects the tester's
 * warnings. Its destructor fails the test if any warnings were gathered. Refused edits raise a
 * message box that ScopedDialogs records instead of showing. Rows are compared as SegmentRows,
 * both from segments() and from the model's own data via RowsOf.
 */
#include "EthIPTableModel.h"
#include "EthIpTableView.h"
#include "EthIpTestSupport.h"
#include "TestEnvironment.h"

#include <QAbstractItemModelTester>
#include <QItemSelectionModel>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

using pisetuptest::RowsOf;
using pisetuptest::ScopedDialogs;
using pisetuptest::SegmentRows;

namespace {

// Every complaint of Qt's model checker during one test.
struct ModelCheckerLog {
    // The previous handler is saved here and restored in the destructor, so other Qt messages
    // still reach it once this log is gone.
    ModelCheckerLog() { previous = qInstallMessageHandler(&ModelCheckerLog::Handle); }
    ~ModelCheckerLog() { qInstallMessageHandler(previous); }
    // A static function is needed because qInstallMessageHandler takes a plain function pointer,
    // so there is no object to store complaints in.
    static void Handle(QtMsgType type, const QMessageLogContext& context, const QString& message)
    {
        // The checker expects the first column's value to travel with its row
        // on inserts and removals; a column of row numbers cannot, by design.
        if (type != QtDebugMsg && context.category && QByteArray(context.category) == "qt.modeltest"
            && !message.contains("c.next"))
            Complaints() << message;
    }
    static QStringList& Complaints()
    {
        // A function-local static is shared by every ModelCheckerLog and reachable from the static
        // Handle; it keeps its contents across tests unless cleared.
        static QStringList complaints;
        return complaints;
    }
    QtMessageHandler previous;
};

// A model under Qt's model checker.
struct CheckedModel {
    explicit CheckedModel(SegmentRows rows = {}) : model(rows)
    {
        // The list is shared and static, so it is emptied here to keep complaints from an earlier
        // model from being counted against this one.
        ModelCheckerLog::Complaints().clear();
    }
    // The destructor body runs before the members are destroyed, so the check sees everything the
    // tester reported while the model was alive.
    ~CheckedModel() { EXPECT_EQ(ModelCheckerLog::Complaints(), QStringList()); }

    // Member order matters: the log is built before the model and tester and destroyed after them,
    // so the handler is in place for the tester's whole lifetime.
    ModelCheckerLog log;
    EthIPTableModel model;
    QAbstractItemModelTester tester{&model, QAbstractItemModelTester::FailureReportingMode::Warning};
};

// The expected message is compared character for character with the box text, so its wording must
// match the model's exactly.
const QString LimitsText = "The maximum assembly limits were exeeded.\n"
                           "The sum of offset and size was exeeded. The limit is the maximum assembly limits (450 bytes).";

} // namespace

TEST(EthIPTableModel, EmptyModelHasThreeColumnsAndTheirHeaders)
{
    CheckedModel checked;
    EXPECT_EQ(checked.model.rowCount(), 0);
    EXPECT_EQ(checked.model.columnCount(), 3);
    QStringList headers;
    for (int section = 0; section < 3; ++section)
        headers << checked.model.headerData(section, Qt::Horizontal, Qt::DisplayRole).toString();
    EXPECT_EQ(headers, QStringList({"Segment", "Offset", "Length"}));
    // The vertical header gives the section number itself, 4 for section 4, while column 0 shows
    // the row plus one.
    EXPECT_EQ(checked.model.headerData(4, Qt::Vertical, Qt::DisplayRole), QVariant(4));
    EXPECT_FALSE(checked.model.headerData(0, Qt::Horizontal, Qt::ToolTipRole).isValid());
}

TEST(EthIPTableModel, RowShowsNumberOffsetAndLengthOnlyForDisplayAndEdit)
{
    CheckedModel checked({{10, 5}, {20, 15}});
    const auto& model = checked.model;
    for (int role : {int(Qt::DisplayRole), int(Qt::EditRole)}) {
        // A SegmentRows pair is {length, offset}. For {10, 5}, column 1 shows 5 and column 2 shows
        // 10, and row 0 is numbered 1.
        EXPECT_EQ(model.index(0, 0).data(role), QVariant(1));
        EXPECT_EQ(model.index(0, 1).data(role), QVariant(5));
        EXPECT_EQ(model.index(0, 2).data(role), QVariant(10));
        EXPECT_EQ(model.index(1, 0).data(role), QVariant(2));
    }
    EXPECT_FALSE(model.index(0, 1).data(Qt::ToolTipRole).isValid());
    EXPECT_FALSE(model.index(0, 1).data(Qt::DecorationRole).isValid());
    EXPECT_FALSE(model.data(QModelIndex(), Qt::DisplayRole).isValid());
    EXPECT_FALSE(model.flags(model.index(0, 0)) & Qt::ItemIsEditable);
    EXPECT_TRUE(model.flags(model.index(0, 1)) & Qt::ItemIsEditable);
    EXPECT_TRUE(model.flags(model.index(0, 2)) & Qt::ItemIsEditable);
    EXPECT_EQ(model.flags(QModelIndex()), Qt::NoItemFlags);
    // The total adds lengths only: 10 + 20 = 30, with offsets ignored.
    EXPECT_EQ(model.totalSegmentLength(), 30);
}

// Describes one setData call: the starting rows, the target cell, value and role, whether the edit
// is accepted, the expected box text, and the rows afterwards.
struct EditCase {
    const char* name;
    SegmentRows before;
    int row;
    int column;
    QVariant value;
    int role;
    bool accepted;
    QString message; // empty: no box
    SegmentRows after;
};

TEST(EthIPTableModel, EditRules)
{
    // Each limit is checked as offset plus length against 450. For example, 449 + 1 = 450 passes
    // while 400 + 60 = 460 is refused. A separate rule refuses edits where the sum of all lengths
    // passes 450, such as 300 + 200 = 500, and it uses a different message.
    const EditCase cases[] = {
        {"offset 450 refused", {{1, 0}}, 0, 1, 450, Qt::EditRole, false, "Invalid offset applied", {{1, 0}}},
        {"negative offset refused", {{1, 0}}, 0, 1, -1, Qt::EditRole, false, "Invalid offset applied", {{1, 0}}},
        {"offset 449 with length 1", {{1, 0}}, 0, 1, 449, Qt::EditRole, true, "", {{1, 449}}},
        {"length 0 refused", {{10, 3}}, 0, 2, 0, Qt::EditRole, false, "Invalid size applied", {{10, 3}}},
        {"length 451 refused", {{10, 3}}, 0, 2, 451, Qt::EditRole, false, "Invalid size applied", {{10, 3}}},
        {"length past the end keeps the row", {{5, 400}}, 0, 2, 60, Qt::EditRole, false, LimitsText, {{5, 400}}},
        {"offset past the end keeps the row", {{7, 0}, {100, 0}}, 1, 1, 400, Qt::EditRole, false, LimitsText,
         {{7, 0}, {100, 0}}},
        {"length up to the end", {{400, 0}, {5, 400}}, 1, 2, 50, Qt::EditRole, true, "", {{400, 0}, {50, 400}}},
        {"sum of lengths over the limit keeps the row's length", {{300, 0}, {100, 0}}, 1, 2, 200, Qt::EditRole,
         false, "The maximum assembly size was exeeded", {{300, 0}, {100, 0}}},
        {"row number is not editable", {{10, 0}}, 0, 0, 4, Qt::EditRole, false, "", {{10, 0}}},
        {"display role is not an edit", {{10, 0}}, 0, 2, 20, Qt::DisplayRole, false, "", {{10, 0}}},
        {"row that does not exist", {{10, 0}}, 3, 2, 20, Qt::EditRole, false, "", {{10, 0}}},
    };
    for (const EditCase& c : cases) {
        SCOPED_TRACE(c.name);
        ScopedDialogs dialogs;
        CheckedModel checked(c.before);
        EthIPTableModel& model = checked.model;
        // A row past the end is sent as an invalid index, which exercises setData's handling of
        // one.
        const QModelIndex index = c.row < model.rowCount() ? model.index(c.row, c.column) : QModelIndex();
        int changes = 0;
        // Counts dataChanged emissions: exactly one per accepted edit and none on refusal.
        QObject::connect(&model, &EthIPTableModel::dataChanged, [&] { ++changes; });
        EXPECT_EQ(model.setData(index, c.value, c.role), c.accepted);
        EXPECT_EQ(model.segments(), c.after);
        // RowsOf reads the rows back through the model's data, so what a view would show must
        // agree with segments().
        EXPECT_EQ(RowsOf(model), c.after);
        EXPECT_EQ(changes, c.accepted ? 1 : 0);
        const auto messages = dialogs.dialogs.Messages();
        if (c.message.isEmpty()) {
            EXPECT_TRUE(messages.empty());
        } else {
            ASSERT_EQ(messages.size(), 1u);
            EXPECT_EQ(messages[0].text, c.message);
            EXPECT_EQ(messages[0].caption, "Assembly size");
            EXPECT_EQ(messages[0].icon, platform::BoxIcon::Error);
            EXPECT_EQ(messages[0].buttons, platform::BoxButtons::Ok);
            EXPECT_EQ(messages[0].owner, nullptr);
        }
    }
}

TEST(EthIPTableModel, InsertRemoveAndResetKeepTheModelConsistent)
{
    CheckedModel checked({{10, 0}, {20, 10}, {30, 30}});
    EthIPTableModel& model = checked.model;
    // Two {0, 0} rows go in at position 1, pushing {20, 10} to row 3. Row 4's number column then
    // reads 5.
    EXPECT_TRUE(model.insertRows(1, 2, QModelIndex()));
    EXPECT_EQ(model.segments(), SegmentRows({{10, 0}, {0, 0}, {0, 0}, {20, 10}, {30, 30}}));
    EXPECT_EQ(model.index(4, 0).data(), QVariant(5));
    // Removing three rows from row 1 drops both blank rows and {20, 10}.
    EXPECT_TRUE(model.removeRows(1, 3, QModelIndex()));
    EXPECT_EQ(model.segments(), SegmentRows({{10, 0}, {30, 30}}));

    // updateEthIpSegments stores rows as given, without the edit rules. A length of 900 and an
    // offset of -4 are kept, and the total becomes 900 + 0.
    SegmentRows unchecked{{900, -4}, {0, 0}};
    model.updateEthIpSegments(unchecked);
    EXPECT_EQ(model.segments(), unchecked);
    EXPECT_EQ(model.totalSegmentLength(), 900);
    EXPECT_TRUE(model.removeRows(0, 2, QModelIndex()));
    EXPECT_EQ(model.rowCount(), 0);
}

TEST(EthIPTableModel, ViewMovesTheSelectedRowAndKeepsItSelected)
{
    CheckedModel checked({{10, 0}, {20, 10}, {30, 30}});
    EthIpTableView view;
    view.setModel(&checked.model);
    // The view only emits swapRows; the model performs the swap, so the two are connected here by
    // hand.
    QObject::connect(&view, &EthIpTableView::swapRows, &checked.model, &EthIPTableModel::swapRows);
    view.setSelectionBehavior(QAbstractItemView::SelectRows);
    view.setSelectionMode(QAbstractItemView::SingleSelection);
    // Returns -1 unless exactly one row is selected.
    auto selectedRow = [&] {
        const auto rows = view.selectionModel()->selectedRows();
        return rows.size() == 1 ? rows.first().row() : -1;
    };

    // With no selection, a move changes nothing.
    view.move(false); // nothing selected
    EXPECT_EQ(checked.model.segments(), SegmentRows({{10, 0}, {20, 10}, {30, 30}}));

    view.selectRow(0);
    view.move(true); // the first row cannot go up
    EXPECT_EQ(checked.model.segments(), SegmentRows({{10, 0}, {20, 10}, {30, 30}}));
    view.move(false);
    EXPECT_EQ(checked.model.segments(), SegmentRows({{20, 10}, {10, 0}, {30, 30}}));
    // The selection follows the moved row to its new position.
    EXPECT_EQ(selectedRow(), 1);
    view.move(false);
    EXPECT_EQ(checked.model.segments(), SegmentRows({{20, 10}, {30, 30}, {10, 0}}));
    EXPECT_EQ(selectedRow(), 2);
    view.move(false); // the last row cannot go down
    EXPECT_EQ(checked.model.segments(), SegmentRows({{20, 10}, {30, 30}, {10, 0}}));
    EXPECT_EQ(selectedRow(), 2);
    view.move(true);
    EXPECT_EQ(checked.model.segments(), SegmentRows({{20, 10}, {10, 0}, {30, 30}}));
    EXPECT_EQ(selectedRow(), 1);
    EXPECT_EQ(RowsOf(checked.model), checked.model.segments());
}

TEST(EthIPTableModel, KeysDoNotActOnTheTable)
{
    CheckedModel checked({{10, 0}, {20, 10}});
    EthIpTableView view;
    view.setModel(&checked.model);
    view.setSelectionBehavior(QAbstractItemView::SelectRows);
    view.show();
    view.selectRow(0);
    view.setCurrentIndex(checked.model.index(0, 1));
    // Down, F2 and a digit must neither move the current cell, open a QSpinBox editor, nor change
    // any row.
    QTest::keyClick(&view, Qt::Key_Down);
    QTest::keyClick(&view, Qt::Key_F2);
    QTest::keyClick(&view, Qt::Key_5);
    EXPECT_EQ(view.currentIndex(), checked.model.index(0, 1));
    EXPECT_EQ(view.findChild<QSpinBox*>(), nullptr); // no editor opened
    EXPECT_EQ(checked.model.segments(), SegmentRows({{10, 0}, {20, 10}}));
}

// The user's own row is not lost to a mistyped length; a row just inserted
// (create, copy) goes again, as those rely on.
TEST(EthIPTableModel, ASumRuleRemovesOnlyARowJustInserted)
{
    ScopedDialogs dialogs;
    CheckedModel checked({{300, 0}});
    // The blank {0, 0} row is inserted at row 0, ahead of {300, 0}.
    checked.model.insertRows(0, 1);
    EXPECT_TRUE(checked.model.setData(checked.model.index(0, 1), 0));
    // A length of 200 gives 200 + 300 = 500, which passes 450. It is refused, and the freshly
    // inserted row is removed again even though an offset edit was accepted first.
    EXPECT_FALSE(checked.model.setData(checked.model.index(0, 2), 200));
    EXPECT_EQ(checked.model.segments(), SegmentRows({{300, 0}})) << "the new row went again";
    checked.model.insertRows(0, 1);
    // A length of 100 fits (100 + 300 = 400). After this accepted length edit, the following
    // refusal leaves the row in place with length 100.
    EXPECT_TRUE(checked.model.setData(checked.model.index(0, 2), 100));
    EXPECT_FALSE(checked.model.setData(checked.model.index(0, 2), 200)) << "now the user's row";
    EXPECT_EQ(checked.model.segments(), SegmentRows({{100, 0}, {300, 0}}));
    EXPECT_EQ(dialogs.Texts(), QStringList({"The maximum assembly size was exeeded",
                                            "The maximum assembly size was exeeded"}));
}

TEST(EthIPTableModel, RefusedEditInTheCellEditorKeepsTheRow)
{
    ScopedDialogs dialogs;
    CheckedModel checked({{300, 0}, {100, 0}});
    EthIpTableView view;
    view.setModel(&checked.model);
    view.show();
    const QModelIndex cell = checked.model.index(1, 2);
    // Opens the view's QSpinBox editor on row 1's length. Return commits the editor's value
    // through the view into setData.
    view.edit(cell);
    auto* editor = view.findChild<QSpinBox*>();
    ASSERT_NE(editor, nullptr);
    editor->setValue(200);
    QTest::keyClick(editor, Qt::Key_Return);
    // Waits until the box has been recorded before the rows are checked, so the check sees the
    // state after the refused commit.
    testsupport::WaitFor([&] { return !dialogs.Texts().isEmpty(); });
    EXPECT_EQ(checked.model.segments(), SegmentRows({{300, 0}, {100, 0}}));
    EXPECT_EQ(dialogs.Texts(), QStringList({"The maximum assembly size was exeeded"}));
}
