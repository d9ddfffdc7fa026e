/*
 * Lists the stored sensor connections from the main window's registry in a one-column grid and
 * connects either to a chosen bookmark or to an address typed into four octet edits and a port.
 * FillGrid rebuilds the grid as a title row followed by, for each stored connection, an unindented
 * name row and three indented detail rows; ctrlGrdBookmarksDrawCell then styles the rows and
 * enables Delete and the sensor-name fields only while the current connection's name row is shown.
 * A press records the row in SelectedRow and TitleRowPressed, the click that follows loads that
 * bookmark into CurrentConnection, and a double click connects. CurrentConnection is the state the
 * other methods share: Connect, Delete and the status bar read it, and typing an address leaves
 * it. A connection attempt is handed to the main window as MSG_CONNECT through ThreadCall.
 */
#include "fBookmark.h"

#include "CheckSensorAddress.h"
#include "CommandCodes.h"
#include "DialogService.h"
#include "FormKit.h"
#include "MainWindowModes.h"
#include "ResultCodes.h"
#include "cMisc.h"
#include "cRessource.h"
#include "f2DColorTables.h"
#include "fMain.h"
#include "fNetScan.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QThread>
#include <QToolButton>

namespace {

// SaveBookmark refuses a new name once the registry holds this many connections.
constexpr int kMaxStoredConnections = 128;
constexpr int kBookmarkLimitReached = -14190;
constexpr int kRowsPerConnection = 4;
constexpr int kTitleRowHeight = 22;
constexpr int kRowHeight = 20;
constexpr int kColumnWidth = 350;
// Every detail row starts with these six spaces. IsNameRow and the select-cell check tell detail
// rows from name rows by their leading blanks.
const QString kIndent = QStringLiteral("      ");
// Filled into a record read from the registry that has no video port.
const QString kDefaultVideoPort = QStringLiteral("50002");

constexpr int kTextAddressCaption = 3000;
constexpr int kTextMacCaption = 3001;
constexpr int kTextDeleteQuestion = 3002;
constexpr int kTextDeleteCaption = 3003;
constexpr int kTextFurtherCaption = 3004;
constexpr int kTextLocationCaption = 3005;
constexpr int kTextGridTitle = 3009;
constexpr int kTextOverwriteBefore = 3900;
constexpr int kTextOverwriteAfter = 3901;
constexpr int kHelpTopicBookmarks = 2;

bool IsNameRow(const QString& text)
{
    // The title row also passes this test, so callers exclude row 0 before treating a row as a
    // bookmark.
    return !text.startsWith(QLatin1Char(' '));
}

QString BracketedName(const QString& name)
{
    // This is the status-bar form of a name: ShortenText with a limit of 24, wrapped in brackets,
    // so "Lab" shows as "[Lab]".
    return QStringLiteral("[") + ShortenText(name, 24) + QStringLiteral("]");
}

} // namespace

VizBookmark::VizBookmark(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("cfBookmark"));
    BuildForm();
    // The sensor-name label and edit start disabled. A selected name row, or the drawn current
    // row, enables them later.
    ctrlLabSensorName->setEnabled(false);
    ctrlEditSensorName->setEnabled(false);
}

