/*
 * Runs the EtherNet/IP tab, keeping its controls, segment table and assembly total in step with a
 * stored settings record that only the connection manager replaces. A record arrives through
 * klpxSettingsChange, is spread over the controls and the model, and becomes storedSettings. Apply
 * sends a copy of storedSettings with the current edits written into it. Apply then counts the
 * records received to tell whether the manager handed one back. The model checks each table edit.
 * The tab recomputes the total after every checkbox, table or row change, except while a received
 * record is being put in place.
 */
#include "EthIPParameterWidget.h"

#include "ConfiguratorBoxes.h"
#include "EthIPTableModel.h"
#include "EthIpTableView.h"
#include "KeptEntries.h"
#include "LanguageChangeHook.h"
#include "SegmentFile.h"
#include "SegmentFileDialog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QSaveFile>

#include <algorithm>
#include <functional>

using pisetup::EthIpSegmentList;

EthIPParameterWidget::EthIPParameterWidget(QWidget* parent) : QWidget(parent)
{
    // The form's widgets must exist before the view swap and the connections below use them.
    setupUi(this);
    model = new EthIPTableModel(this);

    // The form's plain table view gives way to the segment view, in the same place.
    view = new EthIpTableView(this);
    view->setObjectName(QStringLiteral("tableView_segments"));
    QTableView* formView = tableView_segments;
    // replaceWidget hands back the layout item that held the form's view; that item and the view
    // itself are both deleted.
    delete groupBox_2->layout()->replaceWidget(formView, view);
    delete formView;
    tableView_segments = view;
    view->setModel(model);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);

    // The table starts with one row at offset 0 with length 447. That fits the 450-byte limit, so
    // the model keeps it.
    createDefaultSegment();
    view->verticalHeader()->hide();
    view->horizontalHeader()->setStretchLastSection(true);

    connect(checkBox_segmentation, &QCheckBox::stateChanged, this,
            &EthIPParameterWidget::segmentationCheckboxStateChange);
    connect(checkBox_answerContolByte, &QCheckBox::stateChanged, this, &EthIPParameterWidget::answerCheckboxeChange);
    connect(checkBox_decodingControlByte, &QCheckBox::stateChanged, this,
            &EthIPParameterWidget::decodeCheckboxeChange);
    connect(checkBox_statusControlByte, &QCheckBox::stateChanged, this, &EthIPParameterWidget::statusCheckboxeChange);
    connect(pushButton_ok, &QPushButton::pressed, this, &EthIPParameterWidget::okPushButtonPressed);
    connect(pushButton_create, &QPushButton::pressed, this, &EthIPParameterWidget::createPushButtonPressed);
    connect(pushButton_cancel, &QPushButton::pressed, this, &EthIPParameterWidget::cancelPushButtonPressed);
    connect(pushButton_up, &QPushButton::pressed, this, &EthIPParameterWidget::upPushButtonPressed);
    connect(pushButton_down, &QPushButton::pressed, this, &EthIPParameterWidget::downPushButtonPressed);
    connect(view, &EthIpTableView::swapRows, model, &EthIPTableModel::swapRows);
    connect(pushButton_delete, &QPushButton::pressed, this, &EthIPParameterWidget::deletePushButtonPressed);
    connect(pushButton_copy, &QPushButton::pressed, this, &EthIPParameterWidget::copyPushButtonPressed);
    connect(pushButton_load, &QPushButton::pressed, this, &EthIPParameterWidget::loadModelData);
    connect(pushButton_store, &QPushButton::pressed, this, &EthIPParameterWidget::storeModelData);
    connect(this, &EthIPParameterWidget::moveRow, view, &EthIpTableView::move);
    connect(this, &EthIPParameterWidget::updateEthIpSegments, model, &EthIPTableModel::updateEthIpSegments);
    connect(model, &EthIPTableModel::dataChanged, this, &EthIPParameterWidget::modelDataChanged);
    // A removed row changes the total as much as an edited one.
    connect(model, &EthIPTableModel::rowsRemoved, this, [this] { modelDataChanged(QModelIndex(), QModelIndex()); });
    // The help button is wired only when the parent really has an onlineHelp() slot, so a parent
    // without one gets no failed connection.
    if (parent && parent->metaObject()->indexOfSlot("onlineHelp()") >= 0)
        connect(pushButton_help, SIGNAL(pressed()), parent, SLOT(onlineHelp()));
    pushButton_load->setCheckable(false);

    // Starts with segmentation off, which disables the segment controls. Done after the table
    // exists, so that turning it on later finds a row.
    applySegmentationState(false);

    // The palette is taken before any error colour is set, so switching back restores the form's
    // own look.
    normalPalette = lineEditAssemblySize->palette();
    errorPalette = QPalette();
    errorPalette.setBrush(QPalette::All, QPalette::Text, QBrush(QColor(255, 0, 0)));
    lineEditAssemblySize->setReadOnly(true);
    // The tab stays disabled until a connection or a suitable record enables it.
    setEnabled(false);
    lineEditAssemblySize->setEnabled(false);
}

