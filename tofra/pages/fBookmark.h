#pragma once
// The connection bookmarks page: the connection that Connect uses.

#include "T_Bookmark.h"

#include <QFrame>

class QLineEdit;
class QPushButton;

#include <functional>

class VizBookmark : public QFrame {
    Q_OBJECT
public:
    explicit VizBookmark(QWidget* parent = nullptr);

    T_Bookmark CurrentConnection;

    // Stores a bookmark; 0, or -1 when no more may be stored.
    int SaveBookmark(const T_Bookmark& record, bool confirmOverwrite);
    // Where SaveBookmark stores (the registry store of the main window).
    std::function<int(const T_Bookmark&, bool)> Store;

    // The two Connect buttons of the frame.
    void EnableConnectButtons(bool on);
    void ShowSensorName(const QString& name);

    QPushButton* ctrlBtnConnect = nullptr;
    QPushButton* ctrlBtnConnect2 = nullptr;
    QLineEdit* ctrlEditSensorName = nullptr;
};