void VizBookmark::BuildForm()
{
    ctrlPanBookmark = Place(new QFrame(this), "ctrlPanBookmark", 0, 0, 498, 370);
    ctrlPanBookmark->setFrameShape(QFrame::Panel);
    ctrlPanBookmark->setFrameShadow(QFrame::Raised);

    ctrlGrdBookmarks = MakeRowGrid(ctrlPanBookmark, "ctrlGrdBookmarks", 12, 12, 241, 305, 1);
    ctrlGrdBookmarks->setColumnWidth(0, kColumnWidth);
    ctrlGrdBookmarks->setRowCount(1);
    ctrlGrdBookmarks->setRowHeight(0, kTitleRowHeight);
    // Row 0 gets an empty item so that ApplyLanguageTexts and FillGrid can read and set the title
    // text through item(0, 0).
    ctrlGrdBookmarks->setItem(0, 0, new QTableWidgetItem());

    auto* panel2 = Place(new QFrame(ctrlPanBookmark), "Panel2", 262, 12, 224, 40);
    ctrlBtnScan = MakeButton(panel2, "ctrlBtnScan", 8, 6, 208, 28, QStringLiteral("Scan for devices ..."));

    auto* panel1 = Place(new QFrame(ctrlPanBookmark), "Panel1", 262, 60, 224, 180);
    ctrlLabIP = MakeLabel(panel1, "ctrlLabIP", 8, 8, 208, 18);
    ctrlLabIP->setText(QStringLiteral("IP-Adress :"));
    const char* ipNames[4] = {"ctrlIP1", "ctrlIP2", "ctrlIP3", "ctrlIP4"};
    for (int i = 0; i < 4; ++i) {
        auto* edit = Place(new QLineEdit(panel1), ipNames[i], 8 + i * 52, 28, 44, 22);
        // Each octet edit takes at most three characters. The lambda passes the edit's index so
        // that ctrlIPChange can move the focus to the next edit.
        edit->setMaxLength(3);
        ctrlIP[static_cast<std::size_t>(i)] = edit;
        connect(edit, &QLineEdit::textEdited, this, [this, i] { ctrlIPChange(i); });
    }
    ctrlLabPort = MakeLabel(panel1, "ctrlLabPort", 8, 58, 100, 18);
    ctrlLabPort->setText(QStringLiteral("Port :"));
    ctrlEditPort = Place(new QLineEdit(panel1), "ctrlEditPort", 8, 78, 96, 22);
    connect(ctrlEditPort, &QLineEdit::textEdited, this, [this] { ctrlEditPortChange(); });
    ctrlBtnConnect = MakeButton(panel1, "ctrlBtnConnect", 120, 76, 96, 26, QStringLiteral("Connect"));
    ctrlLabSensorName = MakeLabel(panel1, "ctrlLabSensorName", 8, 112, 208, 18);
    ctrlLabSensorName->setText(QStringLiteral("Sensor Name :"));
    ctrlLabSensorName->hide();
    ctrlEditSensorName = Place(new QLineEdit(panel1), "ctrlEditSensorName", 8, 132, 208, 22);
    ctrlEditSensorName->setReadOnly(true);
    ctrlEditSensorName->hide();

    ctrlBtnConnect2 = MakeButton(ctrlPanBookmark, "ctrlBtnConnect2", 12, 330, 110, 28, QStringLiteral("Connect"));
    ctrlBtnDelete = MakeButton(ctrlPanBookmark, "ctrlBtnDelete", 130, 330, 110, 28, QStringLiteral("Delete"));
    ctrlBtnHelp = MakeButton(ctrlPanBookmark, "ctrlBtnHelp", 262, 330, 110, 28, QStringLiteral("Help"));
    ctrlBtnClose = MakeButton(ctrlPanBookmark, "ctrlBtnClose", 376, 330, 110, 28, QStringLiteral("Close"));
    // Both Connect buttons start disabled and run the same handler.
    EnableConnectButtons(false);
    ctrlBtnDelete->setEnabled(false);

    connect(ctrlBtnConnect, &QPushButton::clicked, this, &VizBookmark::ctrlBtnConnectClick);
    connect(ctrlBtnConnect2, &QPushButton::clicked, this, &VizBookmark::ctrlBtnConnectClick);
    connect(ctrlBtnDelete, &QPushButton::clicked, this, &VizBookmark::ctrlBtnDeleteClick);
    connect(ctrlBtnScan, &QPushButton::clicked, this, &VizBookmark::ctrlBtnScanClick);
    connect(ctrlBtnHelp, &QPushButton::clicked, this, &VizBookmark::ctrlBtnHelpClick);
    connect(ctrlBtnClose, &QPushButton::clicked, this, &VizBookmark::ctrlBtnCloseClick);
    // The press records the row and the selection before the mouse is released. The cellClicked
    // handler that follows reads the SelectedRow set here.
    connect(ctrlGrdBookmarks, &QTableWidget::cellPressed, this, [this](int row, int) {
        ctrlGrdBookmarksMouseDown(row);
        ctrlGrdBookmarksSelectCell(row);
    });
    connect(ctrlGrdBookmarks, &QTableWidget::cellClicked, this, [this](int, int) { ctrlGrdBookmarksClick(); });
    connect(ctrlGrdBookmarks, &QTableWidget::cellDoubleClicked, this,
            [this](int, int) { ctrlGrdBookmarksDblClick(); });
}

