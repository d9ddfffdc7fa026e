/*
 * A dialog for finding sensors on the network. The user types a zone's network address and netmask
 * into two rows of four octet edits. Add checks the zone, hands it to the detection library and
 * lists it. Scan starts the library, which posts MSG_SENSORDETECTED and MSG_ENDOFDETECTION to the
 * main window; found sensors come back through ApplyFoundSensor into FoundSensors and the grid. A
 * grid row chosen with the mouse offers Connect and the bookmark buttons. cfMain->bScanRunning is
 * the shared flag that blocks closing, Escape and the zone buttons while a scan runs.
 */
#include "fNetScan.h"

#include "CheckSensorAddress.h"
#include "CommandCodes.h"
#include "FoundSensors.h"
#include "MainWindowModes.h"
#include "PagePattern.h"
#include "ResultCodes.h"
#include "ScanZoneCheck.h"
#include "cData.h"
#include "cMisc.h"
#include "f2DColorTables.h"
#include "fBookmark.h"
#include "fMain.h"
#include "velbordetect.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>

namespace {

// The two captions the Scan button switches between as a scan starts and ends.
constexpr int kTextStartScanning = 3114;
constexpr int kTextStopScanning = 3115;
constexpr int kTextScanHint = 3632;
constexpr int kHelpTopicNetScan = 3;
// The dialog provides this much room for the network address it asks for.
constexpr int kNetworkTextSize = 256;

// The raw, untrimmed texts of one row of octet edits, as the zone checks take them.
ZoneOctets TextsOf(const std::array<QLineEdit*, 4>& edits)
{
    ZoneOctets texts;
    for (std::size_t i = 0; i < 4; ++i)
        texts[i] = edits[i]->text();
    return texts;
}

// An empty octet edit makes the row incomplete; any other text counts as filled, even text the
// checks will refuse.
bool AllFilled(const std::array<QLineEdit*, 4>& edits)
{
    for (const QLineEdit* edit : edits)
        if (edit->text().isEmpty())
            return false;
    return true;
}

// The library writes the zone's network for the address and mask into the zeroed buffer, and it is
// read back as text of at most kNetworkTextSize bytes.
QString NetworkOf(const QString& address, const QString& mask)
{
    char network[kNetworkTextSize] = {};
    VelborDetect_GetNetworkIP(address.toLatin1().constData(), mask.toLatin1().constData(), network);
    return FieldToString(network, kNetworkTextSize);
}

// A row written by the program loses its marks, as one typed by the user does.
void FillOctets(const std::array<QLineEdit*, 4>& edits, const QString& dotted)
{
    // Each octet is written back with QString::number, so leading zeros are dropped.
    int octets[4] = {};
    TextToIp(dotted, &octets[0], &octets[1], &octets[2], &octets[3]);
    for (std::size_t i = 0; i < 4; ++i) {
        edits[i]->setText(QString::number(octets[i]));
        MarkFieldNormal(edits[i]);
    }
}

// The netmask of a zone line travels with the line.
constexpr int kZoneMaskRole = Qt::UserRole;

} // namespace

// The controls must exist before ConnectHandlers connects to them.
VizNetScan::VizNetScan(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("VizNetScan"));
    BuildForm();
    ConnectHandlers();
}

VizNetScan::~VizNetScan()
{
    // The detection library posts to the main window; a scan must not outlive it.
    VelborDetect_StopScanning();
}

// Without a main window no scan counts as running.
bool VizNetScan::ScanRunning() const
{
    return cfMain && cfMain->bScanRunning;
}

void VizNetScan::ShowModal()
{
    // ShowModal blocks other windows but returns at once; scan results and clicks come through the
    // event loop.
    setWindowModality(Qt::ApplicationModal);
    show();
    raise();
    activateWindow();
}

void VizNetScan::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Only a show() from the program runs FormShow; a show the window system sends on its own does
    // not fill the edits again.
    if (!event->spontaneous())
        FormShow();
}

void VizNetScan::FormShow()
{
    cfMain->ViewState = ViewNetScan;
    ctrlGrdSensListDrawCell();
    PrefillOwnNetwork();
}

