// The controls of the network scan dialog, its language texts and the
// wiring of its handlers.

#include "fNetScan.h"

#include "FormKit.h"
#include "FoundSensors.h"
#include "cRessource.h"
#include "fMain.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTableWidget>

#include <algorithm>

namespace {

constexpr int kClientWidth = 595;
constexpr int kClientHeight = 517;
constexpr int kGridRowHeight = 20;

// Title text and width of the visible grid columns; the last three carry the
// values that Connect and the bookmark buttons use and are never shown.
struct GridColumn {
    int titleId;
    int width;
};
constexpr GridColumn kVisibleColumns[] = {{3015, 165}, {3005, 165}, {3013, 100}, {3110, 102}, {3014, 100}};
constexpr int kFirstHiddenColumn = 5;
constexpr int kLocationColumn = 1;
constexpr int kMacColumn = 3;
// Room around a cell's text: the inset of its drawing and the item's margins.
constexpr int kCellTextRoom = 10;

// The MAC address column shows its text whole, beside the vertical scroll
// bar too: wide enough for the widest MAC address, and what the grid then
// lacks is taken off the location column, whose texts are the longest anyway.
void FitMacColumn(QTableWidget* grid)
{
    // The MAC text is twelve hex digits and five colons, each digit counted at the widest digit's
    // advance; with a 7-pixel digit and a 3-pixel colon that is 84 + 15 = 99, plus kCellTextRoom
    // gives 109, which beats the table's 100.
    const QFontMetrics metrics(grid->font());
    int widestDigit = 0;
    for (const QChar digit : QStringLiteral("0123456789ABCDEFabcdef"))
        widestDigit = std::max(widestDigit, metrics.horizontalAdvance(digit));
    const int macText = 12 * widestDigit + 5 * metrics.horizontalAdvance(QLatin1Char(':'));
    const int macWidth = std::max(kVisibleColumns[kMacColumn].width, macText + kCellTextRoom);
    grid->setColumnWidth(kMacColumn, macWidth);
    // Room is the grid's inner width less a vertical scroll bar, so the columns fit even when that
    // bar shows; for example 540 - 2 * 1 - 17 = 521.
    const int room = grid->width() - 2 * grid->frameWidth()
        - grid->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, grid->verticalScrollBar());
    // Only columns up to the MAC column are summed, so column 4 may still run past the edge and
    // the as-needed horizontal scroll bar reaches it; with widths 165, 165, 100 and 109 the sum is
    // 539, so 18 is taken off the location column, leaving 147.
    int end = 0;
    for (int column = 0; column <= kMacColumn; ++column)
        end += grid->columnWidth(column);
    if (end > room)
        grid->setColumnWidth(kLocationColumn, std::max(0, grid->columnWidth(kLocationColumn) - (end - room)));
}

// Three characters hold one octet; the callers place edits 42 pixels apart, so each 34-pixel edit
// leaves an 8-pixel gap for a dot.
QLineEdit* MakeOctetEdit(QWidget* parent, const char* name, int left, int top)
{
    auto* edit = Place(new QLineEdit(parent), name, left, top, 34, 22);
    edit->setMaxLength(3);
    edit->setAlignment(Qt::AlignCenter);
    return edit;
}

void PlaceDots(QWidget* parent, int firstLeft, int top)
{
    for (int i = 0; i < 3; ++i) {
        // Dot i starts where edit i ends, at firstLeft + 34 + i * 42, and fills the 8-pixel gap
        // before edit i + 1.
        auto* dot = Place(new QLabel(QStringLiteral("."), parent), "", firstLeft + 34 + i * 42, top, 8, 22);
        dot->setAlignment(Qt::AlignCenter);
    }
}

} // namespace

