/*
 * Builds the monitor page's two tabs with three read-only two-column grids (title, value) and
 * fills them. ShowParameters turns the sensor data into cell texts through MonitorValuesOf and
 * MonitorCellsOf. It writes nothing when the values equal the last ones shown in m_shownValues.
 * ClearParameters empties every value and rebuilds the switch-point and filter rows with their
 * titles. ApplyLanguageTexts writes the titles, forgets the shown values so the next fill rewrites
 * them, then fills or blanks by connection. Every cell is painted by DrawCell through a delegate.
 */
#include "fMonitorMode.h"

#include "FormKit.h"
#include "PagePattern.h"
#include "PageTabs.h"
#include "cRessource.h"
#include "f2DColorTables.h"
#include "fMain.h"

#include <QHeaderView>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableWidget>

namespace {

// The titles the language writes into the switch-point grid, as far as it has rows.
constexpr int kTextSwitchGridTitles[] = {2412, 2413, 2414, 2415, 2110, 2111, 2112, 2113, 2410};

// 210 + 100, the two column widths, so the columns fill the grid exactly and no horizontal
// scrolling is needed.
constexpr int kGridWidth = 310;
constexpr int kGridHeight = 125;
constexpr int kRowHeight = 18;
constexpr int kTitleColumnWidth = 210;
constexpr int kValueColumnWidth = 100;
constexpr int kGridLeft = 8;
constexpr int kGridTop = 8;
// The filter grid starts 16 pixels right of the left grid's right edge (8 + 310 = 318).
constexpr int kRightGridLeft = 334;
constexpr int kTextInset = 3;

// Every cell is drawn whole by the page, as the grids' own draw handler did:
// a selected row keeps the colours of the others.
class MonitorCellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The option's state is never read, so selection and focus do not change a cell's colours.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        VizMonitorMode::DrawCell(painter, option.rect, index.column(), index.data().toString(), option.palette);
    }
};

QTableWidget* MakeMonitorGrid(QWidget* sheet, const char* name, int left, int rows)
{
    QTableWidget* grid = MakeRowGrid(sheet, name, left, kGridTop, kGridWidth, kGridHeight, 2);
    // A minimum of 1 keeps a larger style minimum from raising the 18-pixel rows.
    grid->verticalHeader()->setMinimumSectionSize(1);
    grid->verticalHeader()->setDefaultSectionSize(kRowHeight);
    grid->setColumnWidth(0, kTitleColumnWidth);
    grid->setColumnWidth(1, kValueColumnWidth);
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The delegate is parented to the grid and goes with it.
    grid->setItemDelegate(new MonitorCellDelegate(grid));
    grid->setRowCount(rows);
    return grid;
}

} // namespace

VizMonitorMode::VizMonitorMode(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("cfMonitorMode"));
    BuildForm();
}

void VizMonitorMode::BuildForm()
{
    resize(695, 189);
    ctrlPageCtrl = AddPageTabs(this, {"ctrlTabParameters", "ctrlTabExtInfo"});
    QWidget* parameters = ctrlPageCtrl->widget(0);
    QWidget* extInfo = ctrlPageCtrl->widget(1);
    ctrlGrdMonitorParams = MakeMonitorGrid(parameters, "ctrlGrdMonitorParams", kGridLeft, kMonitorParameterRows);
    ctrlGrdMonitorEnhParams = MakeMonitorGrid(extInfo, "ctrlGrdMonitorEnhParams", kGridLeft,
                                              kMonitorSwitchPointDesignRows);
    // Only the switch-point grid may hold more rows than fit, so it alone gets a vertical scroll
    // bar.
    ctrlGrdMonitorEnhParams->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    ctrlGrdMonitorEnhParams2 = MakeMonitorGrid(extInfo, "ctrlGrdMonitorEnhParams2", kRightGridLeft, kMonitorFilterRows);
}