void VizBookmark::ApplyLanguageTexts(const cRessource& t)
{
    // FillGrid builds the detail rows from these captions, so the texts need to be set before the
    // grid is filled for the rows to carry them.
    AddressCaption = t.GetLanguageText(kTextAddressCaption);
    MacCaption = t.GetLanguageText(kTextMacCaption);
    DeleteText = t.GetLanguageText(kTextDeleteQuestion);
    DeleteCaption = t.GetLanguageText(kTextDeleteCaption);
    FurtherCaption = t.GetLanguageText(kTextFurtherCaption);
    LocationCaption = t.GetLanguageText(kTextLocationCaption);
    // The title is prefixed with one space, so it does not pass IsNameRow. Row 0 is in any case
    // styled apart by the draw method.
    ctrlGrdBookmarks->item(0, 0)->setText(QStringLiteral(" ") + t.GetLanguageText(kTextGridTitle));
}

void VizBookmark::EnableConnectButtons(bool on)
{
    ctrlBtnConnect->setEnabled(on);
    ctrlBtnConnect2->setEnabled(on);
}

void VizBookmark::DisableAllConnectButtons()
{
    EnableConnectButtons(false);
    // The main window's Connect button is disabled too, not only the page's two.
    cfMain->ctrlBtnConnect->setEnabled(false);
}

void VizBookmark::ShowSensorName(const QString& name)
{
    ctrlEditSensorName->setText(name);
}

bool VizBookmark::AddressEditsFilled() const
{
    for (const QLineEdit* edit : ctrlIP)
        if (edit->text().isEmpty())
            return false;
    return true;
}

bool VizBookmark::AddressEditsEmpty() const
{
    for (const QLineEdit* edit : ctrlIP)
        if (!edit->text().isEmpty())
            return false;
    return true;
}

void VizBookmark::ClearAddressEdits()
{
    for (QLineEdit* edit : ctrlIP)
        edit->clear();
}

void VizBookmark::AddRow(const QString& text)
{
    const int row = ctrlGrdBookmarks->rowCount();
    ctrlGrdBookmarks->setRowCount(row + 1);
    // Appended rows are 20 pixels high, while the title row keeps 22.
    ctrlGrdBookmarks->setRowHeight(row, kRowHeight);
    ctrlGrdBookmarks->setItem(row, 0, new QTableWidgetItem(text));
}

