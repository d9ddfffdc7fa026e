#pragma once
// The network scan dialog: the user enters scan zones (a network address
// with its netmask), scans them, and connects to one of the sensors found or
// stores them as bookmarks. It lives for the whole run and is shown modally
// from the bookmark page again and again; zones and found sensors survive a
// close by Escape and are cleared by OK and Connect.

#include "T_Bookmark.h"
#include "WmUserEvent.h"

#include <QDialog>

#include <array>
#include <cstdint>
#include <vector>

class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTableWidget;
class cRessource;

class VizNetScan : public QDialog {
    Q_OBJECT
public:
    explicit VizNetScan(QWidget* parent = nullptr);
    ~VizNetScan() override;

    // One found-sensor record of the detection library: listed when it is a
    // sensor of the line and fewer than 64 are listed.
    void ApplyFoundSensor(const platform::FoundSensorRecord& record);
    // Rebuilds the grid from the found sensors.
    void FillSensorGrid();
    // The buttons while a scan runs (only Scan, which stops it, stays
    // enabled) or when it has ended.
    void SetScanButtons(bool scanning);
    // The scan has ended (by the library's end message or by Stop) or could
    // not start: the buttons come back, Scan starts again, the default
    // cursor returns and the scan's running-operation message goes.
    void EndScan();
    void ClearFoundSensors();
    // Shown modal for the whole application without a nested event loop; the
    // end comes through finished() with Accepted for OK.
    void ShowModal();
    // The caption and the column titles of the sensor list (the plain
    // captions come with the main window's text table).
    void ApplyLanguageTexts(const cRessource& texts);

    // The sensors found by the current scan, in the order they answered.
    std::vector<T_Bookmark> FoundSensors;
    int FoundCount() const { return static_cast<int>(FoundSensors.size()); }
    // Grid row of the selected sensor: 1 for the first sensor, -1 none.
    int SelectedRow = -1;
    T_Bookmark SelectedSensor;
    // Set by a mouse press on the grid: the next row selection offers the
    // row buttons, a selection by keyboard alone does not.
    std::uint8_t SelectedByMouse = 0;
    // Set until the grid is painted for the first time; selections are
    // ignored until then.
    std::uint8_t FirstDraw = 1;

    void FormShow();
    // Fills the zone edits with the network of the PC's own address.
    void PrefillOwnNetwork();
    // The key handler of the form and every control on it: Escape closes the
    // dialog with Cancel, except while a scan runs. True for Escape.
    bool FormKeyDown(int key);
    void ctrlIPChange(int index);
    void ctrlNetChange(int index);
    void ctrlBtnAddClick();
    void ctrlBtnDeleteClick();
    void ctrlBtnScanClick();
    void ctrlLstSearchZonesClick();
    void ctrlGrdSensListDrawCell();
    // row: 0 the title row, k + 1 the k-th found sensor.
    void ctrlGrdSensListSelectCell(int row);
    void ctrlGrdSensListMouseDown();
    void ctrlGrdSensListDblClick();
    void ctrlBtnConnectClick();
    void ctrlBtnAddToBookmarkClick();
    void ctrlBtnAllToBookmarkClick();
    void ctrlBtnHelpClick();
    void ctrlBtnOKClick();

    QGroupBox* ctrlPnlSearchList = nullptr;
    QLabel* ctrlLabNetAddress = nullptr;
    QLabel* ctrlLabNetmask = nullptr;
    std::array<QLineEdit*, 4> ctrlIP{};
    std::array<QLineEdit*, 4> ctrlNet{};
    QPushButton* ctrlBtnAdd = nullptr;
    QPushButton* ctrlBtnDelete = nullptr;
    QPushButton* ctrlBtnScan = nullptr;
    QListWidget* ctrlLstSearchZones = nullptr;
    QGroupBox* ctrlPnlSensorList = nullptr;
    QTableWidget* ctrlGrdSensList = nullptr;
    QPushButton* ctrlBtnConnect = nullptr;
    QPushButton* ctrlBtnAddToBookmark = nullptr;
    QPushButton* ctrlBtnAllToBookmark = nullptr;
    QPushButton* ctrlBtnHelp = nullptr;
    QPushButton* ctrlBtnOK = nullptr;

    // However it closes: the scan's running-operation message ends with it.
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildForm();
    void ConnectHandlers();
    void OctetChanged(const std::array<QLineEdit*, 4>& row, int index);
    // Add only while all eight edits hold text and no scan runs.
    void UpdateAddButton();
    // Connect, Add to Bookmark and All to Bookmark for the row the mouse chose.
    void ShowRowButtons();
    // VelborDetect_AddSubnet with the zone; a refused address or netmask is
    // reported. Its result.
    int AddZoneToLibrary(const QString& address, const QString& mask);
    // The detection library's zones made those of the list again.
    void GiveZonesToLibrary();
    void ResetSelection();
    // The selected grid row's sensor; false when no sensor row is selected.
    bool SelectedGridRow(T_Bookmark& sensor) const;
    void ClearZones();
    bool ScanRunning() const;

    // What the grid shows: row k + 1 is entry k.
    std::vector<T_Bookmark> m_gridRows;
    // The row buttons were offered by a mouse selection.
    bool m_rowButtonsOffered = false;
};
