#pragma once
// The network scan form: found sensors and the scan zones.

#include "WmUserEvent.h"

#include <QDialog>

class QPushButton;

class VizNetScan : public QDialog {
    Q_OBJECT
public:
    explicit VizNetScan(QWidget* parent = nullptr);

    // Built with the form; the dispatcher calls them.
    void ApplyFoundSensor(const platform::FoundSensorRecord& /*record*/) {}
    void FillSensorGrid() {}
    void SetScanButtons(bool /*scanning*/) {}
    void ClearFoundSensors() {}

    QPushButton* ctrlBtnScan = nullptr;
};