EthIPParameterWidget::~EthIPParameterWidget() = default;

void EthIPParameterWidget::languageChange()
{
    // retranslateUi rewrites the form's texts; what was captured here is put back afterwards.
    pisetup::KeptEntries entries(this);
    retranslateUi(this);
    entries.restore();
}

void EthIPParameterWidget::changeEvent(QEvent* event)
{
    // Other events go to QWidget as usual.
    if (!pisetup::dispatchLanguageChange(*this, event))
        QWidget::changeEvent(event);
}

void EthIPParameterWidget::keyPressEvent(QKeyEvent* event)
{
    // Return and Enter stop here instead of going up to the parent widget.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void EthIPParameterWidget::klpxSettingsChange(KLPXSettings& settings)
{
    // Apply and settleUnappliedChanges compare this counter before and after sending, to see
    // whether a record came back.
    ++recordsReceived;
    storedSettings = settings;
    transferringRecord = true;
    spinBox_consumingAssemblyLength->setValue(storedSettings.consumingAssemblySize);
    checkBox_answerContolByte->setChecked(storedSettings.replyControlByte);
    checkBox_decodingControlByte->setChecked(storedSettings.decodingControlByte);
    checkBox_statusControlByte->setChecked(storedSettings.statusControlByte);
    applySegmentationState(storedSettings.segmentationActive);
    EthIpSegmentList segments = pisetup::SegmentsOf(storedSettings);
    Q_EMIT updateEthIpSegments(segments);
    transferringRecord = false;

    // Only a record that is active and whose interface type is 2 leaves the tab usable. Any other
    // record disables it, even while connected.
    setEnabled(storedSettings.active && storedSettings.interfaceType == 2);
    updateAssemblySize();
}

void EthIPParameterWidget::segmentationCheckboxStateChange(int state)
{
    if (transferringRecord)
        return;
    // Skipped while a record is being transferred, because klpxSettingsChange sets the
    // segmentation state itself and recomputes once at the end.
    applySegmentationState(state == Qt::Checked);
    updateAssemblySize();
}

void EthIPParameterWidget::okPushButtonPressed()
{
    // The stored record is what the sensor holds: it takes the edits only
    // when the manager hands the written record back.
    KLPXSettings edited = storedSettings;
    pisetup::ApplyEdits(currentEdits(), edited);
    const unsigned long before = recordsReceived;
    // The check below relies on the manager handing the written record back to klpxSettingsChange
    // before this emit returns.
    Q_EMIT klpxSettingsChanged(edited);
    if (recordsReceived != before)
        Q_EMIT updateStatusText(tr("Please reboot the sensor to apply these changes."));
}

void EthIPParameterWidget::cancelPushButtonPressed()
{
    // The manager is asked for the record again, and its answer resets the controls.
    Q_EMIT updateKLPXSettings();
    updateAssemblySize();
}

void EthIPParameterWidget::createPushButtonPressed()
{
    // The new row goes on top. If offset 0 is accepted, length 10 is tried next. With 447 bytes
    // already in the table, 457 exceeds 450, so the model refuses and removes the new row.
    model->insertRows(0, 1, QModelIndex());
    if (model->setData(model->index(0, EthIPTableModel::ColumnOffset), 0))
        model->setData(model->index(0, EthIPTableModel::ColumnLength), CreatedSegmentLength);
}

void EthIPParameterWidget::upPushButtonPressed()
{
    Q_EMIT moveRow(true);
}

void EthIPParameterWidget::downPushButtonPressed()
{
    Q_EMIT moveRow(false);
}

void EthIPParameterWidget::deletePushButtonPressed()
{
    QList<int> rows;
    for (const QModelIndex& index : view->selectionModel()->selectedRows())
        rows.append(index.row());
    // Rows are removed from the bottom up, so each removal leaves the lower numbers of the rows
    // still to go unchanged.
    std::sort(rows.begin(), rows.end(), std::greater<int>());
    int lastRemoved = -1;
    for (int row : rows) {
        model->removeRows(row, 1, QModelIndex());
        lastRemoved = row;
    }
    // The row above the removed one is selected, or row 0. Removing row 3 selects row 2, and
    // removing row 0 selects row 0.
    view->selectRow(lastRemoved > 0 ? lastRemoved - 1 : 0);
    // An emptied table turns segmentation off; turning it on again creates the default row.
    if (model->rowCount() == 0)
        applySegmentationState(false);
}

void EthIPParameterWidget::copyPushButtonPressed()
{
    struct Copy {
        int row;
        int offset;
        int length;
    };
    QList<Copy> copies;
    // All values are read before inserting, because each insertion shifts the rows below it.
    for (const QModelIndex& index : view->selectionModel()->selectedRows()) {
        const int row = index.row();
        copies.append({row, model->index(row, EthIPTableModel::ColumnOffset).data(Qt::EditRole).toInt(),
                       model->index(row, EthIPTableModel::ColumnLength).data(Qt::EditRole).toInt()});
    }
    // A copy that breaks a sum rule is refused and removed by the model itself.
    for (const Copy& copy : copies) {
        // The copy takes the original's place, and the original moves one row down. With 400 bytes
        // in the table, copying a 100-byte row gives 500, so the copy is removed again.
        model->insertRows(copy.row, 1, QModelIndex());
        model->setData(model->index(copy.row, EthIPTableModel::ColumnOffset), copy.offset);
        model->setData(model->index(copy.row, EthIPTableModel::ColumnLength), copy.length);
    }
}

void EthIPParameterWidget::connected(QString, QString)
{
    // Any connection enables the tab; the record that follows may disable it again.
    setEnabled(true);
}

void EthIPParameterWidget::disconnected()
{
    connectionEnded();
}

void EthIPParameterWidget::connectionFault(QString)
{
    connectionEnded();
}

void EthIPParameterWidget::connectionEnded()
{
    // Closed before the tab is disabled, so no open window's buttons ever are.
    pisetup::closeOpenWindows(this);
    setEnabled(false);
}

void EthIPParameterWidget::invalidParameter(QString message)
{
    pisetup::showCriticalMessage(nullptr, tr("Invalid parameter applied"), message);
}

void EthIPParameterWidget::widgetChanged(QWidget* previous)
{
    // Only leaving this tab while it is usable triggers the question, and there it is asked
    // without a cancel choice.
    if (previous != this || !isEnabled())
        return;
    Q_EMIT updateStatusText(QString());
    settleUnappliedChanges(false);
}

bool EthIPParameterWidget::settleUnappliedChanges(bool offerCancel)
{
    if (!isEnabled() || !hasUnappliedChanges())
        return true;
    const pisetup::UnappliedAnswer answer = pisetup::askAboutUnappliedChanges(
        this, tr("Oops!!"),
        tr("In the previous tab changes were made which have not yet been applied. Shall these settings be "
           "applied?"),
        offerCancel);
    // The connection may have ended while the question was open.
    const bool stillConnected = isEnabled();
    switch (answer) {
    case pisetup::UnappliedAnswer::Apply: {
        const unsigned long before = recordsReceived;
        // Apply counts as settled only when the manager handed a record back.
        okPushButtonPressed();
        return recordsReceived != before;
    }
    case pisetup::UnappliedAnswer::Discard:
        // The stored record is put back into the controls. This also enables the tab again if the
        // record allows it, so a connection lost during the question is honoured below.
        klpxSettingsChange(storedSettings);
        if (!stillConnected)
            setEnabled(false);
        return true;
    case pisetup::UnappliedAnswer::Cancel: break;
    }
    return false;
}

void EthIPParameterWidget::modelDataChanged(QModelIndex, QModelIndex)
{
    // During a transfer the total waits for klpxSettingsChange to compute it once the table and
    // checkboxes agree.
    if (!transferringRecord)
        updateAssemblySize();
}

void EthIPParameterWidget::statusCheckboxeChange(int)
{
    controlByteChanged(checkBox_statusControlByte);
}

void EthIPParameterWidget::answerCheckboxeChange(int)
{
    controlByteChanged(checkBox_answerContolByte);
}

void EthIPParameterWidget::decodeCheckboxeChange(int)
{
    controlByteChanged(checkBox_decodingControlByte);
}

void EthIPParameterWidget::storeModelData()
{
    const QString path = pisetup::askForSegmentFileToSave(
        this, tr("Please select the file with the EtherNet/IP segments to be saved"), tr("Segment Files (*.vxx)"));
    if (!path.isEmpty()) {
        // Written aside and moved into place, so a failed write never leaves a
        // cut file where a good one was.
        QSaveFile file(path);
        bool written = file.open(QIODevice::WriteOnly);
        if (written) {
            pisetup::WriteSegmentFile(file, model->segments());
            written = file.commit();
        }
        // A file that was not written is told: nothing else would show it.
        if (!written)
            showWarning(tr("The segment file %1 could not be written.").arg(QDir::toNativeSeparators(path)));
    }
    // The dialog opens on the press, before the button is released, so the button is put back up
    // here.
    pushButton_store->setDown(false);
}

void EthIPParameterWidget::loadModelData()
{
    const QString path = pisetup::askForSegmentFileToLoad(
        this, tr("Please select the file with the EtherNet/IP segments to be loaded"), tr("Segment Files (*.vxx)"));
    if (!path.isEmpty() && QFileInfo::exists(path)) {
        QFile file(path);
        EthIpSegmentList segments;
        // Segments are read into a local list and reach the model only when reading succeeded, so
        // a bad file leaves the table as it was.
        if (file.open(QIODevice::ReadOnly) && pisetup::ReadSegmentFile(file, segments)) {
            // The model takes loaded segments by a reset, without its per-edit checks. The total
            // below is what shows an oversized file, in red.
            Q_EMIT updateEthIpSegments(segments);
            updateAssemblySize();
        } else {
            showWarning(tr("Invalid file selected"));
        }
    }
    pushButton_load->setDown(false);
}

void EthIPParameterWidget::createDefaultSegment()
{
    model->insertRows(0, 1, QModelIndex());
    model->setData(model->index(0, EthIPTableModel::ColumnOffset), 0);
    model->setData(model->index(0, EthIPTableModel::ColumnLength), DefaultSegmentLength);
}

bool EthIPParameterWidget::hasUnappliedChanges() const
{
    return pisetup::DiffersFrom(currentEdits(), storedSettings);
}

void EthIPParameterWidget::applySegmentationState(bool on)
{
    // setChecked signals only on a real change. That signal runs segmentationCheckboxStateChange,
    // which calls this again with the same state and recomputes the total.
    checkBox_segmentation->setChecked(on);
    for (QWidget* control : std::initializer_list<QWidget*>{
             checkBox_answerContolByte, checkBox_decodingControlByte, checkBox_statusControlByte, view, pushButton_copy,
             pushButton_delete, pushButton_up, pushButton_down, pushButton_create, pushButton_load, pushButton_store})
        control->setEnabled(on);
    // Turning segmentation on with an empty table adds the 447-byte default row, so there is
    // always a segment to edit.
    if (on && model->rowCount() == 0)
        createDefaultSegment();
}

int EthIPParameterWidget::updateAssemblySize()
{
    const pisetup::EthIpEdits edits = currentEdits();
    const int total = pisetup::ProducingAssemblyTotal(edits);
    // Without segmentation the total is exactly the limit, so only segmented layouts can exceed
    // it. A 447-byte segment with all three control bytes makes 450 and passes; a 448-byte segment
    // makes 451 and is flagged.
    if (edits.segmentationActive && total > pisetup::ProducingAssemblyLimit) {
        pisetup::showCriticalMessage(nullptr, tr("Assembly size"), tr("Maximum assembly size exeeded!"));
        lineEditAssemblySize->setPalette(errorPalette);
    } else {
        lineEditAssemblySize->setPalette(normalPalette);
    }
    lineEditAssemblySize->setText(QString::number(total));
    // The total is returned so that controlByteChanged can undo the check box that caused an
    // excess.
    return total;
}

pisetup::EthIpEdits EthIPParameterWidget::currentEdits() const
{
    // Snapshot of the controls; the table values come from the model, not from the record.
    pisetup::EthIpEdits edits;
    edits.consumingAssemblySize = spinBox_consumingAssemblyLength->value();
    edits.segmentationActive = checkBox_segmentation->isChecked();
    edits.replyControlByte = checkBox_answerContolByte->isChecked();
    edits.decodingControlByte = checkBox_decodingControlByte->isChecked();
    edits.statusControlByte = checkBox_statusControlByte->isChecked();
    edits.segments = model->segments();
    return edits;
}

void EthIPParameterWidget::controlByteChanged(QCheckBox* box)
{
    // Received records set these boxes without this check.
    if (transferringRecord)
        return;
    // setCheckState, not setChecked: while a mouse click is being handled,
    // setChecked sends no change signal, so the total would not be
    // recomputed and the box would not notice its next check.
    if (updateAssemblySize() > pisetup::ProducingAssemblyLimit)
        box->setCheckState(Qt::Unchecked);
}

void EthIPParameterWidget::showWarning(const QString& text)
{
    // Unlike the size messages, this box is parented to the tab.
    pisetup::showWarningMessage(this, tr("Oops!!"), text);
}