void VizNetScan::BuildForm()
{
    setFixedSize(kClientWidth, kClientHeight);
    // CustomizeWindowHint with only WindowTitleHint gives a title bar without close, minimize or
    // maximize buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    ctrlPnlSearchList = Place(new QGroupBox(QStringLiteral("Scan Zones"), this), "ctrlPnlSearchList", 8, 8, 579, 172);
    ctrlLabNetAddress = MakeLabel(ctrlPnlSearchList, "ctrlLabNetAddress", 14, 30, 112, 22);
    ctrlLabNetmask = MakeLabel(ctrlPnlSearchList, "ctrlLabNetmask", 14, 62, 112, 22);
    const char* ipNames[4] = {"ctrlIP1", "ctrlIP2", "ctrlIP3", "ctrlIP4"};
    const char* netNames[4] = {"ctrlNet1", "ctrlNet2", "ctrlNet3", "ctrlNet4"};
    constexpr int kOctetLeft = 128;
    // Address and netmask edits share their left edges, so each netmask octet sits under its
    // address octet.
    for (std::size_t i = 0; i < 4; ++i) {
        const int left = kOctetLeft + static_cast<int>(i) * 42;
        ctrlIP[i] = MakeOctetEdit(ctrlPnlSearchList, ipNames[i], left, 30);
        ctrlNet[i] = MakeOctetEdit(ctrlPnlSearchList, netNames[i], left, 62);
    }
    PlaceDots(ctrlPnlSearchList, kOctetLeft, 30);
    PlaceDots(ctrlPnlSearchList, kOctetLeft, 62);
    ctrlBtnAdd = MakeButton(ctrlPnlSearchList, "ctrlBtnAdd", kOctetLeft, 100, 160, 26, QStringLiteral("Add"));
    ctrlLstSearchZones = Place(new QListWidget(ctrlPnlSearchList), "ctrlLstSearchZones", 304, 24, 150, 134);
    ctrlLstSearchZones->setSelectionMode(QAbstractItemView::SingleSelection);
    ctrlBtnDelete = MakeButton(ctrlPnlSearchList, "ctrlBtnDelete", 464, 24, 104, 26, QStringLiteral("Delete"));
    ctrlBtnScan = MakeButton(ctrlPnlSearchList, "ctrlBtnScan", 464, 132, 104, 26, QStringLiteral("Start Scanning"));

    ctrlPnlSensorList =
        Place(new QGroupBox(QStringLiteral("Sensor Detection"), this), "ctrlPnlSensorList", 8, 188, 579, 276);
    ctrlGrdSensList = MakeRowGrid(ctrlPnlSensorList, "ctrlGrdSensList", 19, 26, 540, 197, kFoundSensorColumns);
    ctrlGrdSensList->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    ctrlGrdSensList->verticalHeader()->setDefaultSectionSize(kGridRowHeight);
    QHeaderView* titles = ctrlGrdSensList->horizontalHeader();
    titles->show();
    titles->setSectionsClickable(false);
    titles->setHighlightSections(false);
    titles->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Every column gets a header item, the hidden ones too, so horizontalHeaderItem never returns
    // null when ApplyLanguageTexts sets titles.
    for (int column = 0; column < kFoundSensorColumns; ++column)
        ctrlGrdSensList->setHorizontalHeaderItem(column, new QTableWidgetItem());
    for (int column = 0; column < kFirstHiddenColumn; ++column)
        ctrlGrdSensList->setColumnWidth(column, kVisibleColumns[column].width);
    for (int column = kFirstHiddenColumn; column < kFoundSensorColumns; ++column)
        ctrlGrdSensList->setColumnHidden(column, true);
    // Must come after the widths above are set, because it reads them to decide how much to take
    // off the location column.
    FitMacColumn(ctrlGrdSensList);
    // Mouse presses reach the table's viewport, not the table itself, so the filter sits there to
    // mark a press before the view moves the current row.
    ctrlGrdSensList->viewport()->installEventFilter(this);
    ctrlBtnConnect = MakeButton(ctrlPnlSensorList, "ctrlBtnConnect", 19, 236, 120, 26, QStringLiteral("Connect"));
    ctrlBtnAddToBookmark =
        MakeButton(ctrlPnlSensorList, "ctrlBtnAddToBookmark", 151, 236, 150, 26, QStringLiteral("Add to Bookmark"));
    ctrlBtnAllToBookmark =
        MakeButton(ctrlPnlSensorList, "ctrlBtnAllToBookmark", 313, 236, 150, 26, QStringLiteral("All to Bookmark"));

    ctrlBtnHelp = MakeButton(this, "ctrlBtnHelp", 8, 478, 104, 28, QStringLiteral("Help"));
    ctrlBtnOK = MakeButton(this, "ctrlBtnOK", 483, 478, 104, 28, QStringLiteral("OK"));

    // These start disabled; they are enabled later by the handlers as zones, scans and selections
    // allow.
    for (QPushButton* button : {ctrlBtnAdd, ctrlBtnDelete, ctrlBtnScan, ctrlBtnConnect, ctrlBtnAddToBookmark,
                                ctrlBtnAllToBookmark})
        button->setEnabled(false);

    QWidget* order[] = {ctrlIP[0], ctrlIP[1], ctrlIP[2], ctrlIP[3], ctrlNet[0], ctrlNet[1], ctrlNet[2], ctrlNet[3],
                        ctrlBtnAdd, ctrlLstSearchZones, ctrlBtnDelete, ctrlBtnScan, ctrlGrdSensList, ctrlBtnConnect,
                        ctrlBtnAddToBookmark, ctrlBtnAllToBookmark, ctrlBtnHelp, ctrlBtnOK};
    // Each control is linked to its successor, so 18 controls take 17 calls; focus moves address
    // octets, netmask octets, zone controls, grid, row buttons, Help, OK.
    for (std::size_t i = 0; i + 1 < std::size(order); ++i)
        setTabOrder(order[i], order[i + 1]);
    // Every control hands its keys to the form's key handler first.
    for (QWidget* control : order)
        control->installEventFilter(this);
}

