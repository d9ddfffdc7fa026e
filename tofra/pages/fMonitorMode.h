#pragma once
// The monitor page: the parameters of the active product while live pictures run.

#include <QFrame>

class QTabWidget;

class VizMonitorMode : public QFrame {
    Q_OBJECT
public:
    explicit VizMonitorMode(QWidget* parent = nullptr);

    // Built with the page; the dispatcher calls them.
    void ShowParameters() {}
    void ClearParameters() {}
    void ShowParametersTab();

    QTabWidget* ctrlPageCtrl = nullptr;
};
