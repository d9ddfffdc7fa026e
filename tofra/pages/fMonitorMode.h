#pragma once
// The monitor page under the live picture: read-only grids of the active
// product's front end, switch points and filters. Filled after the monitor
// data were read and with every picture; blanked when no data are valid.

#include "MonitorCells.h"

#include <QColor>
#include <QFrame>

#include <array>
#include <optional>

class QPainter;
class QTabWidget;
class QTableWidget;
class cRessource;

class VizMonitorMode : public QFrame {
    Q_OBJECT
public:
    explicit VizMonitorMode(QWidget* parent = nullptr);

    // The grids from the sensor-state model.
    void ShowParameters();
    // Every value empty; the switch-point titles follow the output-1 function.
    void ClearParameters();
    void ShowParametersTab();
    // The grids' row titles; then the fill while connected, else the blank
    // (the tab captions come with the main window's text table).
    void ApplyLanguageTexts(const cRessource& texts);

    // One cell of any of the three grids: titles on the button face, values
    // on white, the text 3 pixels in from the cell's top-left corner.
    static void DrawCell(QPainter* painter, const QRect& cell, int column, const QString& text,
                         const QPalette& palette);

    QTabWidget* ctrlPageCtrl = nullptr;
    QTableWidget* ctrlGrdMonitorParams = nullptr;
    QTableWidget* ctrlGrdMonitorEnhParams = nullptr;
    QTableWidget* ctrlGrdMonitorEnhParams2 = nullptr;

private:
    void BuildForm();
    // The grids' own colour, from the registry's monitor grid colour.
    void ApplyGridColour();
    static void SetCell(QTableWidget* grid, int row, int column, const QString& text);
    // Reduced to one row and grown again to rows empty ones.
    static void RebuildRows(QTableWidget* grid, int rows);

    // The filter grid's titles, kept for its rebuild by the blank.
    std::array<QString, kMonitorFilterRows> m_filterTitles;
    // What the grids show since the last fill; none after a blank or a new language.
    std::optional<MonitorValues> m_shownValues;
    QColor m_gridColour;
};