void VizMonitorMode::DrawCell(QPainter* painter, const QRect& cell, int column, const QString& text,
                              const QPalette& palette)
{
    // Column 0 (titles) takes the palette's button colour; value cells are white.
    painter->fillRect(cell, column == 0 ? palette.color(QPalette::Button) : QColor(Qt::white));
    painter->setPen(palette.color(QPalette::Text));
    // The text is moved 3 pixels right and down and clipped to one line; the right and bottom
    // edges are not inset.
    painter->drawText(cell.adjusted(kTextInset, kTextInset, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                      text);
}

void VizMonitorMode::SetCell(QTableWidget* grid, int row, int column, const QString& text)
{
    // A row beyond the grid's count is skipped rather than added.
    if (row >= grid->rowCount())
        return;
    QTableWidgetItem* item = grid->item(row, column);
    if (!item) {
        // An item is created on the first write; it is enabled and selectable but not editable, so
        // the grid stays read-only.
        item = new QTableWidgetItem;
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        grid->setItem(row, column, item);
    }
    item->setText(text);
}

void VizMonitorMode::RebuildRows(QTableWidget* grid, int rows)
{
    // Shrinking to one row drops every other row's items and heights, and clearContents empties
    // the remaining one. Growing back gives all-empty rows, e.g. 1 to 9, each set to 18 pixels.
    grid->setRowCount(1);
    grid->clearContents();
    grid->setRowCount(rows);
    for (int row = 0; row < rows; ++row)
        grid->setRowHeight(row, kRowHeight);
}

void VizMonitorMode::ApplyGridColour()
{
    if (!cfMain)
        return;
    // Set with every picture: reading a grid's palette asks whether the
    // window is active, which is slow where no window manager answers.
    const QColor colour(FromColorRef(cfMain->Tuning.MonModeGridCol));
    // m_gridColour starts as an invalid QColor, so the first call always sets the palettes.
    if (colour == m_gridColour)
        return;
    // Cells paint over the Base colour, so it shows only where the grid has no cell.
    for (QTableWidget* grid : {ctrlGrdMonitorParams, ctrlGrdMonitorEnhParams, ctrlGrdMonitorEnhParams2})
        SetPaletteColour(grid, QPalette::Base, colour);
    m_gridColour = colour;
}

void VizMonitorMode::ShowParameters()
{
    if (!cfMain)
        return;
    ApplyGridColour();
    // Every picture fills the page again: the texts follow from the values
    // alone while the language stays.
    const MonitorValues values = MonitorValuesOf(cfMain->Data);
    // An unchanged sensor state leaves every cell as it is.
    if (m_shownValues && *m_shownValues == values)
        return;
    const MonitorCells cells = MonitorCellsOf(values, PageText);
    // Only the value column is written; the titles come from ApplyLanguageTexts. The switch-point
    // grid is the exception, as its titles come with the values.
    for (int row = 0; row < kMonitorParameterRows; ++row)
        SetCell(ctrlGrdMonitorParams, row, 1, cells.parameters[static_cast<std::size_t>(row)]);
    for (int row = 0; row < kMonitorSwitchPointRows; ++row) {
        SetCell(ctrlGrdMonitorEnhParams, row, 0, cells.switchTitles[static_cast<std::size_t>(row)]);
        SetCell(ctrlGrdMonitorEnhParams, row, 1, cells.switchValues[static_cast<std::size_t>(row)]);
    }
    for (int row = 0; row < kMonitorFilterRows; ++row)
        SetCell(ctrlGrdMonitorEnhParams2, row, 1, cells.filters[static_cast<std::size_t>(row)]);
    // Stored only after every cell is written, so a later equal state skips the whole fill.
    m_shownValues = values;
}

void VizMonitorMode::ClearParameters()
{
    // Forgotten first, so the next ShowParameters rewrites the cells even for the same values.
    m_shownValues.reset();
    ApplyGridColour();
    // Without a main window the blank titles are those of output-1 mode 0.
    const int output1Mode = cfMain ? cfMain->Data.Output1Mode : 0;
    const MonitorCells blank = BlankMonitorCells(output1Mode, PageText);
    for (int row = 0; row < kMonitorParameterRows; ++row)
        SetCell(ctrlGrdMonitorParams, row, 1, QString());
    // The rebuild deletes the title items too, so titles are written again below: the switch-point
    // titles from the blank, the filter titles from m_filterTitles.
    RebuildRows(ctrlGrdMonitorEnhParams, kMonitorSwitchPointRows);
    for (int row = 0; row < kMonitorSwitchPointRows; ++row) {
        SetCell(ctrlGrdMonitorEnhParams, row, 0, blank.switchTitles[static_cast<std::size_t>(row)]);
        SetCell(ctrlGrdMonitorEnhParams, row, 1, QString());
    }
    RebuildRows(ctrlGrdMonitorEnhParams2, kMonitorFilterRows);
    for (int row = 0; row < kMonitorFilterRows; ++row) {
        SetCell(ctrlGrdMonitorEnhParams2, row, 0, m_filterTitles[static_cast<std::size_t>(row)]);
        SetCell(ctrlGrdMonitorEnhParams2, row, 1, QString());
    }
}

void VizMonitorMode::ShowParametersTab()
{
    ShowTab(ctrlPageCtrl, "ctrlTabParameters");
}

void VizMonitorMode::ApplyLanguageTexts(const cRessource& texts)
{
    // The new titles may change the value texts too, so the next fill must not be skipped.
    m_shownValues.reset();
    const MonitorTextOf text = [&texts](int id) { return texts.GetLanguageText(id); };
    const auto parameterTitles = ParameterTitles(text);
    for (int row = 0; row < kMonitorParameterRows; ++row)
        SetCell(ctrlGrdMonitorParams, row, 0, parameterTitles[static_cast<std::size_t>(row)]);
    // Nine titles with " :" appended; rows the grid lacks are skipped by SetCell.
    for (int row = 0; row < static_cast<int>(std::size(kTextSwitchGridTitles)); ++row)
        SetCell(ctrlGrdMonitorEnhParams, row, 0, text(kTextSwitchGridTitles[row]) + QStringLiteral(" :"));
    m_filterTitles = FilterTitles(text);
    for (int row = 0; row < kMonitorFilterRows; ++row)
        SetCell(ctrlGrdMonitorEnhParams2, row, 0, m_filterTitles[static_cast<std::size_t>(row)]);
    // Connected, the grids are filled; otherwise they are blanked, which also brings the
    // switch-point titles in line with output 1.
    if (cfMain && cfMain->SensorInterface.Connected)
        ShowParameters();
    else
        ClearParameters();
}