int VizBookmark::FillGrid()
{
    VizMain& main = *cfMain;
    // The title text is copied first because setItem below replaces the row 0 item that holds it.
    const QString title = ctrlGrdBookmarks->item(0, 0) ? ctrlGrdBookmarks->item(0, 0)->text() : QString();
    ctrlGrdBookmarks->setRowCount(1);
    ctrlGrdBookmarks->setRowHeight(0, kTitleRowHeight);
    ctrlGrdBookmarks->setColumnWidth(0, kColumnWidth);
    ctrlGrdBookmarks->setItem(0, 0, new QTableWidgetItem(title));
    QStringList names;
    main.Registry.ListConnections(names);
    // The count is taken from the listed names, before any invalid record is deleted. For example,
    // three names with one lacking a port give BookmarkCount 3 and a grid of 1 + 8 rows.
    BookmarkCount = static_cast<int>(names.size());
    for (const QString& name : names) {
        T_Bookmark bookmark;
        main.Registry.ReadConnection(name, bookmark);
        if (bookmark.VideoPort.isEmpty())
            bookmark.VideoPort = kDefaultVideoPort;
        // A record with no XML-RPC port, or with neither a MAC nor an IP address, is removed from
        // the registry and not shown.
        if (bookmark.XMLRPCPort.isEmpty() || (bookmark.MACAddress.isEmpty() && bookmark.IPAddress.isEmpty())) {
            main.Registry.DeleteConnection(name);
            continue;
        }
        AddRow(name);
        AddRow(kIndent + LocationCaption + QStringLiteral(": ") + bookmark.Location);
        if (bookmark.DHCP == QLatin1String("OFF"))
            AddRow(kIndent + AddressCaption + QStringLiteral(": ") + bookmark.IPAddress + QStringLiteral("   [")
                   + bookmark.XMLRPCPort + QStringLiteral("]"));
        else
            AddRow(kIndent + AddressCaption + QStringLiteral(": DHCP [") + bookmark.XMLRPCPort + QStringLiteral("]"));
        AddRow(kIndent + MacCaption + QStringLiteral(": ") + bookmark.MACAddress);
    }
    // With no stored bookmarks, the sensor-name fields and every Connect button go off and the
    // name field is emptied.
    if (names.isEmpty()) {
        ctrlLabSensorName->setEnabled(false);
        ctrlEditSensorName->setEnabled(false);
        ctrlEditSensorName->clear();
        DisableAllConnectButtons();
    }
    // Disabled before the paint, which enables it again for the current
    // connection's row.
    ctrlBtnDelete->setEnabled(false);
    ctrlGrdBookmarksDrawCell();
    main.UIControl.UpdateConnectButtons();
    return 0;
}

// Name rows black bold, the others grey; the row of the current connection in
// the button-face colour, which also enables what acts on that bookmark.
void VizBookmark::ctrlGrdBookmarksDrawCell()
{
    // This method only ever enables the sensor-name fields and Delete, never disables them.
    // Callers that need them off switch them off themselves.
    const QPalette& palette = this->palette();
    bool currentShown = false;
    for (int row = 0; row < ctrlGrdBookmarks->rowCount(); ++row) {
        QTableWidgetItem* item = ctrlGrdBookmarks->item(row, 0);
        if (!item)
            continue;
        QFont font = item->font();
        if (row == 0) {
            font.setBold(true);
            item->setForeground(Qt::black);
            item->setBackground(QColor(FromColorRef(cfMain->TitleRowColour)));
            // With only ItemIsEnabled set, the title cell cannot be selected.
            item->setFlags(Qt::ItemIsEnabled);
        } else if (IsNameRow(item->text())) {
            font.setBold(true);
            item->setForeground(Qt::black);
            // The current row is found by text equality with CurrentConnection.Name. An empty name
            // matches no row, so after ClearConnectionFields no row is highlighted.
            const bool current = !CurrentConnection.Name.isEmpty() && item->text() == CurrentConnection.Name;
            item->setBackground(current ? palette.color(QPalette::Button) : palette.color(QPalette::Base));
            currentShown = currentShown || current;
        } else {
            font.setBold(false);
            item->setForeground(QColor(128, 128, 128));
            item->setBackground(palette.color(QPalette::Base));
        }
        item->setFont(font);
    }
    if (currentShown) {
        ctrlLabSensorName->setEnabled(true);
        ctrlEditSensorName->setEnabled(true);
        ctrlBtnDelete->setEnabled(true);
    }
}

void VizBookmark::ctrlGrdBookmarksMouseDown(int row)
{
    // Remembered so that a double click on the title row does not connect.
    TitleRowPressed = row == 0 ? 1 : 0;
}

void VizBookmark::ctrlGrdBookmarksSelectCell(int row)
{
    const QTableWidgetItem* item = ctrlGrdBookmarks->item(row, 0);
    const QString text = item ? item->text() : QString();
    // Rows that do not start with two spaces are selectable: the name rows and the one-space title
    // row. A detail row sets SelectedRow to 0, which means no bookmark is chosen.
    if (!text.startsWith(QStringLiteral("  "))) {
        SelectedRow = row;
        ctrlLabSensorName->setEnabled(true);
        ctrlEditSensorName->setEnabled(true);
    } else {
        SelectedRow = 0;
    }
    cfMain->UIControl.UpdateConnectButtons();
}

