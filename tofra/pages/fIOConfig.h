#pragma once
// The switching and analog outputs page, with the switch-point records that
// the command thread reads and writes.

#include "VqsRecords.h"

#include <QFrame>

class VizIOConfig : public QFrame {
    Q_OBJECT
public:
    explicit VizIOConfig(QWidget* parent = nullptr);

    T_SwitchPoints PageOut1Points{};
    T_SwitchPoints PageOut2Points{};
    T_SwitchPoints PageAnalogPoints{};

    // Told after the command thread stored the two multi-ROI logic modes.
    void ControlModesRead() {}

    // Built with the page; the dispatcher and the reset call them.
    void ShowIOConfig() {}
    void UnlockIOConfigPage() {}
    void LockIOConfigPage() {}
    void ShowOutputTab(int /*output*/) {}
};
