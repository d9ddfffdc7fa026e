/*
 * A table view that moves its selected row up or down by asking the model to swap two rows. It
 * then selects the row in its new place.
 */
#include "EthIpTableView.h"

#include <QItemSelectionModel>
#include <QKeyEvent>

EthIpTableView::EthIpTableView(QWidget* parent) : QTableView(parent)
{
    setTabKeyNavigation(false);
    setEditTriggers(QAbstractItemView::DoubleClicked);
}

void EthIpTableView::move(bool up)
{
    if (!model() || !selectionModel())
        return;
    const QModelIndexList selected = selectionModel()->selectedIndexes();
    if (selected.isEmpty())
        return;
    // Only the first selected cell's row moves.
    const int row = selected.first().row();
    const int target = up ? row - 1 : row + 1;
    if (target < 0 || target >= model()->rowCount())
        return;
    Q_EMIT swapRows(row, target);
    selectRow(target);
}

void EthIpTableView::keyPressEvent(QKeyEvent* event)
{
    // Keys go straight to QWidget, skipping the table view's own key handling.
    QWidget::keyPressEvent(event);
}