void VizBookmark::ClearConnectionFields()
{
    bConnectPending = false;
    CurrentConnection.Name.clear();
    CurrentConnection.IPAddress.clear();
    CurrentConnection.Location.clear();
    CurrentConnection.MACAddress.clear();
    CurrentConnection.XMLRPCPort.clear();
    CurrentConnection.VideoPort.clear();
}

void VizBookmark::ShowBookmarkName(const QString& name)
{
    cfMain->UIControl.SetStatusText(2, BracketedName(name));
}

void VizBookmark::ctrlGrdBookmarksClick()
{
    // Reads the row that the preceding press stored in SelectedRow.
    const QTableWidgetItem* item = ctrlGrdBookmarks->item(SelectedRow, 0);
    const QString text = item ? item->text() : QString();
    if (SelectedRow > 0 && IsNameRow(text)) {
        ctrlLabSensorName->setEnabled(true);
        ctrlEditSensorName->setEnabled(true);
        ctrlEditSensorName->setText(text);
        CurrentConnection.Name = text;
        bConnectPending = false;
        // The whole record is loaded into CurrentConnection under the row's name.
        cfMain->Registry.ReadConnection(text, CurrentConnection);
        // The octet edits are emptied so that Connect takes the bookmark path, which
        // AddressEditsEmpty decides.
        ClearAddressEdits();
        ShowBookmarkName(text);
    } else {
        // The title row, a detail row or no row forgets the current connection.
        ClearConnectionFields();
    }
    ctrlGrdBookmarksDrawCell();
    cfMain->UIControl.UpdateConnectButtons();
}

void VizBookmark::ctrlGrdBookmarksDblClick()
{
    // The click handler has already loaded the bookmark, so Connect here uses it.
    if (!TitleRowPressed)
        ctrlBtnConnectClick();
}

void VizBookmark::LeaveBookmark()
{
    // Called when a typed octet is accepted: the page stops showing the bookmark and switches to
    // the typed address.
    ctrlEditSensorName->clear();
    cfMain->UIControl.SetStatusText(2, QString());
    ctrlLabSensorName->setEnabled(false);
    ctrlEditSensorName->setEnabled(false);
    ClearConnectionFields();
    ctrlGrdBookmarksDrawCell();
    ctrlBtnDelete->setEnabled(false);
}

void VizBookmark::ctrlIPChange(int index)
{
    QLineEdit* edit = ctrlIP[static_cast<std::size_t>(index)];
    const QString text = edit->text();
    // A non-empty octet that CheckIpOctet rejects is cleared and reported. An accepted one leaves
    // the bookmark. An empty field does neither.
    if (!text.isEmpty() && CheckIpOctet(text, cfMain->LogFile.get()) == 0) {
        cfMain->Error.ShowError(kResultBadIpOctet);
        edit->clear();
    } else if (!text.isEmpty()) {
        LeaveBookmark();
    }
    MarkNormal(edit);
    // A full octet moves the focus on. Typing "192" in the first edit jumps to the second, while
    // the fourth edit, index 3, stays put.
    if (edit->text().size() == 3 && index < 3) {
        QLineEdit* next = ctrlIP[static_cast<std::size_t>(index + 1)];
        if (next->isEnabled())
            next->setFocus();
    }
    // Typing always drops the grid selection, so the Connect buttons are recomputed for the typed
    // address.
    SelectedRow = 0;
    cfMain->UIControl.UpdateConnectButtons();
}

void VizBookmark::ctrlEditPortChange()
{
    MarkNormal(ctrlEditPort);
}

void VizBookmark::MarkBad(QLineEdit* edit)
{
    // Marks a field the checks rejected with red, bold text. MarkNormal undoes this on the next
    // edit.
    QPalette palette = edit->palette();
    palette.setColor(QPalette::Text, Qt::red);
    edit->setPalette(palette);
    QFont font = edit->font();
    font.setBold(true);
    edit->setFont(font);
}

void VizBookmark::MarkNormal(QLineEdit* edit)
{
    QPalette palette = edit->palette();
    palette.setColor(QPalette::Text, Qt::black);
    edit->setPalette(palette);
    QFont font = edit->font();
    font.setBold(false);
    edit->setFont(font);
}

