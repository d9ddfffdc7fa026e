#pragma once
// The front-end page: exposure, dynamics, filters, trigger.

#include <QFrame>

#include <cstdint>

class VizFrontendConf : public QFrame {
    Q_OBJECT
public:
    explicit VizFrontendConf(QWidget* parent = nullptr);

    // Built with the page; the dispatcher and the reset call them.
    void ShowFrontendData() {}
    void UnlockFrontendPage() {}
    void ShowTriggerMode() {}
    // Sends the changed averaging; the page builds it.
    void ApplyAverageDetermination() {}
    // The averaging was changed and not sent yet.
    std::uint8_t bChanged = 0;
};
