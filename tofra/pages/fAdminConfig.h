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
};