// Returns 1, and writes CurrentConnection's port and address, only when every stage passes. First
// all four octets are checked, every bad one is marked, and the focus ends on the last bad one.
// Then the four are checked together through IsUsableIpAddress, then the port. Each failing stage
// shows one message and returns 0.
int VizBookmark::CheckAddressEdits()
{
    VizMain& main = *cfMain;
    bool octetsValid = true;
    for (int i = 0; i < 4; ++i) {
        QLineEdit* edit = ctrlIP[static_cast<std::size_t>(i)];
        if (CheckIpOctet(edit->text(), main.LogFile.get()) == 0) {
            main.LogFile->Write(0, QStringLiteral("IP") + QString::number(i + 1));
            MarkBad(edit);
            edit->setFocus();
            octetsValid = false;
        }
    }
    if (!octetsValid) {
        main.Error.ShowError(kResultBadIpOctet);
        return 0;
    }
    int octets[4];
    for (int i = 0; i < 4; ++i)
        octets[i] = ctrlIP[static_cast<std::size_t>(i)]->text().trimmed().toInt();
    if (IsUsableIpAddress(octets[0], octets[1], octets[2], octets[3]) == 0) {
        for (QLineEdit* edit : ctrlIP)
            MarkBad(edit);
        main.Error.ShowError(kResultBadIpOctet);
        return 0;
    }
    if (IsValidPort(ctrlEditPort->text()) == 0) {
        MarkBad(ctrlEditPort);
        main.Error.ShowError(kResultBadPort);
        return 0;
    }
    CurrentConnection.XMLRPCPort = ctrlEditPort->text();
    CurrentConnection.IPAddress = JoinDotted(ctrlIP[0]->text().trimmed(), ctrlIP[1]->text().trimmed(),
                                             ctrlIP[2]->text().trimmed(), ctrlIP[3]->text().trimmed());
    // The status bar shows the typed address in place of a bookmark name.
    main.UIControl.SetStatusText(2, CurrentConnection.IPAddress);
    return 1;
}

void VizBookmark::ctrlBtnConnectClick()
{
    VizMain& main = *cfMain;
    // Nothing happens while the main window has an update pending.
    if (main.bUpdatePending)
        return;
    if (main.FixedWaits)
        QThread::msleep(100);
    // With the edits empty, the bookmark in CurrentConnection is used. Its name is remembered as
    // the last connection only if it is stored.
    if (AddressEditsEmpty()) {
        RememberLastConnection(CurrentConnection.Name);
        ShowBookmarkName(CurrentConnection.Name);
        // The buttons are disabled before the address check. On a failed check they stay off until
        // UpdateConnectButtons below recomputes them.
        DisableAllConnectButtons();
        if (CheckSensorAddress(CurrentConnection.IPAddress, false, main.Error) != 0)
            main.ThreadCall(MSG_CONNECT);
    } else if (CheckAddressEdits() != 0) {
        const QString address = JoinDotted(ctrlIP[0]->text(), ctrlIP[1]->text(), ctrlIP[2]->text(), ctrlIP[3]->text());
        if (CheckSensorAddress(address, false, main.Error) != 0) {
            DisableAllConnectButtons();
            main.ThreadCall(MSG_CONNECT);
        }
    }
    main.UIControl.UpdateConnectButtons();
}