void VizNetScan::ConnectHandlers()
{
    for (int i = 0; i < 4; ++i) {
        // i is captured by value so each lambda reports its own octet index; textEdited fires for
        // user edits only, not for setText.
        connect(ctrlIP[static_cast<std::size_t>(i)], &QLineEdit::textEdited, this, [this, i] { ctrlIPChange(i); });
        connect(ctrlNet[static_cast<std::size_t>(i)], &QLineEdit::textEdited, this, [this, i] { ctrlNetChange(i); });
    }
    connect(ctrlBtnAdd, &QPushButton::clicked, this, &VizNetScan::ctrlBtnAddClick);
    connect(ctrlBtnDelete, &QPushButton::clicked, this, &VizNetScan::ctrlBtnDeleteClick);
    connect(ctrlBtnScan, &QPushButton::clicked, this, &VizNetScan::ctrlBtnScanClick);
    // The clicked item is dropped; the handler reads the list itself.
    connect(ctrlLstSearchZones, &QListWidget::itemClicked, this, [this] { ctrlLstSearchZonesClick(); });
    // A mouse press marks itself before the view moves the current row (see
    // eventFilter); a press on the row that is already current selects it here.
    connect(ctrlGrdSensList, &QTableWidget::currentCellChanged, this,
            [this](int row, int, int previousRow, int) {
                // Table rows count from 0 while the handler counts the title row as 0, so table
                // row 0 becomes sensor row 1; row -1, when the current cell is cleared, and an
                // unchanged row are skipped.
                if (row >= 0 && row != previousRow)
                    ctrlGrdSensListSelectCell(row + 1);
            });
    // cellPressed also fires on the row that is already current, which currentCellChanged does not
    // report; only presses flagged as mouse presses pass on.
    connect(ctrlGrdSensList, &QTableWidget::cellPressed, this, [this](int row, int) {
        if (SelectedByMouse)
            ctrlGrdSensListSelectCell(row + 1);
    });
    connect(ctrlGrdSensList, &QTableWidget::cellDoubleClicked, this, [this](int, int) { ctrlGrdSensListDblClick(); });
    connect(ctrlBtnConnect, &QPushButton::clicked, this, &VizNetScan::ctrlBtnConnectClick);
    connect(ctrlBtnAddToBookmark, &QPushButton::clicked, this, &VizNetScan::ctrlBtnAddToBookmarkClick);
    connect(ctrlBtnAllToBookmark, &QPushButton::clicked, this, &VizNetScan::ctrlBtnAllToBookmarkClick);
    connect(ctrlBtnHelp, &QPushButton::clicked, this, &VizNetScan::ctrlBtnHelpClick);
    connect(ctrlBtnOK, &QPushButton::clicked, this, &VizNetScan::ctrlBtnOKClick);
}

void VizNetScan::ApplyLanguageTexts(const cRessource& t)
{
    // The caption is taken from the main window's error caption when a main window exists;
    // otherwise the title is left as it was.
    if (cfMain)
        setWindowTitle(cfMain->Error.Caption);
    // Only the visible columns get titles; the hidden columns' header items stay empty.
    for (int column = 0; column < kFirstHiddenColumn; ++column)
        ctrlGrdSensList->horizontalHeaderItem(column)->setText(t.GetLanguageText(kVisibleColumns[column].titleId));
}
