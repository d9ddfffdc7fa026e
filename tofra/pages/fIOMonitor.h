#pragma once
// The I/O monitor: the switch points in absolute units beside the live bars.

#include "VqsRecords.h"

#include <QFrame>

class VizIOMonitor : public QFrame {
    Q_OBJECT
public:
    explicit VizIOMonitor(QWidget* parent = nullptr);

    T_SwitchPoints MonitorOut1Points{};
    T_SwitchPoints MonitorAnalogPoints{};
    T_SwitchPoints MonitorOut2Points{};

    // Output 1 or 2; a record in percent changes nothing.
    void ShowSwitchPoints(int output, T_SwitchPoints record);

    // The low and high switch point of each output, as the bars use them.
    float Out1Low = 0.0f;
    float Out1High = 0.0f;
    float Out2Low = 0.0f;
    float Out2High = 0.0f;
};
