#pragma once
// The sensor identity and network page.

#include <QFrame>

class QTabWidget;

class VizSensorConfig : public QFrame {
    Q_OBJECT
public:
    explicit VizSensorConfig(QWidget* parent = nullptr);

    // Built with the page; the dispatcher calls them.
    void ShowCommonTab() {}
    void ShowGlobalSettings() {}
    void ShowNetworkTab() {}
    void EnableCommonTab() {}
    void DisableCommonTab() {}
    void OpenCommonTab();

    QTabWidget* ctrlPageCtrl = nullptr;
};
