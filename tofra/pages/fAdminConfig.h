#pragma once
// The product management page. Its members hold the arguments of the product
// commands that the command thread reads.

#include <QFrame>
#include <QString>

#include <cstdint>

class VizAdminConfig : public QFrame {
    Q_OBJECT
public:
    explicit VizAdminConfig(QWidget* parent = nullptr);

    int SelectedSlot = 0; // 1-based
    QString SelectedName;
    int CopyTargetSlot = 0;
    QString TransferFile;
    QString NewName;
    std::uint8_t bActivateOnly = 0;
    // A new product's task wizard is running.
    std::uint8_t bNewProduct = 0;

    // The page's own operations are built with the page; the main window
    // calls them from its dispatcher.
    void FillTree() {}
    void UpdateButtons(int /*mode*/) {}
};