// On success the address edits get the local network and the mask edits the local mask, and Add
// takes the focus. On failure Add stays disabled until the edits are filled by hand.
void VizNetScan::PrefillOwnNetwork()
{
    QString address;
    QString mask;
    if (GetLocalAddress(&address, &mask) != 0) {
        cfMain->Error.ShowError(kResultNoLocalAddress);
        ctrlBtnAdd->setEnabled(false);
        return;
    }
    FillOctets(ctrlIP, NetworkOf(address, mask));
    FillOctets(ctrlNet, mask);
    ctrlBtnAdd->setEnabled(true);
    ctrlBtnAdd->setFocus();
}

// --- Keys ---

bool VizNetScan::FormKeyDown(int key)
{
    // Keys other than Escape go on to the dialog.
    if (key != Qt::Key_Escape)
        return false;
    // A running scan keeps the dialog open: its results arrive here.
    if (!ScanRunning())
        reject();
    // Escape counts as handled even while a scan runs, so QDialog never closes the dialog on it.
    return true;
}

void VizNetScan::keyPressEvent(QKeyEvent* event)
{
    if (FormKeyDown(event->key()))
        return;
    QDialog::keyPressEvent(event);
}

void VizNetScan::done(int result)
{
    // Every way out (accept, reject, Escape) passes through done, so the scan hint is always ended
    // here.
    QDialog::done(result);
    // The scan's message goes with the dialog.
    if (cfMain)
        cfMain->UIControl.EndStatusHint(kTextScanHint);
}