int VizBookmark::SaveBookmark(const T_Bookmark& record, bool confirmOverwrite)
{
    // When the Store hook is set it replaces the whole save, including the question and the limit.
    if (Store)
        return Store(record, confirmOverwrite);
    VizMain& main = *cfMain;
    bool overwrite = true;
    // The overwrite question is asked only when requested and when the name already exists. A No
    // still reaches WriteConnection, with overwrite false.
    if (confirmOverwrite && main.Registry.ConnectionExists(record.Name) == 1) {
        platform::MessageBoxRequest question;
        question.text = (main.LanguageRes ? main.LanguageRes->GetLanguageText(kTextOverwriteBefore) : QString())
            + QStringLiteral(" '") + record.Name + QStringLiteral("' . ")
            + (main.LanguageRes ? main.LanguageRes->GetLanguageText(kTextOverwriteAfter) : QString());
        question.caption = main.Error.Caption;
        question.icon = platform::BoxIcon::Question;
        question.buttons = platform::BoxButtons::YesNo;
        question.modality = platform::Modality::Task;
        overwrite = platform::Dialogs().ShowMessage(question) == platform::BoxAnswer::Yes;
    }
    // At the limit a stored name may still be overwritten; a new one is
    // refused with a warning that leaves the connection as it is.
    const bool exists = main.Registry.ConnectionExists(record.Name) == 1;
    if (main.Registry.ConnectionCount() >= kMaxStoredConnections && !exists) {
        main.Error.ShowError(kBookmarkLimitReached);
        return -1;
    }
    // The grid is refilled only when the write reports 0. The method returns 0 whatever the write
    // returned, and -1 only at the limit.
    if (main.Registry.WriteConnection(record, overwrite) == 0)
        FillGrid();
    return 0;
}

QString VizBookmark::StoredAddress(const QString& name) const
{
    // Reads the "IPAdress" value of the named stored connection.
    return cfMain->Registry.ReadConnectionValue(name, QStringLiteral("IPAdress"));
}

bool VizBookmark::IsStoredBookmark(const QString& name) const
{
    // An empty name never counts as stored, so it is never looked up.
    return !name.isEmpty() && cfMain->Registry.ConnectionExists(name) == 1;
}

void VizBookmark::RememberLastConnection(const QString& name)
{
    // Only a name present in the registry becomes the last connection.
    if (IsStoredBookmark(name))
        cfMain->Registry.WriteLastConnection(name);
}

void VizBookmark::ctrlBtnDeleteClick()
{
    VizMain& main = *cfMain;
    platform::MessageBoxRequest question;
    question.text = DeleteText;
    question.caption = DeleteCaption;
    question.icon = platform::BoxIcon::Question;
    question.buttons = platform::BoxButtons::YesNo;
    question.defaultButton = platform::BoxAnswer::No;
    question.owner = this;
    if (platform::Dialogs().ShowMessage(question) != platform::BoxAnswer::Yes)
        return;
    // The name is taken before ClearConnectionFields empties it, so that it can still be compared
    // with the stored last connection below.
    const QString deleted = CurrentConnection.Name;
    main.Registry.DeleteConnection(deleted);
    ctrlEditSensorName->clear();
    const int filled = FillGrid();
    if (filled != 0)
        main.Error.ShowError(filled);
    DisableAllConnectButtons();
    // What was deleted is the current connection: Connect no longer goes to
    // its address, and the status bar no longer names it, whether or not it
    // was also the stored last connection.
    ClearConnectionFields();
    main.UIControl.SetStatusText(2, QString());
    if (main.Registry.ReadLastConnection() == deleted)
        main.Registry.WriteLastConnection(QString());
}

void VizBookmark::ctrlBtnScanClick()
{
    VizMain& main = *cfMain;
    // Without a scan dialog, Scan does nothing.
    if (!main.NetScan)
        return;
    main.NetScan->FillSensorGrid();
    main.NetScan->ctrlBtnOK->setEnabled(true);
    main.NetScan->ctrlBtnHelp->setEnabled(true);
    // The single-shot connection makes each Scan click handle exactly one close of the dialog, so
    // handlers do not pile up. Only an accepted dialog switches the view state.
    connect(main.NetScan, &QDialog::finished, this, [](int result) {
        if (result == QDialog::Accepted)
            cfMain->ViewState = ViewNetScan;
    }, Qt::SingleShotConnection);
    main.NetScan->ShowModal();
}

void VizBookmark::ctrlBtnHelpClick()
{
    cfMain->StartHelpLauncher(kHelpTopicBookmarks);
}

void VizBookmark::ctrlBtnCloseClick()
{
    // Close returns the main window to the not-connected mode and discards any typed address.
    cfMain->UIControl.SetUiMode(ViewNotConnected);
    ClearAddressEdits();
    cfMain->UIControl.UpdateConnectButtons();
}
