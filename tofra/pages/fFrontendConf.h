#pragma once
// The front-end page: exposure, dynamics, filters, trigger.

#include <QFrame>

class VizFrontendConf : public QFrame {
    Q_OBJECT
public:
    explicit VizFrontendConf(QWidget* parent = nullptr);

    // Built with the page; the dispatcher and the reset call them.
    void ShowFrontendData() {}
    void UnlockFrontendPage() {}
    void ShowTriggerMode() {}
};
