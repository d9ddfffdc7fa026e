#pragma once
// The connection bookmarks page: the stored connections of the registry in a
// grid, the address and port edits, and the connection that Connect uses.
// It is in bookmark mode (address edits empty, CurrentConnection from a
// clicked bookmark) or in address mode (an address edit filled,
// CurrentConnection without a name).

#include "T_Bookmark.h"

#include <QFrame>

#include <array>
#include <cstdint>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class cRessource;

class VizBookmark : public QFrame {
    Q_OBJECT
public:
    explicit VizBookmark(QWidget* parent = nullptr);

    // The connection that Connect uses; the command thread reads it.
    T_Bookmark CurrentConnection;
    int BookmarkCount = 0;
    // Grid row of the selected bookmark name, 0 none.
    int SelectedRow = 0;
    // The last mouse press on the grid hit the title row.
    std::uint8_t TitleRowPressed = 0;
    // Set by the network scan while a found sensor waits to be connected.
    bool bConnectPending = false;

    // Rebuilds the grid from the registry, dropping incomplete connections; 0.
    int FillGrid();
    // Stores a bookmark; 0, or -1 when 128 or more are stored already.
    int SaveBookmark(const T_Bookmark& record, bool confirmOverwrite);
    // 1 when the address edits and the port edit are valid (CurrentConnection
    // then takes them), else 0.
    int CheckAddressEdits();
    // The stored "IPAdress" of a connection; "-1" when there is none.
    QString StoredAddress(const QString& name) const;
    // A connection of that name is stored (a bookmark).
    bool IsStoredBookmark(const QString& name) const;
    // The last connection, which the next start offers, names a stored
    // bookmark or stays as it is: a connect to a sensor that is no bookmark
    // (found by the scan) leaves it to the bookmark connected last.
    void RememberLastConnection(const QString& name);
    // When set, SaveBookmark hands the record here instead of the registry.
    std::function<int(const T_Bookmark&, bool)> Store;

    // The two Connect buttons of the frame.
    void EnableConnectButtons(bool on);
    void ShowSensorName(const QString& name);
    // "[" + the name shortened to 24 characters + "]" in status panel 2.
    void ShowBookmarkName(const QString& name);
    // All four address edits hold text.
    bool AddressEditsFilled() const;
    bool AddressEditsEmpty() const;
    void ClearAddressEdits();
    // The captions of the grid rows and its title cell, and the delete question.
    void ApplyLanguageTexts(const cRessource& texts);

    void ctrlGrdBookmarksDrawCell();
    void ctrlGrdBookmarksSelectCell(int row);
    void ctrlGrdBookmarksClick();
    void ctrlGrdBookmarksDblClick();
    void ctrlGrdBookmarksMouseDown(int row);
    void ctrlIPChange(int index);
    void ctrlEditPortChange();
    void ctrlBtnConnectClick();
    void ctrlBtnDeleteClick();
    void ctrlBtnScanClick();
    void ctrlBtnHelpClick();
    void ctrlBtnCloseClick();

    QFrame* ctrlPanBookmark = nullptr;
    QTableWidget* ctrlGrdBookmarks = nullptr;
    QPushButton* ctrlBtnScan = nullptr;
    QLabel* ctrlLabIP = nullptr;
    std::array<QLineEdit*, 4> ctrlIP{};
    QLabel* ctrlLabPort = nullptr;
    QLineEdit* ctrlEditPort = nullptr;
    QPushButton* ctrlBtnConnect = nullptr;
    QLabel* ctrlLabSensorName = nullptr;
    QLineEdit* ctrlEditSensorName = nullptr;
    QPushButton* ctrlBtnConnect2 = nullptr;
    QPushButton* ctrlBtnDelete = nullptr;
    QPushButton* ctrlBtnHelp = nullptr;
    QPushButton* ctrlBtnClose = nullptr;

    // Set by the language texts.
    QString AddressCaption;
    QString MacCaption;
    QString LocationCaption;
    QString FurtherCaption;
    QString DeleteText;
    QString DeleteCaption;

private:
    void BuildForm();
    void AddRow(const QString& text);
    void LeaveBookmark();
    void ClearConnectionFields();
    void DisableAllConnectButtons();
    void MarkBad(QLineEdit* edit);
    static void MarkNormal(QLineEdit* edit);
};