void VizNetScan::closeEvent(QCloseEvent* event)
{
    // The window's close button does nothing while a scan runs.
    if (ScanRunning()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

bool VizNetScan::eventFilter(QObject* watched, QEvent* event)
{
    // Key presses in the child controls follow the same Escape rule.
    if (event->type() == QEvent::KeyPress && FormKeyDown(static_cast<QKeyEvent*>(event)->key()))
        return true;
    if (watched == ctrlGrdSensList->viewport()) {
        // Until the list's first paint, selections are ignored (see ctrlGrdSensListSelectCell).
        // The first paint ends that phase and starts with no row chosen.
        if (event->type() == QEvent::Paint && FirstDraw) {
            FirstDraw = 0;
            SelectedRow = -1;
        } else if (event->type() == QEvent::MouseButtonPress) {
            // Marks the next row selection as made by the mouse, which is the only kind that
            // offers the row buttons.
            ctrlGrdSensListMouseDown();
        }
    }
    return QDialog::eventFilter(watched, event);
}

// --- Zone edits ---

void VizNetScan::ctrlIPChange(int index)
{
    OctetChanged(ctrlIP, index);
}

void VizNetScan::ctrlNetChange(int index)
{
    OctetChanged(ctrlNet, index);
}

void VizNetScan::OctetChanged(const std::array<QLineEdit*, 4>& row, int index)
{
    QLineEdit* edit = row[static_cast<std::size_t>(index)];
    // An empty edit is never refused, so the user can delete an octet and type it again.
    const bool refused = !edit->text().isEmpty() && CheckIpOctet(edit->text(), cfMain->LogFile.get()) == 0;
    if (refused) {
        cfMain->Error.ShowError(kResultBadIpOctet);
        edit->clear();
    } else {
        for (QLineEdit* octet : row)
            MarkFieldNormal(octet);
    }
    UpdateAddButton();
    // Focus moves on only after three accepted characters. Typing "192" jumps to the next octet,
    // or from the fourth octet to Add if it is enabled; "19" stays put.
    if (refused || edit->text().size() != 3)
        return;
    QWidget* next = index < 3 ? static_cast<QWidget*>(row[static_cast<std::size_t>(index + 1)]) : ctrlBtnAdd;
    if (next->isEnabled())
        next->setFocus();
}

void VizNetScan::UpdateAddButton()
{
    // Add needs all eight octets filled and no running scan.
    ctrlBtnAdd->setEnabled(AllFilled(ctrlIP) && AllFilled(ctrlNet) && !ScanRunning());
}

void VizNetScan::ctrlBtnAddClick()
{
    // Address, then mask, then network, then the library. Each failure returns before anything is
    // listed, leaving the edits as typed.
    VizMain& main = *cfMain;
    // Marks and focus as the check gives them; the log names each edit whose
    // octet is not valid.
    auto refuse = [&main](const std::array<QLineEdit*, 4>& edits, const ZoneVerdict& verdict) {
        for (const QString& line : verdict.logLines)
            main.LogFile->Write(0, line);
        for (int i : verdict.marked)
            MarkBadField(edits[static_cast<std::size_t>(i)]);
        // A focus of -1 means the verdict names no edit to focus.
        if (verdict.focus >= 0)
            edits[static_cast<std::size_t>(verdict.focus)]->setFocus();
        main.Error.ShowError(verdict.code);
    };
    const ZoneVerdict address = CheckZoneAddress(TextsOf(ctrlIP), main.LogFile.get());
    if (address.code != 0) {
        refuse(ctrlIP, address);
        return;
    }
    // The checked address goes to status field 2 before the mask is checked, so it shows even when
    // the mask is refused.
    main.UIControl.SetStatusText(2, JoinDotted(ctrlIP[0]->text().trimmed(), ctrlIP[1]->text().trimmed(),
                                               ctrlIP[2]->text().trimmed(), ctrlIP[3]->text().trimmed()));
    const ZoneVerdict mask = CheckZoneNetmask(TextsOf(ctrlNet), main.LogFile.get());
    if (mask.code != 0) {
        refuse(ctrlNet, mask);
        return;
    }
    const auto& a = address.values;
    const auto& m = mask.values;
    const QString addressText = IpToText(a[0], a[1], a[2], a[3]);
    const QString maskText = IpToText(m[0], m[1], m[2], m[3]);
    // A zone is given by its network address, not by one of its hosts.
    if (NetworkOf(addressText, maskText) != addressText) {
        main.Error.ShowError(kResultNotNetworkAddress);
        return;
    }
    // AddZoneToLibrary has already shown the reason for a refusal.
    if (AddZoneToLibrary(addressText, maskText) != 0)
        return;
    auto* line = new QListWidgetItem(addressText);
    // The mask is kept on the line so GiveZonesToLibrary can hand the zone over again later.
    line->setData(kZoneMaskRole, maskText);
    ctrlLstSearchZones->addItem(line);
    ctrlBtnScan->setEnabled(true);
    for (QLineEdit* edit : ctrlIP)
        edit->clear();
    for (QLineEdit* edit : ctrlNet)
        edit->clear();
    ctrlBtnAdd->setEnabled(false);
    ctrlBtnScan->setFocus();
}

void VizNetScan::ctrlBtnDeleteClick()
{
    QListWidgetItem* selected = ctrlLstSearchZones->currentItem();
    // A current item that is not selected counts as no selection.
    if (!selected || !selected->isSelected()) {
        cfMain->Error.ShowError(kResultNoZoneSelected);
    } else {
        delete ctrlLstSearchZones->takeItem(ctrlLstSearchZones->row(selected));
        ctrlLstSearchZones->clearSelection();
        // The library's list is rebuilt from the lines that remain, which may drop more lines (see
        // GiveZonesToLibrary).
        GiveZonesToLibrary();
        if (ctrlLstSearchZones->count() == 0)
            ctrlBtnScan->setEnabled(false);
    }
    // Delete is disabled either way until a line is clicked again.
    ctrlBtnDelete->setEnabled(false);
}

void VizNetScan::ctrlLstSearchZonesClick()
{
    // Lines cannot be deleted while a scan runs.
    ctrlBtnDelete->setEnabled(!ctrlLstSearchZones->selectedItems().isEmpty() && !ScanRunning());
}

int VizNetScan::AddZoneToLibrary(const QString& address, const QString& mask)
{
    // Only the three listed refusals show a message here; any other non-zero result is passed back
    // without one.
    const int added = VelborDetect_AddSubnet(address.toLatin1().constData(), mask.toLatin1().constData());
    if (added == velbordetect::kAddressRefused)
        cfMain->Error.ShowError(kResultBadIpOctet);
    else if (added == velbordetect::kNetmaskRefused)
        cfMain->Error.ShowError(kResultBadSubnetOctet);
    // The cap is the detection library's own: a zone it refuses for its size
    // would otherwise vanish without a word.
    else if (added == velbordetect::kZoneTooLarge)
        cfMain->Error.ShowError(added);
    return added;
}

void VizNetScan::GiveZonesToLibrary()
{
    // The library's list is emptied and refilled in the list's order.
    VelborDetect_CleanSubnetList();
    // The row index moves on only for a kept line, because takeItem moves the later lines up one
    // row.
    for (int row = 0; row < ctrlLstSearchZones->count();) {
        const QListWidgetItem* line = ctrlLstSearchZones->item(row);
        // What the library does not take any more is not scanned: its line goes.
        if (AddZoneToLibrary(line->text(), line->data(kZoneMaskRole).toString()) == 0)
            ++row;
        else
            delete ctrlLstSearchZones->takeItem(row);
    }
}

void VizNetScan::ClearZones()
{
    // The list and the library's zones are cleared together so they stay the same.
    ctrlLstSearchZones->clear();
    VelborDetect_CleanSubnetList();
}

// --- Scanning ---

void VizNetScan::ctrlBtnScanClick()
{
    VizMain& main = *cfMain;
    // This test comes before the running test, so with an empty list the button neither starts nor
    // stops a scan.
    if (ctrlLstSearchZones->count() == 0) {
        main.Error.ShowError(kResultNoScanZone);
        return;
    }
    if (!main.bScanRunning) {
        // The last scan's sensors and grid rows go before the new scan, and the buttons are locked
        // before the library can post anything.
        ClearFoundSensors();
        FillSensorGrid();
        main.SetBusyCursor();
        SetScanButtons(true);
        main.UIControl.SetStatusHint(kTextScanHint);
        // The library posts its results to the main window under the two message codes. If the
        // start fails, EndScan undoes the preparations and bScanRunning stays false.
        if (VelborDetect_StartScanning(&main, MSG_SENSORDETECTED, MSG_ENDOFDETECTION) != 0) {
            EndScan();
            return;
        }
        main.bScanRunning = true;
        ctrlBtnScan->setText(PageText(kTextStopScanning));
        return;
    }
    // The scan is ended on this side even when the library reports an error on stopping; the error
    // is shown afterwards.
    const int stopped = VelborDetect_StopScanning();
    EndScan();
    if (stopped != 0)
        main.Error.ShowError(stopped);
}

// The common end of a failed start and a stop: buttons back, flag cleared, Scan caption reset,
// cursor and hint restored.
void VizNetScan::EndScan()
{
    VizMain& main = *cfMain;
    SetScanButtons(false);
    main.bScanRunning = false;
    ctrlBtnScan->setText(PageText(kTextStartScanning));
    main.RestoreCursor();
    main.UIControl.EndStatusHint(kTextScanHint);
}

void VizNetScan::SetScanButtons(bool scanning)
{
    // While scanning, Scan stays enabled so that it can stop the scan.
    ctrlBtnScan->setEnabled(scanning || ctrlLstSearchZones->count() > 0);
    if (scanning) {
        for (QPushButton* button : {ctrlBtnAdd, ctrlBtnDelete, ctrlBtnConnect, ctrlBtnAddToBookmark,
                                    ctrlBtnAllToBookmark, ctrlBtnHelp, ctrlBtnOK})
            button->setEnabled(false);
        return;
    }
    ctrlBtnHelp->setEnabled(true);
    ctrlBtnOK->setEnabled(true);
    // Add is enabled again by the filled edits alone; no scan runs any more.
    ctrlBtnAdd->setEnabled(AllFilled(ctrlIP) && AllFilled(ctrlNet));
    // What the found sensors offer stays as the grid set it; a row the mouse
    // chose offers its buttons again.
    if (m_rowButtonsOffered && SelectedRow > 0)
        ShowRowButtons();
}

void VizNetScan::ApplyFoundSensor(const platform::FoundSensorRecord& record)
{
    // Sensors beyond kMaxFoundSensors are dropped without a word.
    if (FoundCount() >= kMaxFoundSensors)
        return;
    const std::optional<T_Bookmark> sensor = ReadFoundSensor(record);
    // A sensor in two zones answers twice.
    if (!sensor || IsListedAlready(FoundSensors, *sensor))
        return;
    FoundSensors.push_back(*sensor);
    // The whole grid is refilled for each new sensor.
    FillSensorGrid();
}

void VizNetScan::ClearFoundSensors()
{
    FoundSensors.clear();
}

// --- The grid ---

void VizNetScan::FillSensorGrid()
{
    // The grid and the selection read from this copy, so clearing FoundSensors does not change
    // what the rows stand for until the next fill.
    m_gridRows = FoundSensors;
    {
        // Rows that go away move the view's current row; that is no selection.
        const QSignalBlocker quiet(ctrlGrdSensList);
        // Existing items are reused and only their texts are rewritten; surplus rows go with the
        // new count.
        ctrlGrdSensList->setRowCount(static_cast<int>(m_gridRows.size()));
        for (int row = 0; row < static_cast<int>(m_gridRows.size()); ++row) {
            const auto columns = FoundSensorColumns(m_gridRows[static_cast<std::size_t>(row)]);
            for (int column = 0; column < kFoundSensorColumns; ++column) {
                QTableWidgetItem* item = ctrlGrdSensList->item(row, column);
                if (!item) {
                    item = new QTableWidgetItem();
                    ctrlGrdSensList->setItem(row, column, item);
                }
                item->setText(columns[static_cast<std::size_t>(column)]);
            }
        }
    }
    // A row selected in the last scan's list is gone with it: nothing stays
    // offered for a row that is not there.
    if (SelectedRow > static_cast<int>(m_gridRows.size()))
        ResetSelection();
    // A changed list offers no row until one is chosen; all of it from two sensors on.
    ctrlBtnConnect->setEnabled(false);
    if (!m_gridRows.empty())
        ctrlBtnAddToBookmark->setEnabled(false);
    ctrlBtnAllToBookmark->setEnabled(m_gridRows.size() >= 2);
}

// Title row in the main window's title colour and bold, sensor rows white
// with regular text, the selected row in the button-face colour.
void VizNetScan::ctrlGrdSensListDrawCell()
{
    // Without a main window the title row is white.
    const QColor title(FromColorRef(cfMain ? cfMain->TitleRowColour : 0xFFFFFF));
    QHeaderView* header = ctrlGrdSensList->horizontalHeader();
    header->setStyleSheet(QStringLiteral("QHeaderView::section { background-color: %1; color: black; "
                                         "font-weight: bold; border: 1px solid gray; padding-left: 3px; }")
                              .arg(title.name()));
    QPalette palette = ctrlGrdSensList->palette();
    // Both the active and inactive groups are set, so the selected row looks the same whether or
    // not the grid has the focus.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::Base, Qt::white);
        palette.setColor(group, QPalette::Highlight, this->palette().color(QPalette::Button));
        palette.setColor(group, QPalette::HighlightedText, Qt::black);
    }
    ctrlGrdSensList->setPalette(palette);
}

void VizNetScan::ctrlGrdSensListMouseDown()
{
    SelectedByMouse = 1;
}

void VizNetScan::ctrlGrdSensListSelectCell(int row)
{
    // Selections made before the list's first paint are ignored.
    if (FirstDraw)
        return;
    // Rows count from 1: row 1 is m_gridRows[0]. Row 0, a negative row or a row past the list
    // clears the choice.
    if (row <= 0 || row > static_cast<int>(m_gridRows.size())) {
        ResetSelection();
        return;
    }
    SelectedRow = row;
    SelectedSensor = m_gridRows[static_cast<std::size_t>(row - 1)];
    // Selections from the keyboard or the program update SelectedRow and SelectedSensor but offer
    // no buttons; only a mouse choice does.
    if (SelectedByMouse) {
        SelectedByMouse = 0;
        m_rowButtonsOffered = true;
        ShowRowButtons();
    }
}

void VizNetScan::ShowRowButtons()
{
    for (QPushButton* button : {ctrlBtnConnect, ctrlBtnAddToBookmark, ctrlBtnAllToBookmark})
        button->setEnabled(true);
}

void VizNetScan::ResetSelection()
{
    SelectedRow = -1;
    SelectedSensor = T_Bookmark();
    SelectedSensor.DHCP = QStringLiteral("OFF");
    m_rowButtonsOffered = false;
    for (QPushButton* button : {ctrlBtnConnect, ctrlBtnAddToBookmark, ctrlBtnAllToBookmark})
        button->setEnabled(false);
    // Signals are blocked so that clearing the selection does not call ctrlGrdSensListSelectCell
    // again.
    const QSignalBlocker quiet(ctrlGrdSensList);
    ctrlGrdSensList->clearSelection();
    ctrlGrdSensList->setCurrentCell(-1, -1);
}

bool VizNetScan::SelectedGridRow(T_Bookmark& sensor) const
{
    // The same 1-based range as ctrlGrdSensListSelectCell.
    if (SelectedRow <= 0 || SelectedRow > static_cast<int>(m_gridRows.size()))
        return false;
    sensor = m_gridRows[static_cast<std::size_t>(SelectedRow - 1)];
    return true;
}

void VizNetScan::ctrlGrdSensListDblClick()
{
    ctrlBtnConnectClick();
}

// --- Connect and bookmarks ---

void VizNetScan::ctrlBtnConnectClick()
{
    VizMain& main = *cfMain;
    T_Bookmark sensor;
    // No connect while an update is pending or when no valid row is chosen.
    if (main.bUpdatePending || !SelectedGridRow(sensor))
        return;
    main.SetBusyCursor();
    // Lets the busy cursor show before the bookmark page is changed.
    QCoreApplication::processEvents();
    VizBookmark& bookmarks = *main.cfBookmark;
    bookmarks.CurrentConnection = sensor;
    bookmarks.bConnectPending = true;
    // As a bookmark click does: an address typed on the bookmark page long
    // before is no target of Connect any more.
    bookmarks.ClearAddressEdits();
    bookmarks.ShowSensorName(sensor.Name);
    bookmarks.EnableConnectButtons(true);
    // The zones and found sensors are cleared before the connect is handed over.
    ClearZones();
    ClearFoundSensors();
    bookmarks.ShowBookmarkName(sensor.Name);
    // The last connection is remembered only for a name that has a stored address.
    if (!bookmarks.StoredAddress(sensor.Name).isEmpty())
        bookmarks.RememberLastConnection(sensor.Name);
    // The connect is handed to the command thread only when CheckSensorAddress returns non-zero;
    // otherwise the cursor is restored and nothing is sent.
    if (CheckSensorAddress(sensor.IPAddress, true, main.Error) != 0) {
        main.SetBusyCursor();
        main.ThreadCall(MSG_CONNECT);
    } else {
        main.RestoreCursor();
    }
    // A connect result handled while the connect was handed over has closed
    // the dialog already.
    if (isVisible())
        done(QDialog::Accepted);
}

void VizNetScan::ctrlBtnAddToBookmarkClick()
{
    // SelectedSensor is refreshed from the grid row; nothing is saved when no row is chosen.
    if (!SelectedGridRow(SelectedSensor))
        return;
    cfMain->cfBookmark->SaveBookmark(SelectedSensor, true);
}

void VizNetScan::ctrlBtnAllToBookmarkClick()
{
    // A copy: the questions about existing names let found sensors rebuild the grid.
    const std::vector<T_Bookmark> rows = m_gridRows;
    for (const T_Bookmark& sensor : rows)
        cfMain->cfBookmark->SaveBookmark(sensor, true);
}

void VizNetScan::ctrlBtnHelpClick()
{
    cfMain->StartHelpLauncher(kHelpTopicNetScan);
}

void VizNetScan::ctrlBtnOKClick()
{
    // The scan-time lock disables the row and zone buttons before closing. Zones and found sensors
    // are cleared, and the address edits (not the mask edits) are emptied and unmarked.
    SetScanButtons(true);
    ClearZones();
    ctrlBtnScan->setEnabled(false);
    ClearFoundSensors();
    for (QLineEdit* edit : ctrlIP) {
        edit->clear();
        MarkFieldNormal(edit);
    }
    done(QDialog::Accepted);
    // The bookmark grid is redrawn after the dialog has closed.
    cfMain->cfBookmark->ctrlGrdBookmarksDrawCell();
}
